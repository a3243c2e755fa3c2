#pragma once

#include <QList>
#include <QWidget>

class CircularProgressWidget;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFormFieldWidget;
class DatePicker;
class PaymentController;
class QToolButton;
class QVBoxLayout;

// The sheet in which the restaurant asks for a withdrawal: one of the platform's methods, an
// input per field of it (a calendar button beside a date), and the amount in digits. It checks
// the required inputs and the amount, builds the body and hands it to the controller, which
// closes the sheet once the request went through; a refusal leaves everything as typed.
//
// Its parts are "withdrawMethodChoice", "withdrawField_N" (with "withdrawDate_N" beside a date),
// "withdrawAmount", "withdrawButton" and "withdrawSpinner".
class WithdrawRequestBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WithdrawRequestBottomSheetWidget)

public:
    static inline const QString bankAsset = QStringLiteral("assets/image/bank.png");

    // Null datePicker: the calendar buttons do nothing.
    WithdrawRequestBottomSheetWidget(PaymentController* controller, DatePicker* datePicker,
                                     QWidget* parent = nullptr);
    ~WithdrawRequestBottomSheetWidget() override;

    CustomDropdownWidget* methodChoice() const { return _choice; }
    const QList<CustomTextFormFieldWidget*>& fieldInputs() const { return _fields; }
    CustomTextFormFieldWidget* amountInput() const { return _amount; }
    CustomButtonWidget* withdrawButton() const { return _button; }
    bool showsSpinner() const;

    void pressWithdraw();
    // The calendar beside the date field at that position.
    void pickDate(int field);

private:
    void refresh();
    void buildMethodInputs();
    void chooseMethod(int index);

    PaymentController* _controller;
    DatePicker* _datePicker;
    QVBoxLayout* _methodColumn = nullptr;
    CustomDropdownWidget* _choice = nullptr;
    QList<CustomTextFormFieldWidget*> _fields;
    CustomTextFormFieldWidget* _amount = nullptr;
    CustomButtonWidget* _button = nullptr;
    CircularProgressWidget* _spinner = nullptr;
    int _builtGeneration = -1;
};
