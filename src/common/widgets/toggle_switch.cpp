/*
 * Paints a checkable button as a track and a thumb, reading the checked state and the palette
 * afresh at each paint.
 */
#include "common/widgets/toggle_switch.h"

#include <QPainter>
#include <QPainterPath>

ToggleSwitch::ToggleSwitch(bool on, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

ToggleSwitch::~ToggleSwitch() = default;

QSize ToggleSwitch::sizeHint() const {
    return {46, 28};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor off = palette().color(QPalette::PlaceholderText);
    QPainterPath track;
    track.addRoundedRect(QRectF(2, 6, width() - 4, 16), 8, 8);
    QColor trackColor = on ? accent : off;
    trackColor.setAlphaF(on ? 0.5F : 0.35F);
    p.fillPath(track, trackColor);
    const qreal d = 22;
    // At the fixed 46 by 28 the thumb's left edge is 46 - 22 - 1 = 23 when on and 1 when off, and
    // its top is (28 - 22) / 2 = 3, centred on the track.
    const QRectF thumb(on ? width() - d - 1 : 1, (height() - d) / 2, d, d);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(on ? accent : QColor(0xFA, 0xFA, 0xFA));
    p.drawEllipse(thumb);
}
