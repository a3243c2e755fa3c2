/*
 * Creates the input fields and labels of the credit forms with their theme role, size and object
 * name. Each function returns a widget owned by the given parent but placed in no layout, which is
 * left to the caller.
 */
#include "features/crediario/widgets/crediario_form_fields.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

#include "common/widgets/glyph_icon.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/themed_label.h"
#include "util/money_input_formatter.h"

namespace CrediarioForm {

QLineEdit* field(const QString& hint, QWidget* parent, const char* objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setProperty("themeRole", QStringLiteral("searchField"));
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(42);
    edit->setTextMargins(6, 0, 6, 0);
    return edit;
}

QLineEdit* moneyField(QWidget* parent, const char* objectName) {
    QLineEdit* edit = field(QStringLiteral("0,00"), parent, objectName);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The formatter is attached to the edit, so callers read already formatted text and have to
    // parse it back.
    LineEditFormatting::attach(
        edit, {std::make_shared<MoneyInputFormatter>(MoneyInputFormatter::kPaymentDigits)});
    return edit;
}

QPlainTextEdit* multiLine(const QString& hint, int lines, QWidget* parent, const char* objectName) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setPlaceholderText(hint);
    // Tab moves on to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // With a line spacing of 17 px, two lines give 17 * 2 + 22 = 56 px. The font is measured once,
    // so a later font change does not alter the height.
    edit->setFixedHeight(lineHeight * lines + 22);
    return edit;
}

void leadingIcon(QLineEdit* edit, const QString& glyph) {
    edit->addAction(glyphIcon(glyph, edit->palette().color(QPalette::PlaceholderText), 34),
                    QLineEdit::LeadingPosition);
}

QLabel* fieldError(QWidget* parent, const char* objectName) {
    QLabel* l = themedLabel(QString(), {"error", 12}, parent, QLatin1String(objectName));
    l->hide();
    return l;
}

QLabel* label(const QString& text, QWidget* parent) {
    QLabel* l = themedLabel(text, {"bodyText", 14, QFont::Medium}, parent);
    l->setContentsMargins(0, 4, 0, 4);
    return l;
}

}  // namespace CrediarioForm
