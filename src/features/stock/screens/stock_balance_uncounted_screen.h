#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/stock_balance_models.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/widgets/stock_line_delegate.h"

class CustomButtonWidget;
class EntityGridView;
class QLabel;
class QPushButton;
class StockBalanceController;

// The products of the counted groups that hold stock but were not counted, with the stock the
// system has of each: "Zerar todos" counts them all as 0 after asking, "PULAR" and the back arrow
// go on without them, and "Continuar" is there once they were zeroed. It always closes without a
// result.
class StockBalanceUncountedScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceUncountedScreen)

public:
    StockBalanceUncountedScreen(StockBalanceScreenDeps deps, QList<StockBalanceItemResult> lines,
                                StockGroupNames groupNames, StockGroupNames subgroupNames,
                                StockProductsById products, QWidget* parent = nullptr);
    ~StockBalanceUncountedScreen() override;

    const QList<StockBalanceItemResult>& lines() const { return _lines; }
    bool isZeroed() const { return _zeroed; }
    const StockLineRows& rows() const { return *_rows; }
    QLabel* bannerText() const { return _bannerText; }
    QLabel* groupsText() const { return _groupsText; }
    QPushButton* zeroAllButton() const { return _zeroAll; }
    QPushButton* skipButton() const { return _skip; }
    QLabel* emptyText() const { return _empty; }
    CustomButtonWidget* continueButton() const { return _continue; }

    void zeroAll();
    void leave();

private:
    static QCoro::Task<> zeroFlow(QPointer<StockBalanceUncountedScreen> screen);
    QWidget* buildBanner(QWidget* parent);
    QWidget* buildListHeader(QWidget* parent);
    void rebuild();

    StockBalanceController& _balances;
    QList<StockBalanceItemResult> _lines;
    StockGroupNames _groupNames;
    StockGroupNames _subgroupNames;
    StockProductsById _products;
    bool _zeroed = false;
    bool _asking = false;
    QPushButton* _skip = nullptr;
    QLabel* _bannerText = nullptr;
    QLabel* _groupsText = nullptr;
    QPushButton* _zeroAll = nullptr;
    StockLineRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    QLabel* _empty = nullptr;
    CustomButtonWidget* _continue = nullptr;
};
