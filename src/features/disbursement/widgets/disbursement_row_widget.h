#pragma once

#include <QFrame>

#include <functional>

#include "features/disbursement/domain/models/disbursement_report_model.h"

// One payout in the report: the amount over its method ("payment_method_deleted" when the method
// is gone) on the left, the date over the state's chip on the right, a divider under it; a tap
// anywhere opens its payment information. Its parts are "payoutAmount", "payoutMethod",
// "payoutDate" and "payoutStatus".
class DisbursementRowWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisbursementRowWidget)

public:
    DisbursementRowWidget(const Disbursements& payout, std::function<void()> onTap,
                          QWidget* parent = nullptr);
    ~DisbursementRowWidget() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
};
