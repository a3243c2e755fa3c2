#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/stock/helpers/stock_item_look.h"
#include "features/stock/screens/stock_screen_deps.h"
#include "features/stock/widgets/stock_item_card_delegate.h"

class EntityGridView;
class ListGridToggle;
class ListPictureSource;
class StockListBody;
class StockSearchField;
class QToolButton;

// The stock levels: every food, add-on and variation option with its count and level badge, by
// item-type tab and search, as a list or a grid, loaded 25 at a time as the list is scrolled.
// From here the user opens the manual entries, the stock entry, the stock counts and the
// movement history.
class StockScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockScreen)

public:
    // The tabs, in order: their value and label.
    static const QList<StockChoice>& tabs();

    explicit StockScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~StockScreen() override;

    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);
    const StockItemRows& rows() const { return *_rows; }
    StockListBody* body() const { return _body; }
    StockSearchField* search() const { return _search; }
    QPushButton* tab(const QString& value) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildActions();
    QWidget* buildTabs();
    void rebuild();
    // Opens a view and reloads the levels when the user comes back from it.
    void openAndReload(std::function<QCoro::Task<QVariant>()> open);

    StockScreenDeps _deps;
    StockController& _stock;
    bool _isGrid = false;
    ListGridToggle* _toggle = nullptr;
    StockSearchField* _search = nullptr;
    QList<QPushButton*> _tabs;
    ListPictureSource* _pictures = nullptr;
    StockItemRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    StockListBody* _body = nullptr;
};
