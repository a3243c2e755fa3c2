/*
 * Holds the painted card shadow against the one QGraphicsDropShadowEffect draws, pixel by pixel.
 * Both are rendered into images of the same size with the card at the same place, so their alpha
 * values can be compared at equal coordinates. The area under the card is left out of the
 * comparison.
 */
#include <QtTest>

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/card_shadow.h"

namespace CardShadowTest {

constexpr int radius = 10;
constexpr int blur = 12;
const QPointF offset(0, 2);
constexpr int room = 30;  // more than the blur and the offset reach

// The card gets a margin of 30 on each side: 40 by 30 at ratio 1 makes an image of 100 by 90
// pixels. With the device pixel ratio set, painters work in logical units, and the fill is needed
// because a new QImage holds undefined pixels.
QImage blank(QSize card, qreal ratio) {
    QImage image((QSizeF(card.width() + 2 * room, card.height() + 2 * room) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// What the toolkit's own effect draws around an opaque rounded card of that size.
QImage effectShadow(QSize card, const QColor& color, qreal ratio) {
    QGraphicsScene scene;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(card)), radius, radius);
    auto* item = scene.addPath(shape, Qt::NoPen, QBrush(Qt::black));
    // The item takes ownership of the effect, and the scene that of the item, so nothing is
    // deleted by hand.
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(blur);
    effect->setOffset(offset);
    effect->setColor(color);
    item->setGraphicsEffect(effect);
    QImage image = blank(card, ratio);
    QPainter p(&image);
    // The source area starts at (-30, -30), which brings the card's corner to (30, 30) in the
    // image, where paintedShadow puts it too.
    const QRectF area(-room, -room, card.width() + 2 * room, card.height() + 2 * room);
    scene.render(&p, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

QImage paintedShadow(QSize card, const QColor& color, qreal ratio) {
    QImage image = blank(card, ratio);
    QPainter p(&image);
    paintCardShadow(p, QRect(QPoint(room, room), card), radius, blur, offset, color, ratio);
    return image;
}

class TestCardShadow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aShadowIsTheEffectsAtAnySize_data() {
        QTest::addColumn<QSize>("card");
        QTest::newRow("smaller than its tile") << QSize(40, 30);
        QTest::newRow("a form section") << QSize(420, 180);
        QTest::newRow("a long list") << QSize(400, 4000);
        QTest::newRow("wide and low") << QSize(1600, 80);
    }
    void aShadowIsTheEffectsAtAnySize() {
        QFETCH(QSize, card);
        const qreal ratio = 1.0;
        const QColor color(0, 0, 0, 51);
        const QImage expected = effectShadow(card, color, ratio);
        const QImage painted = paintedShadow(card, color, ratio);
        QCOMPARE(painted.size(), expected.size());
        // The card covers its own rectangle; around it, every pixel is the effect's.
        const QRect covered(
            QRectF(room * ratio, room * ratio, card.width() * ratio, card.height() * ratio)
                .toRect());
        int worst = 0;
        int shaded = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // The effect's image also holds the black card itself, which the painted one need
                // not have.
                if (covered.contains(x, y)) continue;
                // The shadow colour is black, so alpha alone carries the difference.
                const int want = qAlpha(expected.pixel(x, y));
                if (want > 0) ++shaded;
                worst = std::max(worst, std::abs(want - qAlpha(painted.pixel(x, y))));
            }
        }
        // Without this, two empty images would agree and the test would pass having compared
        // nothing.
        QVERIFY2(shaded > 0, "the effect drew no shadow to compare with");
        // Two steps of 255 are allowed for rounding between the two ways of blurring.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("alpha apart by %1").arg(worst)));
    }

    void aClearColourDrawsNothing() {
        const QImage painted = paintedShadow(QSize(200, 200), Qt::transparent, 1.0);
        QImage empty = blank(QSize(200, 200), 1.0);
        QCOMPARE(painted, empty);
    }
};

}  // namespace CardShadowTest

QTEST_MAIN(CardShadowTest::TestCardShadow)
#include "tst_card_shadow.moc"
