/*
 * Places, paints and drags a card. The resting place is computed from the parent's rectangle at
 * each call, and moving the card there is left to the caller. A drag moves the card sideways with
 * the pointer, and the release either puts it back or emits dismissRequested(), leaving it where
 * it was dropped.
 */
#include "common/widgets/snackbar_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SnackbarWidget::SnackbarWidget(QWidget* parent, std::optional<QColor> background,
                               Placement placement, bool swipeToDismiss)
    : QFrame(parent),
      _background(std::move(background)),
      _placement(placement),
      _swipeToDismiss(swipeToDismiss) {
    // Leaves the corners outside the rounded path unpainted, so that what lies under the card
    // shows there.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

SnackbarWidget::~SnackbarWidget() = default;

QColor SnackbarWidget::background() const {
    if (_background) return *_background;
    // The role's colour arrives with the style sheet's polish.
    ensurePolished();
    return _themeBackground;
}

void SnackbarWidget::setThemeBackground(const QColor& color) {
    if (_themeBackground == color) return;
    _themeBackground = color;
    update();
}

QRect SnackbarWidget::restingGeometry() const {
    const QRect area = parentWidget() ? parentWidget()->rect() : QRect(QPoint(0, 0), size());
    const int width = qMax(1, qMin(maxWidth, area.width() - _placement.right));
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. In a parent 400 by
    // 600, a card 320 by 50 with the default placement stands at x 64, y 526.
    const int x = area.right() + 1 - _placement.right - width;
    const int y = _placement.edge == Edge::top ? _placement.vertical
                                               : area.bottom() + 1 - _placement.vertical - height;
    return {x, y, width, height};
}

void SnackbarWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    p.fillPath(path, background());
    QFrame::paintEvent(event);
}

void SnackbarWidget::mousePressEvent(QMouseEvent* event) {
    if (_swipeToDismiss && event->button() == Qt::LeftButton) {
        _dragging = true;
        // Global, because positions within the card shift as the card itself moves.
        _pressX = int(event->globalPosition().x());
        _restX = x();
    }
    QFrame::mousePressEvent(event);
}

void SnackbarWidget::mouseMoveEvent(QMouseEvent* event) {
    if (_dragging) move(_restX + int(event->globalPosition().x()) - _pressX, y());
    QFrame::mouseMoveEvent(event);
}

void SnackbarWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (_dragging) {
        _dragging = false;
        // Swiped far enough either way: it goes; otherwise it settles back.
        if (qAbs(x() - _restX) > width() / 3) {
            // Reached from 107 pixels on for a card 320 wide, as 320 / 3 gives 106.
            Q_EMIT dismissRequested();
        } else {
            move(_restX, y());
        }
    }
    QFrame::mouseReleaseEvent(event);
}
