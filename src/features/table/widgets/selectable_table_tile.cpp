/*
 * Builds a fixed square push button for one table, with a glyph above the number. The selected
 * flag is read once, at construction, and decides the background, border, glyph and text colour
 * together, so a change of selection needs a new tile or the same restyling.
 */
#include "features/table/widgets/selectable_table_tile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/table/widgets/floor_colours.h"
#include "features/table/widgets/floor_glyph.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

QPushButton* selectableTableTile(quint32 colour, qint64 number, bool selected, const char* name,
                                 QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QLatin1String(name));
    tile->setAccessibleName(QString::number(number));
    tile->setProperty("selected", selected);
    tile->setFixedSize(64, 64);
    tile->setCursor(Qt::PointingHandCursor);
    const QString c = FloorColours::css(colour);
    // Selected, %1 is the full colour and there is no border. Otherwise %1 is the tint and %2, the
    // border, is the full colour.
    tile->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; border: none; "
                                                  "border-radius: 10px; }")
                                       .arg(c)
                                 : QStringLiteral("QPushButton { background: %1; border: 1px solid "
                                                  "%2; border-radius: 10px; }")
                                       .arg(FloorColours::tint(colour, 36), c));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(2, 6, 2, 6);
    column->setSpacing(0);
    // The glyph and the number share this colour: white on the filled tile, the table's own colour
    // on the tint.
    const quint32 fg = selected ? 0xFFFFFFFF : colour;
    QLabel* icon =
        floorGlyph(selected ? MaterialIcons::check : MaterialIcons::tableRestaurant, fg, 20, tile);
    icon->setAlignment(Qt::AlignCenter);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(QString::number(number), tile);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(robotoBold(15));
    text->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(FloorColours::css(fg)));
    // Both labels let the mouse through, so a click on the number still presses the button.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon);
    column->addWidget(text);
    return tile;
}
