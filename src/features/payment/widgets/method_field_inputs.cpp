/*
 * Turns a list of method field descriptions into form inputs, and fills a date input from the
 * platform's date picker. build() creates the widgets and reports a calendar click only as an
 * index, leaving the caller to find the input and pass it to pickDate(). The picking runs as a
 * detached coroutine that watches the input through a QPointer, so the form may disappear while
 * the picker is open.
 */
#include "features/payment/widgets/method_field_inputs.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/payment/helpers/wallet_rules.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "platform/date_picker.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// The comparison is case-sensitive. A missing type, "date" and any other unlisted text all end in
// the name type.
TextInputType methodInputType(const MethodFields& field) {
    const QString type = field.inputType.value_or(QString());
    if (type == QLatin1String("phone")) return TextInputType::phone;
    if (type == QLatin1String("number")) return TextInputType::number;
    if (type == QLatin1String("email")) return TextInputType::emailAddress;
    return TextInputType::name;
}

// Coroutines take what they use by value: the input may be gone when the answer comes.
QCoro::Task<> pickMethodDate(QPointer<CustomTextFormFieldWidget> input, DatePicker* picker,
                             QDate today) {
    const std::optional<QDate> chosen = co_await picker->pickDate(today, today, QDate(2100, 1, 1));
    // This must come after the await: the QPointer is null if the input was destroyed meanwhile,
    // and an empty choice leaves the existing text alone.
    if (!input || !chosen) co_return;
    // The formatter is given a date with a time, so the chosen day is passed as its midnight.
    input->setText(DateConverter::dateTimeForCoupon(QDateTime(*chosen, QTime(0, 0))));
    if (QLineEdit* line = input->editor()->lineEdit()) line->deselect();
}

}  // namespace

namespace MethodFieldInputs {

// The returned list has one input per field in the same order, so index i is valid for fields,
// inputs, object names and onPickDate alike. The widgets belong to owner, not to the returned
// list.
QList<CustomTextFormFieldWidget*> build(QVBoxLayout* column, QWidget* owner,
                                        const QList<MethodFields>& fields, const Names& names,
                                        std::function<void(int)> onPickDate) {
    QList<CustomTextFormFieldWidget*> inputs;
    for (int i = 0; i < int(fields.size()); ++i) {
        const MethodFields& field = fields.at(i);
        CustomTextFormFieldWidget::Options options;
        options.hintText = field.placeholder.value_or(QString());
        options.titleName = WalletRules::fieldTitle(field);
        options.isRequired = field.required();
        options.inputType = methodInputType(field);
        options.capitalization = TextCapitalization::words;
        options.inputAction = TextInputAction::next;
        auto* input = new CustomTextFormFieldWidget(std::move(options), owner);
        input->setObjectName(names.field.arg(i));
        // The chain links inputs only, so moving on from a date input skips its calendar button.
        if (!inputs.isEmpty()) inputs.last()->setNextFocus(input);
        inputs.append(input);
        // An unset optional compares unequal to any value, so a field without a type takes this
        // plain path too.
        if (field.inputType != QStringLiteral("date")) {
            column->addWidget(input);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(input, 1);
        auto* calendar = new QToolButton(owner);
        calendar->setObjectName(names.calendar.arg(i));
        calendar->setProperty("themeRole", QStringLiteral("iconButton"));
        calendar->setText(MaterialIcons::calendarToday);
        calendar->setFont(AppFonts::iconFont(24));
        calendar->setCursor(Qt::PointingHandCursor);
        // The callback is copied because the parameter is gone once build() returns. With owner as
        // the context, the connection ends when owner is destroyed.
        QObject::connect(calendar, &QToolButton::clicked, owner, [onPickDate, i] {
            if (onPickDate) onPickDate(i);
        });
        row->addWidget(calendar, 0, Qt::AlignBottom);
        column->addLayout(row);
    }
    return inputs;
}

void pickDate(CustomTextFormFieldWidget* input, DatePicker* picker, const QString& what) {
    // A missing input or picker makes the call do nothing. Today's date is taken at the moment of
    // the call, not when the form was built.
    if (!input || !picker) return;
    runDetached(pickMethodDate(input, picker, Clock::now().date()), what);
}

}  // namespace MethodFieldInputs
