/*
 * Makes push buttons that show an icon-font glyph and a bold caption side by side, two fonts that
 * a button's single text could not mix. The button itself holds no text; child labels laid out
 * inside it draw both parts. Colours come from style sheets written here for a fixed ARGB value
 * or, for themePrimary, from the themeRole property set on button and labels alike.
 */
#include "features/table/widgets/floor_colour_button.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "features/table/widgets/floor_colours.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

// colour: a style sheet colour, or a theme role name when `role` is set.
void addCaption(QPushButton* button, const QString& glyph, const QString& text,
                const QString& colour, bool role) {
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addStretch(1);
    const auto paint = [&colour, role](QLabel* label) {
        if (role)
            label->setProperty("themeRole", colour);
        else
            label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    };
    if (!glyph.isEmpty()) {
        auto* icon = new QLabel(glyph, button);
        icon->setFont(AppFonts::iconFont(18));
        paint(icon);
        // The labels cover the button, so they let the mouse through; otherwise they would be the
        // widgets under the pointer instead of the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
    }
    auto* caption = new QLabel(text, button);
    // The name is derived from the button's, so the button must be named before this call.
    caption->setObjectName(button->objectName() + QStringLiteral("Caption"));
    caption->setFont(robotoBold(14));
    paint(caption);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption);
    row->addStretch(1);
}

}  // namespace

QPushButton* floorColourButton(const QString& glyph, const QString& text, const char* name,
                               quint32 colour, bool filled, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // With no text on the button, a screen reader has only this name to announce.
    button->setAccessibleName(text);
    button->setMinimumHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    if (colour == FloorColours::themePrimary) {
        // The accent colour of the theme: the style sheet's own button roles carry it.
        button->setProperty("themeRole", filled ? QStringLiteral("primaryButton")
                                                : QStringLiteral("outlinedButton"));
        addCaption(button, glyph, text,
                   filled ? QStringLiteral("onPrimaryText") : QStringLiteral("primaryText"), true);
        return button;
    }
    const QString c = FloorColours::css(colour);
    // These rules select QPushButton and do not reach the child labels, which is why addCaption
    // colours them separately.
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px; }"
                                "QPushButton:pressed { background: %2; }"
                                "QPushButton:disabled { background: #BDBDBD; }")
                     .arg(c, QColor::fromRgba(colour).darker(115).name())
               : QStringLiteral("QPushButton { background: transparent; border: 1.5px solid %1; "
                                "border-radius: 8px; } QPushButton:pressed { background: %2; }")
                     .arg(c, FloorColours::tint(colour, 40)));
    addCaption(button, glyph, text, filled ? QStringLiteral("white") : c, false);
    return button;
}
