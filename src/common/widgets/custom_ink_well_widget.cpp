/*
 * Wraps a child widget in a surface that paints pointer feedback and reports a left click through
 * a callback. The enter, leave, press and release handlers keep two flags, hovered and pressed,
 * and paintEvent turns them into layers of colour beneath the child. A press also stores its
 * position and starts an animation whose value, running from 0 to 1, sets both the size and the
 * fade of the ripple.
 */
#include "common/widgets/custom_ink_well_widget.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

CustomInkWellWidget::CustomInkWellWidget(QWidget* child, std::function<void()> onTap, int radius,
                                         std::optional<QColor> highlightColor, QWidget* parent)
    : QWidget(parent),
      _child(child),
      _onTap(std::move(onTap)),
      _radius(radius),
      _highlight(highlightColor) {
    setProperty("themeRole", QStringLiteral("inkWell"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Presses that the child's parts do not take themselves reach the tap area.
    if (_child) layout->addWidget(_child);
    _rippleAnimation = new QVariantAnimation(this);
    _rippleAnimation->setStartValue(0.0);
    _rippleAnimation->setEndValue(1.0);
    _rippleAnimation->setDuration(rippleMs);
    connect(_rippleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _ripple = v.toDouble();
        update();
    });
    // At 1 the wave is already fully transparent; going back to 0 lets paintEvent skip it until
    // the next press.
    connect(_rippleAnimation, &QVariantAnimation::finished, this, [this] {
        _ripple = 0;
        update();
    });
}

CustomInkWellWidget::~CustomInkWellWidget() = default;

void CustomInkWellWidget::setHintColor(const QColor& color) {
    _hint = color;
    update();
}

QColor CustomInkWellWidget::highlightColor() const {
    if (_highlight) return *_highlight;
    QColor c = _hint;
    c.setAlphaF(c.alphaF() * 0.2F);
    return c;
}

QColor CustomInkWellWidget::hoverColor() const {
    QColor c = _hint;
    c.setAlphaF(c.alphaF() * 0.5F);
    return c;
}

void CustomInkWellWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), _radius, _radius);
    p.setClipPath(clip);
    // The layers add up: with an opaque hint colour and no highlight of its own, hover covers 0.5
    // and the press 0.2 of the rest, 0.6 together.
    if (_hovered) p.fillRect(rect(), hoverColor());
    if (_pressed) p.fillRect(rect(), highlightColor());
    if (_ripple > 0) {
        // The diagonal is the longest distance inside the widget, so the wave reaches every corner
        // wherever the press was. At 300 × 400 it is 500; halfway the radius is 250 and the alpha
        // half the highlight's.
        const double reach = std::hypot(width(), height());
        QColor wave = highlightColor();
        wave.setAlphaF(wave.alphaF() * float(1.0 - _ripple));
        p.setPen(Qt::NoPen);
        p.setBrush(wave);
        p.drawEllipse(_rippleCentre, reach * _ripple, reach * _ripple);
    }
}

void CustomInkWellWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressed = true;
    _rippleCentre = event->position();
    // start() does nothing on a running animation, so a second press within the 300 ms needs the
    // stop to begin again from 0.
    _rippleAnimation->stop();
    _rippleAnimation->start();
    update();
}

void CustomInkWellWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressed) return QWidget::mouseReleaseEvent(event);
    _pressed = false;
    update();
    // A release outside the widget ends the press without a tap. The callback runs last, when the
    // state is already reset.
    if (rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void CustomInkWellWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    _hovered = true;
    update();
}

void CustomInkWellWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    _hovered = false;
    update();
}
