/*
 * Gives the payment sheet a card that reacts to being held and a grid that rearranges its tiles by
 * width. The card runs a timer between press and release; the grid compares its width with a limit
 * on each resize.
 */
#include "features/pos/widgets/table_payment_parts.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMouseEvent>

PressableCard::PressableCard(std::function<void()> onHold, QWidget* parent)
    : QFrame(parent), _onHold(std::move(onHold)) {
    _timer.setSingleShot(true);
    _timer.setInterval(holdMs);
    connect(&_timer, &QTimer::timeout, this, [this] { _onHold(); });
}

void PressableCard::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts the hold; the secondary click comes in through
    // `contextMenuEvent`.
    if (event->button() == Qt::LeftButton) _timer.start();
    QFrame::mousePressEvent(event);
}

void PressableCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release within `holdMs` cancels the hold, so a short tap does not call `_onHold`.
    _timer.stop();
    QFrame::mouseReleaseEvent(event);
}

void PressableCard::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    _onHold();
}

TileGrid::TileGrid(QList<QWidget*> tiles, int oneRowFrom, QWidget* parent)
    : QWidget(parent),
      _tiles(std::move(tiles)),
      _oneRowFrom(oneRowFrom),
      _grid(new QGridLayout(this)) {
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(8);
    for (QWidget* tile : _tiles) tile->setParent(this);
    arrange(false);
}

void TileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool one = _oneRowFrom > 0 && width() >= _oneRowFrom;
    // Rearranges only when the limit is crossed, not on each resize.
    if (one != _oneRow) arrange(one);
}

void TileGrid::arrange(bool oneRow) {
    _oneRow = oneRow;
    for (QWidget* tile : _tiles) _grid->removeWidget(tile);
    // With 5 tiles, tile 3 goes to row 1, column 1 when paired, and to row 0, column 3 in one row.
    // With no tiles `perRow` may be 0, but then the loop does not divide.
    const int perRow = oneRow ? static_cast<int>(_tiles.size()) : 2;
    for (int i = 0; i < _tiles.size(); ++i) {
        _tiles[i]->setMinimumHeight(oneRow ? regularHeight : largeHeight);
        _grid->addWidget(_tiles[i], i / perRow, i % perRow);
    }
    // A `QGridLayout` keeps its column count after tiles leave, so the columns no longer used get
    // stretch 0.
    for (int c = 0; c < _grid->columnCount(); ++c) _grid->setColumnStretch(c, c < perRow ? 1 : 0);
}
