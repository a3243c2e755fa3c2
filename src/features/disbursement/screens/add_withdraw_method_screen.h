#pragma once

#include <QList>
#include <QWidget>

class CircularProgressWidget;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFormFieldWidget;
class DatePicker;
class DisbursementController;
class QVBoxLayout;

struct AddWithDrawMethodScreenDeps final {
    DisbursementController* disbursement = nullptr;
    // Null: the calendar buttons do nothing.
    DatePicker* datePicker = nullptr;
};

// "/add-withdraw-method": one of the platform's method kinds filled in as a saved payout method.
// The drop-down picks the kind (picking, also the one shown, makes its inputs anew and empty);
// "add_method" checks the required inputs and sends the body, and the controller closes the
// screen once it was stored.
//
// Its parts are "methodKindChoice", "methodField_N" (with "methodDate_N" beside a date),
// "addMethodSubmit" and "addMethodSpinner".
class AddWithDrawMethodScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddWithDrawMethodScreen)

public:
    explicit AddWithDrawMethodScreen(AddWithDrawMethodScreenDeps deps, QWidget* parent = nullptr);
    ~AddWithDrawMethodScreen() override;

    CustomDropdownWidget* kindChoice() const { return _choice; }
    const QList<CustomTextFormFieldWidget*>& fieldInputs() const { return _fields; }
    CustomButtonWidget* addButton() const { return _button; }
    bool showsSpinner() const;

    void chooseKind(int index);
    void pickDate(int field);
    void pressAdd();
    // Shows the controller's kinds and inputs; the inputs are made anew only when it rebuilt them.
    void refresh();

private:
    void buildInputs();

    AddWithDrawMethodScreenDeps _d;
    QVBoxLayout* _formColumn = nullptr;
    CustomDropdownWidget* _choice = nullptr;
    QList<CustomTextFormFieldWidget*> _fields;
    CustomButtonWidget* _button = nullptr;
    CircularProgressWidget* _spinner = nullptr;
    int _builtGeneration = -1;
};
