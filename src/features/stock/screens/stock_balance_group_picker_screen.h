#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/helpers/stock_group_selection.h"
#include "features/stock/screens/stock_balance_screen_deps.h"

class CustomAppBarWidget;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class StockGroupRow;

// The groups a stock count covers, ticked in a list with a search and "Selecionar todos". Opened
// directly with the ids chosen so far; confirming closes it with the new choice (a list of ids,
// empty for every group), leaving it otherwise answers nothing.
class StockBalanceGroupPickerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceGroupPickerScreen)

public:
    StockBalanceGroupPickerScreen(StockBalanceScreenDeps deps, QList<qint64> chosen,
                                  QWidget* parent = nullptr);
    ~StockBalanceGroupPickerScreen() override;

    const StockGroupSelection& selection() const { return _selection; }
    bool isLoading() const { return _loading; }
    bool isSearching() const { return _searching; }
    QLineEdit* searchField() const { return _search; }
    QToolButton* searchButton() const { return _searchButton; }
    QToolButton* confirmButton() const { return _confirm; }
    // The "Selecionar todos" row, then one row per group shown, in order.
    StockGroupRow* allRow() const { return _allRow; }
    const QList<StockGroupRow*>& rows() const { return _rows; }
    QLabel* failureLabel() const { return _failure; }
    QLabel* emptyLabel() const { return _empty; }
    QWidget* infoBox() const { return _info; }

    void setSearching(bool searching);
    void confirm();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> loadFlow(QPointer<StockBalanceGroupPickerScreen> screen);
    QWidget* buildBarActions();
    QWidget* buildList();
    void placeSearch();
    void rebuildRows();
    void refreshTicks();

    StockBalanceScreenDeps _deps;
    StockGroupSelection _selection;
    bool _loading = true;
    bool _failed = false;
    bool _searching = false;
    CustomAppBarWidget* _bar = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchButton = nullptr;
    QToolButton* _confirm = nullptr;
    QStackedLayout* _pages = nullptr;
    QLabel* _failure = nullptr;
    QWidget* _info = nullptr;
    StockGroupRow* _allRow = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    QList<StockGroupRow*> _rows;
    QLabel* _empty = nullptr;
};
