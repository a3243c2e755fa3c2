/*
 * Measures and paints five icon-font stars with an optional count after them. ratingStarTenths()
 * turns the rating into tenths for each star, from which paintStars() draws up to two layers per
 * star. sizeHint() and paintEvent() use the same star size, gap and count font, so the room asked
 * for matches what is painted.
 */
#include "common/widgets/rating_bar_widget.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/rating_stars.h"

// A rating that is NaN or infinite becomes 0, and a size below 1 becomes 1.
RatingBarWidget::RatingBarWidget(double rating, int size, std::optional<int> ratingCount,
                                 QWidget* parent)
    : QWidget(parent),
      _rating(std::isfinite(rating) ? rating : 0),
      _size(qMax(1, size)),
      _ratingCount(ratingCount) {
    setObjectName(QStringLiteral("ratingBar"));
    setProperty("themeRole", QStringLiteral("ratingBar"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

RatingBarWidget::~RatingBarWidget() = default;

QString RatingBarWidget::countText() const {
    // Only a missing count gives an empty text; a count of 0 gives "(0)".
    if (!_ratingCount) return {};
    return u'(' + QString::number(*_ratingCount) + u')';
}

std::array<int, 5> RatingBarWidget::filledTenths() const {
    return ratingStarTenths(_rating);
}

void RatingBarWidget::setStarColor(const QColor& color) {
    _star = color;
    // A style sheet may set the colour through the property after the widget was painted, so a
    // repaint is requested.
    update();
}

void RatingBarWidget::setEmptyStarColor(const QColor& color) {
    _empty = color;
    update();
}

void RatingBarWidget::setCountColor(const QColor& color) {
    _count = color;
    update();
}

QFont RatingBarWidget::countFont() const {
    // Four fifths of the star size, rounded: stars of 12 give 9.6 and so a font of 10. The lower
    // bound of 1 keeps the size valid.
    return robotoRegular(qMax(1, int(std::lround(_size * 0.8))));
}

QSize RatingBarWidget::sizeHint() const {
    // Stars of 12 take 60; a count adds the gap of 5 and its text width, and may raise the height.
    int w = 5 * _size;
    int h = _size;
    if (_ratingCount) {
        const QFontMetrics metrics(countFont());
        w += countGap + metrics.horizontalAdvance(countText());
        h = qMax(h, metrics.height());
    }
    return {w, h};
}

void RatingBarWidget::paintStars(QPainter& p, QPoint at, int size, double rating,
                                 const QColor& star, const QColor& empty) {
    p.setFont(AppFonts::iconFont(size));
    const auto tenths = ratingStarTenths(rating);
    for (int i = 0; i < 5; ++i) {
        const QRect box(at.x() + i * size, at.y(), size, size);
        const int t = tenths[static_cast<std::size_t>(i)];
        // The star in the accent colour, and over it the grey part to the right of the filled
        // tenths.
        if (t > 0) {
            p.setPen(star);
            p.drawText(box, Qt::AlignCenter, MaterialIcons::star);
        }
        if (t < 10) {
            // The clip must not reach the next star, hence the save and restore. With a box 20
            // wide and t = 3 the grey part starts 6 from the left and is 14 wide; intersecting
            // also respects a clip the caller has set.
            p.save();
            p.setClipRect(QRectF(box.left() + box.width() / 10.0 * t, box.top(),
                                 box.width() * (10 - t) / 10.0, box.height()),
                          Qt::IntersectClip);
            p.setPen(empty);
            p.drawText(box, Qt::AlignCenter, MaterialIcons::star);
            p.restore();
        }
    }
}

void RatingBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStars(p, QPoint(0, (height() - _size) / 2), _size, _rating, _star, _empty);
    if (_ratingCount) {
        p.setFont(countFont());
        p.setPen(_count);
        // The count starts where sizeHint() placed it, after five stars and the gap, and is
        // centred over the full height.
        const int x = 5 * _size + countGap;
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   countText());
    }
}
