#pragma once

#include <QWidget>

#include "features/disbursement/domain/models/disbursement_report_model.h"

class QGridLayout;
class QLabel;
class QToolButton;

// The details of one payout: for a completed one the note that the money arrives within 7 days,
// then "payment_information" and the method, amount, disbursement id (the record's own id) and
// state. Its value labels are "paymentInfoValue_0" to "paymentInfoValue_3", the note
// "paymentCompletedNote" and the close mark "paymentInfoClose".
class PaymentInformationDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentInformationDialogWidget)

public:
    explicit PaymentInformationDialogWidget(Disbursements payout, QWidget* parent = nullptr);
    ~PaymentInformationDialogWidget() override;

    QSize sizeHint() const override;

private:
    void addRow(int index, const QString& label, QLabel* value);

    QGridLayout* _grid = nullptr;
};
