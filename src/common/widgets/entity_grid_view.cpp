/*
 * Shows a model's rows as cards painted by a delegate, in a list or a grid, without a widget per
 * row. layOut() measures the content into columns and cell sizes or, for a list, into `_rowTops`;
 * cardRect(), rowAt() and visibleRows() turn that into positions for painting, hover, taps and
 * tooltips. Measuring is put off while the view is hidden, so these readers call layOutIfDue()
 * before using the results. A tap goes from press to release and on to trigger(), which emits
 * `triggered` and leaves the action itself to the listener.
 */
#include "common/widgets/entity_grid_view.h"

#include <QAbstractItemModel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

#include "common/widgets/entity_card_widget.h"
#include "util/entity_grid.h"

EntityCardDelegate::~EntityCardDelegate() = default;

EntityGridView::EntityGridView(QAbstractItemModel* model,
                               std::unique_ptr<EntityCardDelegate> delegate, Options options,
                               QWidget* parent)
    : QAbstractScrollArea(parent),
      _model(model),
      _delegate(std::move(delegate)),
      _options(options) {
    setObjectName(QStringLiteral("entityGridView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(_options.growsWithContent ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAsNeeded);
    // A growing view sets its own height in layOut(), so the layout around it must not stretch it.
    if (_options.growsWithContent) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without tracking, moves arrive only while a button is held, and hover would not work.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    // Changes to the set or order of rows are measured again, while dataChanged only repaints. A
    // row whose new data alters its height keeps the old one until the next layout.
    const auto again = [this] {
        relayout();
        viewport()->update();
    };
    connect(_model, &QAbstractItemModel::modelReset, this, again);
    connect(_model, &QAbstractItemModel::rowsInserted, this, again);
    connect(_model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(_model, &QAbstractItemModel::rowsMoved, this, again);
    connect(_model, &QAbstractItemModel::layoutChanged, this, again);
    connect(_model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    // The delegate gets the view before the first layout, because a growing view asks it for card
    // heights straight away.
    _delegate->attached(this);
    relayout();
}

EntityGridView::~EntityGridView() = default;

// Without a model there are zero rows, which makes cardRect(), rowAt() and visibleRows() return
// before they touch it.
int EntityGridView::rowCount() const {
    return _model ? _model->rowCount() : 0;
}

// The old scroll position and hovered row mean nothing in the other form, so both are reset before
// measuring.
void EntityGridView::setGrid(bool isGrid) {
    if (_options.isGrid == isGrid) return;
    _options.isGrid = isGrid;
    _hovered = -1;
    verticalScrollBar()->setValue(0);
    relayout();
    viewport()->update();
}

void EntityGridView::setColumnsFor(std::function<int(const QWidget*)> columnsFor) {
    _columnsFor = std::move(columnsFor);
    relayout();
    viewport()->update();
}

void EntityGridView::setGridSpacing(int spacing) {
    _gridSpacing = spacing;
    relayout();
    viewport()->update();
}

// Measures first if that is still due; the list form answers 1.
int EntityGridView::columns() const {
    layOutIfDue();
    return _columns;
}

// A hidden view only notes that a layout is due, so several changes before it is shown cost one
// measurement. A growing view measures even when hidden, since its height is what the surrounding
// layout needs.
void EntityGridView::relayout() {
    if (!isVisible() && !_options.growsWithContent) {
        _layoutDue = true;
        return;
    }
    layOut();
}

// The cast lets const readers do the postponed work, which changes only derived geometry.
void EntityGridView::layOutIfDue() const {
    if (_layoutDue) const_cast<EntityGridView*>(this)->layOut();
}

void EntityGridView::layOut() {
    // Cleared first, so that a reader called during the layout, for instance by `_columnsFor`,
    // does not start another one.
    _layoutDue = false;
    const QMargins& m = _options.margins;
    const int width = qMax(1, viewport()->width() - m.left() - m.right());
    const int rows = rowCount();
    _rowTops.clear();
    if (_options.isGrid) {
        _columns = qMax(1, _columnsFor ? _columnsFor(this) : entityGridCrossAxisCount(this));
        // With 400 px, a spacing of 10 and 3 columns this is (400 - 20) / 3 = 126; the 2 px left
        // over stay at the right.
        _cellWidth = qMax(1, (width - _gridSpacing * (_columns - 1)) / _columns);
        // All grid cells share one height, so the delegate is asked without a row, and its answer
        // can depend only on the width.
        _cellHeight = qMax(1, _delegate->cardHeight(_cellWidth, true, QModelIndex()));
        // Rounds up: 7 rows in 3 columns make 3 lines. With cells 150 high and a spacing of 10
        // they take 3 * 160 - 10 = 470, and the qMax below keeps an empty grid from going
        // negative.
        const int lines = (rows + _columns - 1) / _columns;
        _contentHeight =
            m.top() + m.bottom() + qMax(0, lines * (_cellHeight + _gridSpacing) - _gridSpacing);
    } else {
        _columns = 1;
        _cellWidth = width;
        _rowTops.reserve(std::size_t(rows) + 1);
        int top = m.top();
        for (int i = 0; i < rows; ++i) {
            _rowTops.push_back(top);
            top += qMax(1, _delegate->cardHeight(width, false, _model->index(i, 0))) +
                   _options.listSpacing;
        }
        // One entry more than there are rows, so each height can be read as a difference. A top
        // margin of 8, heights 60 and 80 and a spacing of 10 give 8, 78, 168, and row 1 is 168 -
        // 78 - 10 = 80 high.
        _rowTops.push_back(top);
        _contentHeight = top - (rows > 0 ? _options.listSpacing : 0) + m.bottom();
    }
    if (_options.growsWithContent) {
        // Setting the height brings a resize event, which lays out again; the comparison ends that
        // circle once the height fits.
        if (height() != _contentHeight) setFixedHeight(_contentHeight);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, _contentHeight - viewport()->height()));
}

// A growing view is as tall as all its rows, so its viewport rectangle says nothing about what is
// on screen. The visible region is clipped by the parents and holds just the part an outer scroll
// area shows.
QRect EntityGridView::shownPart() const {
    if (!_options.growsWithContent) return viewport()->rect();
    return viewport()->visibleRegion().boundingRect();
}

QRect EntityGridView::cardRect(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    layOutIfDue();
    const QMargins& m = _options.margins;
    const int scroll = verticalScrollBar()->value();
    if (_options.isGrid) {
        const int line = row / _columns;
        const int column = row % _columns;
        return {m.left() + column * (_cellWidth + _gridSpacing),
                m.top() + line * (_cellHeight + _gridSpacing) - scroll, _cellWidth, _cellHeight};
    }
    // The model may already hold more rows than the last layout measured.
    if (std::size_t(row) + 1 >= _rowTops.size()) return {};
    const int top = _rowTops[std::size_t(row)];
    const int height = _rowTops[std::size_t(row) + 1] - top - _options.listSpacing;
    return {m.left(), top - scroll, _cellWidth, height};
}

// Works out the one candidate row, then lets cardRect() decide, so a point in a gap gives -1. With
// cells 126 wide and a spacing of 10, x = 130 divides to column 0 but lies outside its card.
int EntityGridView::rowAt(QPoint point) const {
    const int rows = rowCount();
    if (rows == 0) return -1;
    layOutIfDue();
    const int y = point.y() + verticalScrollBar()->value();
    int row = -1;
    if (_options.isGrid) {
        const int x = point.x() - _options.margins.left();
        const int top = y - _options.margins.top();
        if (x < 0 || top < 0) return -1;
        const int column = x / (_cellWidth + _gridSpacing);
        if (column >= _columns) return -1;
        row = (top / (_cellHeight + _gridSpacing)) * _columns + column;
    } else {
        // The row is the one before the first top beyond y: with tops 8, 78, 168, y = 100 finds
        // 168 and gives row 1. Above the first card this yields -1, and past the last top the row
        // count, both refused below.
        const auto after = std::upper_bound(_rowTops.cbegin(), _rowTops.cend(), y);
        row = int(after - _rowTops.cbegin()) - 1;
    }
    if (row < 0 || row >= rows) return -1;
    return cardRect(row).contains(point) ? row : -1;
}

// Jumps to the first row that can be on screen and stops at the first card below it, so the cost
// depends on what is shown and not on the size of the model.
QList<int> EntityGridView::visibleRows() const {
    QList<int> out;
    const int rows = rowCount();
    if (rows == 0) return out;
    const QRect shown = shownPart();
    if (shown.isEmpty()) return out;
    layOutIfDue();
    const int top = verticalScrollBar()->value() + shown.top();
    int first = 0;
    if (_options.isGrid) {
        const int pitch = _cellHeight + _gridSpacing;
        first = qMax(0, (top - _options.margins.top()) / pitch) * _columns;
    } else {
        const auto after = std::upper_bound(_rowTops.cbegin(), _rowTops.cend(), top);
        first = qMax(0, int(after - _rowTops.cbegin()) - 1);
    }
    for (int row = first; row < rows; ++row) {
        const QRect card = cardRect(row);
        if (card.top() > shown.bottom()) break;
        // The starting row may end above the shown part when the edge falls in a gap.
        if (card.bottom() >= shown.top()) out.append(row);
    }
    return out;
}

// An empty action name stands for the card as a whole; an action the delegate does not offer for
// this row gives an empty rectangle.
QRect EntityGridView::actionRect(int row, const QString& action) const {
    const QRect card = cardRect(row);
    if (card.isEmpty()) return {};
    if (action.isEmpty()) return card;
    for (const EntityCardDelegate::Action& a :
         _delegate->actions(card, _model->index(row, 0), _options.isGrid))
        if (a.name == action) return a.rect;
    return {};
}

// Where areas overlap, the first in the delegate's list wins. An empty answer means the card
// itself, matching actionRect().
QString EntityGridView::actionAt(int row, QPoint point) const {
    const QRect card = cardRect(row);
    for (const EntityCardDelegate::Action& a :
         _delegate->actions(card, _model->index(row, 0), _options.isGrid))
        if (a.rect.contains(point)) return a.name;
    return {};
}

// Answers false, and emits nothing, when the row or the action has no area. The rectangle is sent
// in global coordinates, so a listener can place a popup beside it.
bool EntityGridView::trigger(int row, const QString& action) {
    const QRect where = actionRect(row, action);
    if (where.isEmpty()) return false;
    Q_EMIT triggered(row, action, QRect(viewport()->mapToGlobal(where.topLeft()), where.size()));
    return true;
}

// Scrolls no further than needed. bottom() is the card's last pixel, hence the + 1: a bottom of
// 519 in a viewport 500 high moves by 20. A card cut off at the top is aligned there first, even
// if it is taller than the view.
void EntityGridView::scrollToRow(int row) {
    const QRect card = cardRect(row);
    if (card.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    if (card.top() < 0)
        bar->setValue(bar->value() + card.top());
    else if (card.bottom() > viewport()->height())
        bar->setValue(bar->value() + card.bottom() - viewport()->height() + 1);
}

void EntityGridView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The viewport does not fill itself, so the background is painted here, before the check that
    // leaves a view without a model blank.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (!_model) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row : visibleRows()) {
        painter.save();
        _delegate->paint(painter, cardRect(row), _model->index(row, 0), _options.isGrid,
                         row == _hovered);
        painter.restore();
    }
}

void EntityGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void EntityGridView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Makes up for the layout that relayout() postponed while the view was hidden.
    layOutIfDue();
}

void EntityGridView::scrollContentsBy(int, int) {
    // Positions are computed from the scroll bar's value at each paint, so a repaint is all that
    // scrolling needs.
    viewport()->update();
}

void EntityGridView::setHovered(int row) {
    if (row == _hovered) return;
    const QRect before = cardRect(_hovered);
    _hovered = row;
    // Repaints the old and new card together, with 12 px around them, since the painter is not
    // clipped to the card and a delegate may draw past its edge.
    viewport()->update(before.united(cardRect(row)).adjusted(-12, -12, 12, 12));
    viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void EntityGridView::mousePressEvent(QMouseEvent* event) {
    // Any new press, also with another button, cancels the one before.
    _pressedRow = -1;
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    _pressedRow = rowAt(at);
    if (_pressedRow >= 0) _pressedAction = actionAt(_pressedRow, at);
}

void EntityGridView::mouseReleaseEvent(QMouseEvent* event) {
    // The press is used up before anything is emitted, so it leads to one tap at most.
    const int pressed = std::exchange(_pressedRow, -1);
    if (event->button() != Qt::LeftButton || pressed < 0) return;
    const QPoint at = event->position().toPoint();
    // A press dragged off its card or its action is no tap.
    if (rowAt(at) != pressed || actionAt(pressed, at) != _pressedAction) return;
    trigger(pressed, _pressedAction);
}

void EntityGridView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(rowAt(event->position().toPoint()));
}

void EntityGridView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    setHovered(-1);
}

bool EntityGridView::viewportEvent(QEvent* event) {
    // Leaving the viewport is reported to the viewport and arrives here, separately from the
    // view's own leaveEvent().
    if (event->type() == QEvent::Leave) setHovered(-1);
    if (event->type() == QEvent::ToolTip && _model) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        QString tip;
        if (row >= 0) {
            const QModelIndex index = _model->index(row, 0);
            tip = _delegate->toolTip(cardRect(row), index, _options.isGrid, help->pos());
            // The delegate's tip for the exact point goes first, the model's tip for the row
            // second; with neither, a tip still showing is hidden.
            if (tip.isEmpty()) tip = index.data(Qt::ToolTipRole).toString();
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), cardRect(row));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
