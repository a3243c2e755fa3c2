/*
 * Computes row breaks in place(), which serves both to measure a height for a width and to move
 * the items, so the two cannot disagree. The layout owns its items until takeAt() gives one up.
 */
#include "features/printer/widgets/wrapping_row_layout.h"

#include <QWidget>

WrappingRowLayout::WrappingRowLayout(QWidget* parent, int spacing)
    : QLayout(parent), _gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrappingRowLayout::~WrappingRowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrappingRowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

// Returning null past the end is what stops the destructor's loop.
QLayoutItem* WrappingRowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

void WrappingRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

QSize WrappingRowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    return size;
}

int WrappingRowLayout::place(const QRect& rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : _items) {
        const QSize hint = item->sizeHint();
        // The first item of a row stays even when it is too wide. With width 100, gap 8 and widths
        // 40, 40 and 30, the third would end at 126 and wraps.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + _gap;
            rowHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _gap;
        rowHeight = qMax(rowHeight, hint.height());
    }
    return y + rowHeight - rect.y();
}
