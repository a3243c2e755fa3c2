/*
 * Builds a form input with a title row above a box that holds the editor. The title row carries
 * two markers, one for a field that cannot be changed and a star for a required one. The setters
 * store the new value in _options first and then bring the editor or the title row into line with
 * it, so _options stays the single source for refreshTitle. The star is only a marker: the text is
 * not checked here.
 */
#include "common/widgets/custom_text_form_field_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/text_input_editor.h"
#include "theme/app_theme.h"
#include "util/character_filter_formatter.h"
#include "util/decimal_input_formatter.h"
#include "util/messages.h"

CustomTextFormFieldWidget::CustomTextFormFieldWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("customTextFormField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _titleRow = new QWidget(this);
    _titleRow->setObjectName(QStringLiteral("fieldTitleRow"));
    auto* titleLayout = new QHBoxLayout(_titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    _title = new QLabel(_titleRow);
    _title->setObjectName(QStringLiteral("fieldTitle"));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    _title->setFont(robotoMedium(titlePixelSize));
    _title->setTextFormat(Qt::PlainText);
    titleLayout->addWidget(_title);
    titleLayout->addSpacing(5);
    _nonChangeable = new QLabel(_titleRow);
    _nonChangeable->setObjectName(QStringLiteral("fieldNonChangeable"));
    _nonChangeable->setProperty("themeRole", QStringLiteral("error"));
    _nonChangeable->setFont(robotoRegular(markerPixelSize));
    titleLayout->addWidget(_nonChangeable);
    _required = new QLabel(QStringLiteral("*"), _titleRow);
    _required->setObjectName(QStringLiteral("fieldRequired"));
    _required->setProperty("themeRole", QStringLiteral("primaryText"));
    _required->setFont(robotoBold(titlePixelSize));
    titleLayout->addWidget(_required);
    titleLayout->addStretch(1);
    column->addWidget(_titleRow);
    // The gap belongs to the title row, so a field without a title starts directly with its box.
    column->addSpacing(_options.showTitle ? 10 : 0);
    _titleRow->setVisible(_options.showTitle);

    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("fieldBox"));
    _box->setProperty("themeRole", QStringLiteral("formFieldBox"));
    _box->setAttribute(Qt::WA_StyledBackground);
    // The height follows from the number of lines and does not grow with the text. The margins of
    // 10 above and below come out of it, so a box of 70 would leave 50 for the editor.
    _box->setFixedHeight(TextInputRules::formFieldBoxHeight(_options.maxLines));
    auto* boxLayout = new QHBoxLayout(_box);
    boxLayout->setContentsMargins(15, 10, 15, 10);

    // Three cases: the caller's formatters are used as given, an amount without them gets the
    // decimal formatter, and other fields get the filter for their input type if there is one. A
    // caller who passes formatters for an amount must therefore include the decimal handling.
    LineEditFormatting::Formatters formatters = _options.inputFormatters;
    if (formatters.isEmpty() && _options.isAmount) {
        // An amount is a decimal: its "," is the decimal point, not a character to drop.
        formatters.append(std::make_shared<DecimalInputFormatter>());
    } else if (formatters.isEmpty()) {
        if (const auto filter =
                TextInputRules::formFieldFilter(_options.inputType, _options.isAmount))
            formatters.append(std::make_shared<CharacterFilterFormatter>(*filter));
    }
    TextInputEditor::Setup setup;
    setup.hintText = _options.hintText;
    setup.maxLines = _options.maxLines;
    setup.isPassword = _options.isPassword;
    setup.readOnly = _options.readOnly;
    setup.keyboard = TextInputRules::keyboardType(_options.inputType, _options.isAmount);
    // The action depends on whether a next field exists, so it is worked out here and again in
    // setNextFocus.
    setup.action =
        TextInputRules::formFieldAction(_options.nextFocus != nullptr, _options.inputAction);
    setup.capitalization = _options.capitalization;
    setup.autofillHint = TextInputRules::autofillHint(_options.inputType);
    setup.formatters = std::move(formatters);
    setup.onChanged = _options.onChanged;
    setup.onSubmit = _options.onSubmit;
    setup.onTap = _options.onTap;
    _editor = new TextInputEditor(std::move(setup), _box);
    _editor->editWidget()->setFont(robotoRegular(14));
    _editor->setNextFocus(_options.nextFocus);
    boxLayout->addWidget(_editor);
    column->addWidget(_box);
    setFocusProxy(_editor);

    // Must come after the editor and the title labels exist, since it touches both.
    setInputEnabled(_options.isEnabled);
    refreshTitle();
}

CustomTextFormFieldWidget::~CustomTextFormFieldWidget() = default;

QString CustomTextFormFieldWidget::text() const {
    return _editor->text();
}

void CustomTextFormFieldWidget::setText(const QString& text) {
    _editor->setText(text);
}

void CustomTextFormFieldWidget::setRememberedPassword(const QString& password) {
    _editor->setRememberedPassword(password);
}

void CustomTextFormFieldWidget::setTitle(const std::optional<QString>& titleName) {
    _options.titleName = titleName;
    refreshTitle();
}

void CustomTextFormFieldWidget::setRequired(bool isRequired) {
    _options.isRequired = isRequired;
    refreshTitle();
}

// Keeps three things in step: the stored option, the editor and the marker in the title row.
void CustomTextFormFieldWidget::setInputEnabled(bool isEnabled) {
    _options.isEnabled = isEnabled;
    _editor->setEnabled(isEnabled);
    refreshTitle();
}

void CustomTextFormFieldWidget::setNextFocus(QWidget* next) {
    _options.nextFocus = next;
    _editor->setNextFocus(next);
    // Worked out from the caller's inputAction, which stays unchanged in _options, so setting a
    // next field and later clearing it with null gives the same action as never having had one.
    _editor->setAction(TextInputRules::formFieldAction(next != nullptr, _options.inputAction));
}

// Rewrites the whole title row from _options, so it can be called after any change. With no title,
// the hint "Email" and a required field, the row reads "Email" and a star; when disabled, the
// bracketed marker appears between them. In a hidden title row the markers stay unseen whatever is
// set here.
void CustomTextFormFieldWidget::refreshTitle() {
    _title->setText(_options.titleName.value_or(_options.hintText));
    _nonChangeable->setText(u'(' + Messages::text(QStringLiteral("non_changeable")) + u')');
    _nonChangeable->setVisible(!_options.isEnabled);
    _required->setVisible(_options.isRequired);
}
