/*
 * Makes a label that draws one icon-font character at the given pixel size, with a transparent
 * background so that its parent's colour shows through.
 */
#include "features/table/widgets/floor_glyph.h"

#include <QLabel>

#include "features/table/widgets/floor_colours.h"
#include "theme/app_fonts.h"

QLabel* floorGlyph(const QString& icon, quint32 colour, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(icon, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(FloorColours::css(colour)));
    return label;
}
