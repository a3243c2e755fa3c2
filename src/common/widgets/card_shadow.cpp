#include "common/widgets/card_shadow.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointF>
#include <QRect>

#include <cmath>

namespace {

// The shadow of a rounded rectangle of the given size, with the room the blur and the offset take
// on every side.
QImage renderShadow(QSize size, int radius, int blur, const QPointF& offset, const QColor& color,
                    qreal ratio, int room) {
    QGraphicsScene scene;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    // The effect takes the shape's own opacity: an opaque shape gives the colour's full shadow.
    auto* item = scene.addPath(shape, Qt::NoPen, QBrush(Qt::black));
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(blur);
    effect->setOffset(offset);
    effect->setColor(color);
    item->setGraphicsEffect(effect);
    const QRectF area(-room, -room, size.width() + 2 * room, size.height() + 2 * room);
    QImage image((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    scene.render(&p, QRectF(QPointF(0, 0), area.size()), area);
    // The card covers its own shape: only what lies around it is shadow.
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.translate(room, room);
    p.fillPath(shape, QBrush(Qt::black));
    p.end();
    return image;
}

}  // namespace

void paintCardShadow(QPainter& painter, const QRect& card, int radius, int blur,
                     const QPointF& offset, const QColor& color, qreal ratio) {
    if (color.alpha() == 0 || card.isEmpty()) return;
    const int room = blur + int(std::ceil(std::max(std::abs(offset.x()), std::abs(offset.y()))));
    // Past the corners and the blur's reach an edge's shadow is the same all along it.
    const int corner = radius + 2 * blur + room;
    const int side = 2 * corner + 1;
    const QRect around = card.adjusted(-room, -room, room, room);
    if (card.width() < side || card.height() < side) {
        painter.drawImage(around.topLeft(),
                          renderShadow(card.size(), radius, blur, offset, color, ratio, room));
        return;
    }
    const QString key = QStringLiteral("card-shadow:%1:%2:%3:%4:%5:%6")
                            .arg(radius)
                            .arg(blur)
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(ratio);
    QPixmap tile;
    if (!QPixmapCache::find(key, &tile)) {
        tile = QPixmap::fromImage(
            renderShadow(QSize(side, side), radius, blur, offset, color, ratio, room));
        QPixmapCache::insert(key, tile);
    }
    // Nine parts: the corners as drawn, the edges and the middle stretched from the tile's middle
    // line of pixels (in device pixels, so a scaled screen takes the same parts).
    const int c = corner + room;  // logical size of a corner part
    const int mid = 1;
    const auto source = [ratio](int x, int y, int w, int h) {
        return QRectF(x * ratio, y * ratio, w * ratio, h * ratio);
    };
    const int full = side + 2 * room;
    const int wMid = around.width() - 2 * c;
    const int hMid = around.height() - 2 * c;
    const int x0 = around.left();
    const int y0 = around.top();
    const int x1 = x0 + c;
    const int x2 = x1 + wMid;
    const int y1 = y0 + c;
    const int y2 = y1 + hMid;
    const int cols[3][2] = {{x0, c}, {x1, wMid}, {x2, c}};
    const int rows[3][2] = {{y0, c}, {y1, hMid}, {y2, c}};
    const int srcCols[3][2] = {{0, c}, {c, mid}, {full - c, c}};
    const int srcRows[3][2] = {{0, c}, {c, mid}, {full - c, c}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            painter.drawPixmap(QRectF(cols[k][0], rows[r][0], cols[k][1], rows[r][1]), tile,
                               source(srcCols[k][0], srcRows[r][0], srcCols[k][1], srcRows[r][1]));
        }
    }
}
