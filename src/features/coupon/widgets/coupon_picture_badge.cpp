/*
 * Paints a picture stretched over a fixed square with an optional short text on top, and lets
 * mouse events through to what lies beneath.
 */
#include "features/coupon/widgets/coupon_picture_badge.h"

#include <QPainter>

#include "theme/app_theme.h"
#include "util/app_assets.h"

namespace {

// Read on the first call; later badges share the same pixels.
const QImage& couponBadgePicture() {
    static const QImage picture = AppAssets::image(QStringLiteral("assets/image/cupon.png"));
    return picture;
}

}  // namespace

CouponPictureBadge::CouponPictureBadge(QString mark, Qt::Alignment markAlignment, int side,
                                       QWidget* parent)
    : QWidget(parent),
      _mark(std::move(mark)),
      _markAlignment(markAlignment),
      _picture(couponBadgePicture()) {
    setObjectName(QStringLiteral("couponPicture"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CouponPictureBadge::~CouponPictureBadge() = default;

void CouponPictureBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!_picture.isNull()) painter.drawImage(rect(), _picture);
    if (_mark.isEmpty()) return;
    // The font follows the side in whole numbers: a side of 56 gives 18.
    painter.setFont(robotoBold(height() / 3));
    painter.setPen(QColor(0x5D, 0x40, 0x00));
    // AlignCenter joins two flags, so centring in either direction is enough to use the full
    // square. Other marks start 4 pixels from the left and 2 from the top.
    const QRect area = _markAlignment & Qt::AlignCenter ? rect() : rect().adjusted(4, 2, 0, 0);
    painter.drawText(area, int(_markAlignment), _mark);
}
