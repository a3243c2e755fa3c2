/*
 * Creates the small controls of a settings sheet with their object names, theme roles and fonts,
 * and empties layouts so they can be filled again. Each factory gives its control the parent
 * passed in, which then owns it, and leaves placing it in a layout and connecting its signals to
 * the caller.
 */
#include "features/table/widgets/table_sheet_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

QLabel* TableSheetParts::label(const QString& text, const char* role, int pixelSize,
                               QWidget* parent, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QString::fromLatin1(role));
    // Without this, QLabel guesses the format, and a text that looks like markup would be rendered
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = bold ? robotoBold(pixelSize) : robotoRegular(pixelSize);
    label->setFont(font);
    return label;
}

QLabel* TableSheetParts::icon(const QString& glyph, const char* role, int pixelSize,
                              QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setProperty("themeRole", QString::fromLatin1(role));
    return label;
}

// A full-width filled button: a glyph of the icon font before its caption.
QPushButton* TableSheetParts::button(const QString& glyph, const QString& text, const char* name,
                                     QWidget* parent) {
    // Glyph and caption need different fonts, so they are two child labels and the button's own
    // text stays empty. The accessible name stands in for it, and the stretches at both ends keep
    // the pair centred.
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("themeRole", QStringLiteral("primaryButton"));
    button->setAccessibleName(text);
    button->setMinimumHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch(1);
    auto* icon = new QLabel(glyph, button);
    icon->setFont(AppFonts::iconFont(20));
    // Both labels pass the mouse on, so the whole surface presses the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(text, button);
    caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    caption->setFont(robotoBold(15));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addWidget(caption);
    row->addStretch(1);
    return button;
}

QToolButton* TableSheetParts::glyphButton(const QString& glyph, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit* TableSheetParts::digitsInput(const QString& placeholder, const char* name,
                                        QWidget* parent) {
    auto* input = new QLineEdit(parent);
    input->setObjectName(QString::fromLatin1(name));
    input->setPlaceholderText(placeholder);
    input->setAlignment(Qt::AlignCenter);
    // The hint only affects on-screen keyboards, so the validator below is what refuses other
    // characters, also when pasting. It accepts an empty text and sets no limit on length, so
    // callers must handle both when converting to a number.
    input->setInputMethodHints(Qt::ImhDigitsOnly);
    input->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), input));
    input->setMinimumHeight(40);
    return input;
}

void TableSheetParts::clearLayout(QLayout* layout) {
    // takeAt hands over the item and returns null once the layout is empty, which ends the loop.
    // Deleting an item does not delete its widget, so the widget is released separately, and
    // later, because the call may come from one of its own signals.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}
