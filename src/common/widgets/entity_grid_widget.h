#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "util/entity_grid.h"

// The records of a list screen as cards: one under the other, or in a grid whose columns follow
// the window's width (entityGridCrossAxisCount) and change with it. It knows no record: the
// screen makes the cards for the form shown (EntityCardWidget or its own tiles) and makes the
// control anew when the form or the records change.
class EntityGridWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntityGridWidget)

public:
    struct Options final {
        bool isGrid = false;
        // Between the cards of the list; the grid keeps entityGridSpacing both ways.
        int listSpacing = 0;
        // A grid cell's width over its height; none leaves each card its own height, at the top
        // of its cell.
        std::optional<double> cellAspectRatio = entityGridCellAspectRatio;
    };

    // The narrowest cell the grid works a cell's height out from.
    static constexpr int minimumCellWidth = 120;

    // Takes the cards over.
    EntityGridWidget(QList<QWidget*> cards, Options options, QWidget* parent = nullptr);
    ~EntityGridWidget() override;

    bool isGrid() const { return _options.isGrid; }
    // The columns of the grid as laid out now; 1 for the list.
    int columns() const { return _columns; }
    const QList<QWidget*>& cards() const { return _cards; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the cards out again when the window asks for another number of columns.
    void placeCards();
    void sizeCells();

    QList<QWidget*> _cards;
    Options _options;
    int _columns = 1;
};
