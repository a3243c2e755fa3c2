/*
 * Shows a picture cut to a circle by a child widget, while the parent paints the ring in the
 * margin left around it.
 */
#include "features/deliveryman/widgets/delivery_man_photo_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "common/widgets/custom_image_widget.h"

namespace {

constexpr int courierRingWidth = 2;
constexpr int courierRingGap = 2;

}  // namespace

DeliveryManPhotoWidget::DeliveryManPhotoWidget(const QString& address, int side, QColor ring,
                                               QWidget* parent)
    : QWidget(parent), _ring(ring) {
    setObjectName(QStringLiteral("deliveryManPhoto"));
    setFixedSize(side, side);
    // Ring and gap take 4 pixels on each side: a side of 60 leaves a picture of 52 placed at (4,
    // 4). The side must be above 8 for a picture to remain.
    const int inset = courierRingWidth + courierRingGap;
    const int inner = side - 2 * inset;
    _photo = new CustomImageWidget(address, inner, inner, BoxFit::cover,
                                   CustomImageWidget::defaultPlaceholder, this);
    _photo->setObjectName(QStringLiteral("deliveryManPhotoImage"));
    _photo->move(inset, inset);
    _photo->setMask(QRegion(0, 0, inner, inner, QRegion::Ellipse));
}

DeliveryManPhotoWidget::~DeliveryManPhotoWidget() = default;

void DeliveryManPhotoWidget::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(_ring, courierRingWidth));
    // A pen is centred on its path, so the ellipse is drawn in by half the ring's width; on the
    // widget's very edge the outer half of the stroke would be cut off.
    const qreal half = courierRingWidth / 2.0;
    p.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
}
