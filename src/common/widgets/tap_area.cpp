/*
 * Turns a left release inside its rectangle into one call of the stored callback and hands other
 * releases, or one with no callback set, to QFrame.
 */
#include "common/widgets/tap_area.h"

#include <QMouseEvent>

TapArea::TapArea(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
}

TapArea::~TapArea() = default;

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        _onTap) {
        event->accept();
        _onTap();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
