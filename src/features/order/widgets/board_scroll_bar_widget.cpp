/*
 * Paints the bar from a saved pixmap while it is at rest, and leaves painting to QScrollBar while
 * it is hovered, pressed or dragged. event keeps the pressed flag that paintEvent reads to choose
 * between the two, and a Look filled from the style option tells whether the saved pixmap still
 * matches.
 */
#include "features/order/widgets/board_scroll_bar_widget.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

BoardScrollBarWidget::BoardScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

BoardScrollBarWidget::~BoardScrollBarWidget() = default;

bool BoardScrollBarWidget::event(QEvent* event) {
    // The flag changes before the base class handles the event, so a repaint that follows from it
    // already takes the right path.
    if (event->type() == QEvent::MouseButtonPress) _pressed = true;
    if (event->type() == QEvent::MouseButtonRelease) _pressed = false;
    return QScrollBar::event(event);
}

void BoardScrollBarWidget::paintEvent(QPaintEvent* event) {
    // Hovered or pressed, the bar shows parts that only it knows about: it draws itself.
    if (_pressed || isSliderDown() || testAttribute(Qt::WA_UnderMouse)) {
        QScrollBar::paintEvent(event);
        return;
    }
    // At rest, as the bar draws itself: every part, none hovered or pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const Look look{option.rect,           int(option.state), option.palette.cacheKey(),
                    option.minimum,        option.maximum,    option.sliderPosition,
                    option.sliderValue,    option.singleStep, option.pageStep,
                    int(option.direction), style(),           ratio};
    // The saved pixmap starts out null, with a size of 0 x 0, so the size check alone forces the
    // first drawing.
    if (look != _look || _picture.size() != pixels) {
        _picture = QPixmap(pixels);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter painter(&_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        _look = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, _picture);
}
