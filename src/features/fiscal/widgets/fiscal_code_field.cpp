/*
 * Shows one chosen tax code as a button that looks like a form field. setCode stores the code and
 * refreshes the text, the tooltip and the colour role from shownText, which looks the code up in
 * the options given at construction. A click is only passed on as clicked(); the owner picks a
 * code and hands it back through setCode.
 */
#include "features/fiscal/widgets/fiscal_code_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

FiscalCodeField::FiscalCodeField(const QString& label, QList<FiscalCodeOption> options,
                                 std::optional<QString> code, QWidget* parent)
    : QWidget(parent), _label(label), _options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FieldLabel(label, this));
    _button = new QPushButton(this);
    _button->setCursor(Qt::PointingHandCursor);
    _text = new FiscalElidedLabel(_button);
    _text->setObjectName(QStringLiteral("codeFieldText"));
    _text->setFont(robotoRegular(14));
    // Label and chevron lie on top of the button; letting the mouse through makes a click on them
    // reach it.
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text's own width is ignored, so a long description is cut by the label instead of
    // widening the form.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _text->setMinimumWidth(10);
    auto* chevron = new QLabel(MaterialIcons::keyboardArrowDown);
    chevron->setFont(AppFonts::iconFont(22));
    chevron->setProperty("themeRole", QStringLiteral("hint"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must exist before fieldDecoration, which appends the chevron to a horizontal layout it finds
    // and otherwise makes its own.
    auto* row = new QHBoxLayout(_button);
    row->setContentsMargins(12, 0, 6, 0);
    row->addWidget(_text, 1);
    fieldDecoration(_button, std::nullopt, QString(), chevron);
    column->addWidget(_button);
    connect(_button, &QPushButton::clicked, this, &FiscalCodeField::clicked);
    setCode(code);
}

FiscalCodeField::~FiscalCodeField() = default;

void FiscalCodeField::setCode(const std::optional<QString>& code) {
    _code = code;
    const QString shown = shownText();
    // Known means that shownText did not fall back to the prompt, so its wording here and there
    // must stay the same.
    const bool known = shown != QStringLiteral("Selecionar ") + _label;
    _text->setText(shown);
    _text->setToolTip(shown);
    _text->setProperty("themeRole", known ? QStringLiteral("bodyText") : QStringLiteral("hint"));
    // A style sheet does not follow a changed dynamic property by itself; polishing again applies
    // the new role.
    _text->style()->unpolish(_text);
    _text->style()->polish(_text);
    _text->update();
}

// A code outside the options shows the prompt like no code at all, yet code() still returns it.
QString FiscalCodeField::shownText() const {
    if (_code) {
        for (const FiscalCodeOption& option : _options)
            if (option.code == *_code)
                return option.code + QStringLiteral(" - ") + option.description;
    }
    return QStringLiteral("Selecionar ") + _label;
}
