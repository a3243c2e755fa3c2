/*
 * Works out a global position from the menu's size hint and the anchor's place, then clamps it to
 * the anchor's window.
 */
#include "common/widgets/menu_placement.h"

#include <QMenu>
#include <QRect>
#include <QWidget>

#include <algorithm>

void popupUnder(QMenu* menu, QWidget* anchor) {
    if (!menu || !anchor) return;
    const QSize size = menu->sizeHint();
    const QWidget* window = anchor->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QPoint anchorTop = anchor->mapToGlobal(QPoint(0, 0));
    int x = anchorTop.x() + anchor->width() - size.width();
    int y = anchorTop.y() + anchor->height();
    // QRect's bottom() is top + height - 1, hence the + 1. The menu flips only if it fits whole
    // above.
    if (y + size.height() > area.bottom() + 1 && anchorTop.y() - size.height() >= area.top())
        y = anchorTop.y() - size.height();
    // For a menu wider than the window the inner max keeps the bounds in order, and the menu
    // starts at the left edge.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    menu->popup(QPoint(x, y));
}
