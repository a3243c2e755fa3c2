/*
 * Builds a menu row as a push button whose content is child labels in a horizontal layout: a
 * coloured glyph, a caption that takes the spare width, and a chevron. The button has no text of
 * its own, so the label also becomes its accessible name.
 */
#include "features/table/widgets/quick_action_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "features/table/widgets/floor_colours.h"
#include "features/table/widgets/floor_glyph.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

QPushButton* quickActionTile(quint32 colour, const QString& icon, const QString& label,
                             const char* name, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QLatin1String(name));
    tile->setAccessibleName(label);
    tile->setProperty("themeRole", QStringLiteral("sheetEntry"));
    tile->setMinimumHeight(52);
    tile->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 0, 10, 0);
    row->setSpacing(14);
    QLabel* mark = floorGlyph(icon, colour, 22, tile);
    // themePrimary marks a colour the theme decides. A style sheet set on the label itself would
    // win over the theme's, so it is cleared before the role is given.
    if (colour == FloorColours::themePrimary) {
        mark->setStyleSheet(QString());
        mark->setProperty("themeRole", QStringLiteral("primaryText"));
    }
    // The labels cover the button, so each lets the mouse through and the button gets the clicks.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(label, tile);
    text->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoMedium(15));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chevron = new QLabel(MaterialIcons::chevronRight, tile);
    chevron->setProperty("themeRole", QStringLiteral("hint"));
    chevron->setFont(AppFonts::iconFont(20));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    row->addWidget(text, 1);
    row->addWidget(chevron);
    return tile;
}
