#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "features/payment/domain/models/widthdrow_method_model.h"

class CustomTextFormFieldWidget;
class DatePicker;
class QVBoxLayout;
class QWidget;

// The inputs of a withdraw method's fields, as the withdraw request and the payout-method form
// both show them: each titled by its input name, hinted by its placeholder, with the keyboard of
// its type, words capitalised, "next" moving on; a date field has a calendar button beside it.
namespace MethodFieldInputs {

struct Names final {
    // Object names with "%1" for the field's position.
    QString field;
    QString calendar;
};

// Adds one input per field to `column`, in order, each chained to the next; `onPickDate` is
// called with the position of a date field whose calendar was pressed.
QList<CustomTextFormFieldWidget*> build(QVBoxLayout* column, QWidget* owner,
                                        const QList<MethodFields>& fields, const Names& names,
                                        std::function<void(int)> onPickDate);

// The calendar on today, from today to 1 January 2100; a picked day is written into the input as
// "yyyy-MM-dd", unselected. Nothing without a picker or an input.
void pickDate(CustomTextFormFieldWidget* input, DatePicker* picker, const QString& what);

}  // namespace MethodFieldInputs
