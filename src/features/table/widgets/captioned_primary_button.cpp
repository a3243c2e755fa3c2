/*
 * Builds a push button whose glyph and caption are two child labels in a centred row, since the
 * icon font and the text font cannot share the button's own text.
 */
#include "features/table/widgets/captioned_primary_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

QPushButton* captionedPrimaryButton(const QString& glyph, const QString& text, const char* name,
                                    QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("themeRole", QStringLiteral("primaryButton"));
    // The button's own text stays empty, so a screen reader would have no name to read without
    // this.
    button->setAccessibleName(text);
    button->setMinimumHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch(1);
    auto* icon = new QLabel(glyph, button);
    icon->setFont(AppFonts::iconFont(20));
    // Clicks on either label must fall through to the button beneath.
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
