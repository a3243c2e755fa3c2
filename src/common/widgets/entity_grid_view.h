#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "util/entity_grid.h"

class QAbstractItemModel;
class QModelIndex;
class QPainter;

// What the view asks of the cards of one kind of record: their height, their picture, and where
// their actions sit. It keeps no widget per record: a card is painted where the view says and
// nowhere else, so a list of a thousand records costs what the rows on screen cost.
class EntityCardDelegate {
public:
    struct Action final {
        QString name;
        QRect rect;
    };

    EntityCardDelegate() = default;
    virtual ~EntityCardDelegate();
    Q_DISABLE_COPY_MOVE(EntityCardDelegate)

    // The view that paints the cards has taken the delegate over.
    virtual void attached(QAbstractScrollArea* view) { Q_UNUSED(view) }
    // The height of a list row for the width given; `index` is the row's record. In the grid every
    // cell has one height, asked with an invalid index.
    virtual int cardHeight(int width, bool grid, const QModelIndex& index) const = 0;
    virtual void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
                       bool hovered) const = 0;
    // The actions of a card other than a tap on the card itself, where they are within `card`.
    virtual QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const = 0;
    // The tip at a point of a card; none leaves the record's own (its model's tooltip role).
    virtual QString toolTip(const QRect& card, const QModelIndex& index, bool grid,
                            QPoint point) const {
        Q_UNUSED(card)
        Q_UNUSED(index)
        Q_UNUSED(grid)
        Q_UNUSED(point)
        return {};
    }
};

// The records of a list screen as painted cards, one under the other or in a grid whose columns
// follow the window's width (entityGridCrossAxisCount). One model feeds it: a filter changes the
// model's rows and the view lays out again, no card is made or unmade. Only the cards that meet
// the viewport are painted.
class EntityGridView final : public QAbstractScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntityGridView)

public:
    struct Options final {
        bool isGrid = false;
        // Between the cards of the list; the grid keeps entityGridSpacing both ways.
        int listSpacing = 0;
        // Around the cards, inside the scrolled area (room for a floating button at the bottom).
        QMargins margins;
        // As high as its cards, for a page that scrolls it with more above and below; the cards
        // painted are those in the part of it the page shows.
        bool growsWithContent = false;
    };

    // Takes the delegate over; the model stays its owner's.
    EntityGridView(QAbstractItemModel* model, std::unique_ptr<EntityCardDelegate> delegate,
                   Options options, QWidget* parent = nullptr);
    ~EntityGridView() override;

    QAbstractItemModel* model() const { return _model; }
    EntityCardDelegate& delegate() const { return *_delegate; }
    bool isGrid() const { return _options.isGrid; }
    void setGrid(bool isGrid);
    // The grid's columns for a screen that counts them its own way; the window's width decides
    // (entityGridCrossAxisCount) while none is given.
    void setColumnsFor(std::function<int(const QWidget*)> columnsFor);
    // Between the grid's cells, both ways; entityGridSpacing until set.
    void setGridSpacing(int spacing);
    // The columns of the grid as laid out now; 1 for the list.
    int columns() const;
    int rowCount() const;

    // Where a record's card is, in the viewport's coordinates (it may lie outside the viewport).
    QRect cardRect(int row) const;
    // The record whose card holds the point of the viewport; -1 between and beyond the cards.
    int rowAt(QPoint point) const;
    // The records whose cards meet the viewport (the part of it shown, when it grows with its
    // content) now, in order.
    QList<int> visibleRows() const;
    // Where an action of a record's card is in the viewport; empty when the card has no such
    // action.
    QRect actionRect(int row, const QString& action) const;
    // A tap on a record's action (the empty name: on the card itself), as a click there gives.
    // False when the record or the action is not there.
    bool trigger(int row, const QString& action);
    void scrollToRow(int row);

Q_SIGNALS:
    // A record's card (empty action) or one of its actions was tapped; `globalRect` is where the
    // action is on screen, for a menu to open beside it.
    void triggered(int row, const QString& action, const QRect& globalRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Columns, cell size, row offsets and the scroll range, from the width and the model's rows.
    // A hidden view that does not size itself by its content only notes that they are due: its
    // rows are measured once it shows, at the width it has then, or when asked where they are.
    void relayout();
    void layOut();
    void layOutIfDue() const;
    QString actionAt(int row, QPoint point) const;
    void setHovered(int row);
    // The part of the viewport shown, in its coordinates.
    QRect shownPart() const;

    QPointer<QAbstractItemModel> _model;
    std::unique_ptr<EntityCardDelegate> _delegate;
    Options _options;
    std::function<int(const QWidget*)> _columnsFor;
    int _gridSpacing = entityGridSpacing;
    int _columns = 1;
    int _cellWidth = 0;
    int _cellHeight = 0;
    // The top of each list row in the scrolled area, and after them the end of the last one.
    std::vector<int> _rowTops;
    int _contentHeight = 0;
    bool _layoutDue = false;
    int _hovered = -1;
    int _pressedRow = -1;
    QString _pressedAction;
};
