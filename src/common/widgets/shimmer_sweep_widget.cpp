/*
 * Paints a moving band of light: a looping animation sets the phase and asks for a repaint, and
 * painting derives the band's place from that phase and the widget's size.
 */
#include "common/widgets/shimmer_sweep_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

ShimmerSweepWidget::ShimmerSweepWidget(QWidget* parent, int cycleMs, bool diagonal)
    : QWidget(parent), _sweep(new QVariantAnimation(this)), _diagonal(diagonal) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _sweep->setStartValue(0.0);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(cycleMs);
    _sweep->setLoopCount(-1);
    connect(_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        update();
    });
}

ShimmerSweepWidget::~ShimmerSweepWidget() = default;

void ShimmerSweepWidget::start() {
    _sweep->start();
}

void ShimmerSweepWidget::stop() {
    _sweep->stop();
}

void ShimmerSweepWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double band = width() * 0.3;
    // At width 100 the band reaches 30 to each side of its centre, which runs from -30 to 130. An
    // upright band is thus outside at both ends, and the jump back is not seen.
    const double x = -band + _phase * (width() + 2 * band);
    QLinearGradient gradient(QPointF(x - band, 0), QPointF(x + band, _diagonal ? height() : 0));
    gradient.setColorAt(0.0, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor(255, 255, 255, 77));
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(rect(), gradient);
}
