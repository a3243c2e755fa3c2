/*
 * Paints a badge in three layers from one colour: a 10% fill, a 30% outline and the text at the
 * colour's own strength.
 */
#include "common/widgets/painted_pill.h"

#include <QPainter>
#include <QPainterPath>

void paintTintedPill(QPainter& p, const QRect& where, const QString& text, const QColor& colour,
                     const QFont& font) {
    // Half a pixel in on each side keeps the outline, 1 wide, inside `where`.
    const QRectF area = QRectF(where).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = colour;
    fill.setAlphaF(0.10F);
    QColor edge = colour;
    edge.setAlphaF(0.30F);
    QPainterPath pill;
    pill.addRoundedRect(area, area.height() / 2, area.height() / 2);
    p.fillPath(pill, fill);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pill);
    p.setPen(colour);
    p.setFont(font);
    p.drawText(where, Qt::AlignCenter, text);
}
