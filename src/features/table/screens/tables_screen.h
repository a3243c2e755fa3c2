#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "features/table/screens/tables_screen_deps.h"
#include "features/table/widgets/floating_calculator.h"

class CustomAppBarWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TableItemWidget;

// The tables floor: the status chips with their counts, the grid of tiles and, while the tables
// settings ask for it, the floating calculator; or the page that says the floor is not in use.
// It holds nothing of its own: every notification of the floor redraws it from the controller,
// keeping the tiles of the tables that are still shown.
class TablesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablesScreen)

public:
    // embedded: the dashboard's "tables" slot, without a back arrow.
    TablesScreen(TablesScreenDeps deps, bool embedded, QWidget* parent = nullptr);
    ~TablesScreen() override;

    bool embedded() const { return _embedded; }
    bool showsEmptyState() const;
    int columnCount() const { return _columns; }
    // The tiles in the grid's order.
    QList<TableItemWidget*> tiles() const { return _order; }
    TableItemWidget* tileFor(qint64 tableId) const { return _tiles.value(tableId); }
    // The texts of the chips shown, in their order.
    QStringList chipTexts() const;
    FloatingCalculator* calculator() const { return _calculator; }
    // Draws the floor from the controller now instead of at the next turn of the event loop.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildView();
    QWidget* buildEmptyState();
    QWidget* buildFilterBar();
    void updateChips();
    void updateGrid();
    void layoutTiles();
    void updateCalculator();
    void honourPendingSummary();
    TableItemWidget* makeTile();

    TablesScreenDeps _deps;
    bool _embedded = false;
    CustomAppBarWidget* _bar = nullptr;
    QPushButton* _walkIn = nullptr;
    QStackedWidget* _pages = nullptr;
    QWidget* _view = nullptr;
    QWidget* _body = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _grid = nullptr;
    QList<QPushButton*> _chips;
    QHash<qint64, TableItemWidget*> _tiles;
    QList<TableItemWidget*> _order;
    int _columns = 3;
    QPointer<FloatingCalculator> _calculator;
};
