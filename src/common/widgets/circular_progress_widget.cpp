/*
 * Paints a turning arc for as long as the widget is shown. An endless QVariantAnimation runs
 * _phase from 0 to 1, and each step stores the value and asks for a repaint; paintEvent derives
 * the arc's length and angle from _phase. The show and hide events start and stop the animation.
 */
#include "common/widgets/circular_progress_widget.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

CircularProgressWidget::CircularProgressWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("circularProgress"));
    setProperty("themeRole", QStringLiteral("progressIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _turn = new QVariantAnimation(this);
    _turn->setStartValue(0.0);
    _turn->setEndValue(1.0);
    _turn->setDuration(turnMs);
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        update();
    });
}

CircularProgressWidget::~CircularProgressWidget() = default;

void CircularProgressWidget::setColor(const QColor& color) {
    _color = color;
    update();
}

void CircularProgressWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _turn->start();
}

void CircularProgressWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Nothing turns while nobody sees it.
    _turn->stop();
}

void CircularProgressWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const qreal stroke = qMax<qreal>(2.0, side / 9.0);
    // The pen straddles the line it draws, so the box is inset by half the stroke: at 36 across
    // the stroke is 4 and the box is 32 by 32, starting at 2.
    const QRectF box((width() - side) / 2.0 + stroke / 2, (height() - side) / 2.0 + stroke / 2,
                     side - stroke, side - stroke);
    QPen pen(_color.isValid() ? _color : palette().highlight().color(), stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The arc grows and shrinks while the whole turns, as the platform's indicator does.
    const double span = 30 + 240 * (0.5 - 0.5 * std::cos(_phase * 2 * M_PI));
    // Two whole clockwise turns per loop, so phase 1 meets phase 0 without a jump; the arc spans
    // 30 degrees there and 270 at phase 0.5.
    const double start = -_phase * 720;
    p.drawArc(box, int(start * 16), int(span * 16));
}
