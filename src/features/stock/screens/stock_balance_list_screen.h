#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/widgets/stock_balance_card_delegate.h"

class EntityGridView;
class QPushButton;
class QToolButton;
class StockBalanceController;
class StockBalanceFilterPanel;
class StockFilterDrawer;
class StockListBody;
class StockPeriodPills;

// The saved stock counts by period and state, 25 at a time: the filters in a panel at the right
// of a window wider than 760, in a drawer on a narrower one. A card opens the count's summary and
// the "+" a new count; the list loads again when either comes back with news.
class StockBalanceListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceListScreen)

public:
    explicit StockBalanceListScreen(StockBalanceScreenDeps deps, QWidget* parent = nullptr);
    ~StockBalanceListScreen() override;

    bool isWide() const;
    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();
    const StockBalanceRows& rows() const { return *_rows; }
    StockListBody* body() const { return _body; }
    // The panel at the right (wide) or in the drawer (narrow).
    StockBalanceFilterPanel* panel() const { return _panel; }
    StockPeriodPills* topPills() const { return _topPills; }
    QToolButton* filtersButton() const;
    QWidget* addButton() const { return _add; }

    void newBalance();
    void openBalance(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> newFlow(QPointer<StockBalanceListScreen> screen);
    static QCoro::Task<> openFlow(QPointer<StockBalanceListScreen> screen, qint64 id);
    static QCoro::Task<> pickDateFlow(QPointer<StockBalanceListScreen> screen, bool start);
    void applyFilters();
    void reload();
    void placeLayout();
    void rebuild();

    StockBalanceScreenDeps _deps;
    StockBalanceController& _balances;
    StockPeriodPills* _topPills = nullptr;
    StockBalanceFilterPanel* _panel = nullptr;
    StockFilterDrawer* _drawer = nullptr;
    StockBalanceRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    StockListBody* _body = nullptr;
    QPushButton* _add = nullptr;
};
