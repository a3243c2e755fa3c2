/*
 * Paints one character of the icon font into a transparent pixmap and wraps the result as an icon.
 */
#include "common/widgets/glyph_icon.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "theme/app_fonts.h"

QIcon glyphIcon(const QString& glyph, const QColor& colour, int glyphPixelSize,
                int devicePixelRatio) {
    QPixmap picture(40, 40);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(AppFonts::iconFont(glyphPixelSize));
    painter.setPen(colour);
    // The painter works in logical units, so at a ratio of 2 the centring square is 40 / 2 = 20
    // across.
    const int side = 40 / devicePixelRatio;
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    painter.end();
    return QIcon(picture);
}
