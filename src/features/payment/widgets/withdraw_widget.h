#pragma once

#include <QWidget>

#include "features/payment/domain/models/withdraw_model.h"

// One withdraw request's row: the amount over "transferred_to" and the bank on the left, the
// request's time over its status (green approved, red denied, the accent otherwise) at the
// right, and a divider under it unless it is the last row shown.
class WithdrawWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WithdrawWidget)

public:
    WithdrawWidget(const WithdrawModel& withdrawModel, bool showDivider, QWidget* parent = nullptr);
    ~WithdrawWidget() override;

    bool showsDivider() const { return _showDivider; }

private:
    bool _showDivider;
};
