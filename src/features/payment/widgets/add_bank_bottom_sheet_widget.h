#pragma once

#include <QList>
#include <QWidget>

#include "features/payment/helpers/bank_info_rules.h"

class BankFieldWidget;
class CircularProgressWidget;
class CustomButtonWidget;
class PaymentController;
class QToolButton;

// The sheet in which the bank data are added or changed: the four inputs filled with the values
// it was opened with, and "add_bank" (opened without a bank name) or "update". It checks the
// inputs and hands the body to the controller, which closes it once the update went through; a
// refusal leaves everything as typed.
//
// Its parts are "bankSheetHandle", "bankField_0" to "bankField_3", "bankSheetButton" and
// "bankSheetSpinner".
class AddBankBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddBankBottomSheetWidget)

public:
    AddBankBottomSheetWidget(PaymentController* controller, BankInfoRules::Values given,
                             QWidget* parent = nullptr);
    ~AddBankBottomSheetWidget() override;

    const QList<BankFieldWidget*>& fields() const { return _fields; }
    CustomButtonWidget* confirmButton() const { return _button; }
    bool showsSpinner() const;

    void pressConfirm();

private:
    void refresh();

    PaymentController* _controller;
    BankInfoRules::Values _given;
    QList<BankFieldWidget*> _fields;
    CustomButtonWidget* _button = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
