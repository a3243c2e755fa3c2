/*
 * Paints a track with a draggable knob and runs an action when the knob is let go far enough
 * along. A press on the knob starts the drag, moves update _offset, and the release either
 * completes the slide or animates _offset back to zero. Hit testing and painting both take the
 * knob's place from knobRect(), so they agree in either direction. The label's shimmer runs beside
 * this on its own timer and shares no state with the drag.
 */
#include "features/order/widgets/slider_button_widget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include "platform/vibrator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

SliderButtonWidget::SliderButtonWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("sliderButton"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(trackHeight);
    setMaximumWidth(maxTrackWidth);
    setAccessibleName(_options.label);

    _shimmerSweep = new QVariantAnimation(this);
    _shimmerSweep->setStartValue(0.0);
    _shimmerSweep->setEndValue(1.0);
    _shimmerSweep->setDuration(shimmerSweepMs);
    connect(_shimmerSweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _shimmer = v.toDouble();
        update();
    });
    // A negative value returns the label to the plain accent colour between sweeps.
    connect(_shimmerSweep, &QVariantAnimation::finished, this, [this] {
        _shimmer = -1;
        update();
    });
    _shimmerTimer = new QTimer(this);
    // The interval is longer than the sweep, 3000 ms against 1200, so a sweep ends well before the
    // next one starts.
    _shimmerTimer->setInterval(shimmerIntervalMs);
    connect(_shimmerTimer, &QTimer::timeout, _shimmerSweep, [this] { _shimmerSweep->start(); });
    _shimmerTimer->start();

    _springBack = new QVariantAnimation(this);
    _springBack->setDuration(springBackMs);
    _springBack->setEasingCurve(QEasingCurve::OutCubic);
    connect(_springBack, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _offset = v.toDouble();
        update();
    });
}

SliderButtonWidget::~SliderButtonWidget() = default;

QSize SliderButtonWidget::sizeHint() const {
    return {maxTrackWidth, trackHeight};
}

QSize SliderButtonWidget::minimumSizeHint() const {
    return {trackHeight * 3, trackHeight};
}

QRect SliderButtonWidget::trackRect() const {
    return QRect(0, 0, qMin(width(), maxTrackWidth), trackHeight);
}

int SliderButtonWidget::travel() const {
    // A track 300 wide leaves 244 for a 56 wide knob; one narrower than the knob gives 0 instead
    // of a negative range.
    return qMax(0, trackRect().width() - trackHeight);
}

QRect SliderButtonWidget::knobRect() const {
    const QRect track = trackRect();
    const int shift = int(_offset);
    // QRect::right() is the last pixel inside, hence the + 1: right to left, a 300 wide track puts
    // the resting knob at 299 + 1 - 56 = 244.
    const int x =
        _options.leftToRight ? track.left() + shift : track.right() + 1 - trackHeight - shift;
    return QRect(x, track.top(), trackHeight, trackHeight);
}

void SliderButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect track = trackRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    p.drawRoundedRect(track, 6, 6);

    // The label in the accent colour, swept by white every few seconds.
    QFont font = robotoBold(16);
    p.setFont(font);
    const QColor accent = palette().color(QPalette::Highlight);
    if (_shimmer >= 0) {
        const double centre = track.left() + _shimmer * track.width();
        // The white band fades out over 80 pixels on each side; beyond its ends the gradient keeps
        // the accent colour, so the rest of the label looks unchanged.
        QLinearGradient sweep(centre - 80, 0, centre + 80, 0);
        sweep.setColorAt(0, accent);
        sweep.setColorAt(0.5, Qt::white);
        sweep.setColorAt(1, accent);
        p.setPen(QPen(QBrush(sweep), 1));
    } else {
        p.setPen(accent);
    }
    p.drawText(track, Qt::AlignCenter, _options.label);

    // complete() clears this flag while the action runs, so a repaint in that time shows the track
    // without its knob.
    if (!_knobShown) return;
    const QRect knob = knobRect();
    p.setPen(Qt::NoPen);
    p.setBrush(_options.knobColor.isValid() ? _options.knobColor : accent);
    p.drawRoundedRect(knob, 6, 6);
    p.setPen(Qt::white);
    p.setFont(AppFonts::iconFont(28));
    p.drawText(knob, Qt::AlignCenter, _options.knobIcon);
}

void SliderButtonWidget::mousePressEvent(QMouseEvent* event) {
    // A press beside the knob goes to the base class, so clicking on the track cannot start a
    // slide.
    if (event->button() != Qt::LeftButton || !knobRect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Stopped first, since the animation would otherwise keep writing _offset against the drag;
    // the knob can be caught on its way back.
    _springBack->stop();
    _dragging = true;
    // Stores where the pointer would have been at offset 0, so the knob does not jump. Pressed at
    // 40 with offset 10 this is 30, and a move to 90 gives 60. Right to left, a press at 260 with
    // offset 10 stores 270, and a move to 200 gives 70.
    _pressX = int(event->position().x()) - (_options.leftToRight ? int(_offset) : -int(_offset));
    event->accept();
}

void SliderButtonWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return;
    const int moved = int(event->position().x()) - _pressX;
    // Toward the end only.
    const double toward = _options.leftToRight ? moved : -moved;
    _offset = qBound(0.0, toward, double(travel()));
    update();
    event->accept();
}

void SliderButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragging) return;
    // Cleared before release(), so that mouse events handled while the action runs find no drag in
    // progress.
    _dragging = false;
    event->accept();
    release();
}

void SliderButtonWidget::release() {
    // Exactly half is not enough: with a travel of 244, an offset of 122 springs back and 123
    // completes.
    if (travel() > 0 && _offset > travel() / 2.0) {
        complete();
        return;
    }
    _springBack->setStartValue(_offset);
    _springBack->setEndValue(0.0);
    _springBack->start();
}

void SliderButtonWidget::complete() {
    _knobShown = !_knobShown;
    update();
    // The action may replace this control; what follows must not touch it afterwards.
    QPointer<SliderButtonWidget> self(this);
    // Both are copied to locals because _options goes away with the control if the action deletes
    // it.
    Vibrator* vibrator = _options.vibrator;
    const std::function<void()> action = _options.action;
    if (action) action();
    try {
        if (vibrator && vibrator->hasVibrator()) vibrator->vibrate();
    } catch (...) {
        // The feel of the slide is a nicety; the action has run.
    }
    if (!self) return;
    _offset = 0;
    _knobShown = true;
    update();
}
