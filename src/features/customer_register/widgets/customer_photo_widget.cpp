/*
 * Draws a round picture with a camera badge and reports a click on it. setPhoto loads the image
 * and asks for a repaint; paintEvent then draws either the image or the person glyph, depending on
 * whether the image is null.
 */
#include "features/customer_register/widgets/customer_photo_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

CustomerPhotoWidget::CustomerPhotoWidget(QWidget* parent)
    : QWidget(parent), _colors(std::make_unique<ThemeRoleColors>(this)) {
    setObjectName(QStringLiteral("customerPhoto"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

CustomerPhotoWidget::~CustomerPhotoWidget() = default;

void CustomerPhotoWidget::setPhoto(const QString& path) {
    // An empty path or a file that cannot be read gives a null QImage, so the widget falls back to
    // the person glyph and hasPhoto is false.
    _photo = QImage(path);
    update();
}

void CustomerPhotoWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, side, side);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (_photo.isNull()) {
        p.fillPath(clip, _colors->background(QStringLiteral("personTile")));
        p.setPen(_colors->text(QStringLiteral("personTile")));
        p.setFont(AppFonts::iconFont(48));
        p.drawText(circle, Qt::AlignCenter, MaterialIcons::person);
    } else {
        p.save();
        p.setClipPath(clip);
        // Scaled to cover the square, then centred: a photo of 400 by 200 becomes 200 by 100 and
        // is drawn at x -50, so its middle shows.
        const QImage cover =
            _photo.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPointF((side - cover.width()) / 2.0, (side - cover.height()) / 2.0), cover);
        // Ends the clipping before the badge is drawn, since the badge reaches outside the circle
        // and would be cut.
        p.restore();
    }
    const QRectF badge(side - badgeSide, side - badgeSide, badgeSide, badgeSide);
    p.setPen(Qt::NoPen);
    p.setBrush(_colors->background(QStringLiteral("accentBadge")));
    p.drawEllipse(badge);
    p.setPen(_colors->text(QStringLiteral("accentBadge")));
    p.setFont(AppFonts::iconFont(16));
    p.drawText(badge, Qt::AlignCenter, MaterialIcons::cameraAlt);
}

void CustomerPhotoWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the widget before the release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
