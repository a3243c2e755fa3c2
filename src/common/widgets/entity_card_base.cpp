#include "common/widgets/entity_card_base.h"

#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <utility>

#include "util/free_memory.h"

namespace {

// How far the shadow's widest layer reaches beyond the card, before it is moved down.
constexpr int entityCardShadowSpread = 3;

void drawEntityCardBase(QPainter& p, const QRectF& card, int radius, const QColor& shadow,
                        const QColor& fill, int offset) {
    p.setPen(Qt::NoPen);
    for (int spread = entityCardShadowSpread; spread >= 1; --spread) {
        QColor layer = shadow;
        layer.setAlphaF(shadow.alphaF() * (4 - spread) / 4.0);
        p.setBrush(layer);
        p.drawRoundedRect(card.translated(0, offset).adjusted(-spread, -spread, spread, spread),
                          radius + spread, radius + spread);
    }
    p.setBrush(fill);
    p.drawRoundedRect(card, radius, radius);
}

// The bases drawn so far, let go when a page closes: a card list's sizes die with it, and the
// toolkit's cache would hold them until its own budget pushed them out. An open page's list draws
// its one base per size again at its next paint.
QSet<QString>& entityCardBaseKeys() {
    static QSet<QString> keys;
    static const bool releasedWithPages = [] {
        whenPagesClose([] {
            for (const QString& key : std::as_const(entityCardBaseKeys()))
                QPixmapCache::remove(key);
            entityCardBaseKeys().clear();
        });
        return true;
    }();
    Q_UNUSED(releasedWithPages);
    return keys;
}

}  // namespace

void paintEntityCardBase(QPainter& painter, const QRect& card, int radius, const QColor& shadow,
                         const QColor& fill, qreal ratio, int shadowOffset) {
    if (card.isEmpty()) return;
    // The picture holds the card and its shadow: room on the sides, above and below.
    const QMargins around(entityCardShadowSpread, qMax(0, entityCardShadowSpread - shadowOffset),
                          entityCardShadowSpread, entityCardShadowSpread + shadowOffset);
    const QSize size = card.size().grownBy(around);
    const QString key = QStringLiteral("entityCardBase_%1x%2_r%3_o%7@%4_%5_%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(ratio)
                            .arg(shadow.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(fill.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(shadowOffset);
    QPixmap base;
    if (!QPixmapCache::find(key, &base)) {
        base = QPixmap((QSizeF(size) * ratio).toSize());
        base.setDevicePixelRatio(ratio);
        base.fill(Qt::transparent);
        {
            QPainter p(&base);
            p.setRenderHint(QPainter::Antialiasing);
            drawEntityCardBase(p, QRectF(QPointF(around.left(), around.top()), QSizeF(card.size())),
                               radius, shadow, fill, shadowOffset);
        }
        QPixmapCache::insert(key, base);
        entityCardBaseKeys().insert(key);
    }
    painter.drawPixmap(card.topLeft() - QPoint(around.left(), around.top()), base);
    // The painter is left as drawing the card by hand leaves it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
}
