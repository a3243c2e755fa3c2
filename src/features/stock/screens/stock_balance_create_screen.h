#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/widgets/stock_line_delegate.h"

class CustomAppBarWidget;
class EntityGridView;
class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class StockBalanceController;
class StockBalanceProductForm;
class StockListBody;

// Where a stock count is typed: the groups it covers, the products counted so far and the form
// a product is found and counted in, beside the list from 760 wide, under it below that. Opened
// with the id of a pending count, it edits that count. Leaving a count with products asks
// whether to save it as pending or to discard it.
class StockBalanceCreateScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceCreateScreen)

public:
    static constexpr int sideBySideFrom = 760;
    static constexpr int formWidth = 380;

    StockBalanceCreateScreen(StockBalanceScreenDeps deps, std::optional<qint64> id,
                             QWidget* parent = nullptr);
    ~StockBalanceCreateScreen() override;

    bool isSideBySide() const;
    bool isLoading() const { return _loading; }
    CustomAppBarWidget* appBar() const { return _bar; }
    QLabel* groupsLabel() const { return _groupsLabel; }
    QPushButton* changeGroupsButton() const { return _changeGroups; }
    const StockLineRows& countedRows() const { return *_countedRows; }
    EntityGridView* countedList() const { return _countedView; }
    StockListBody* countedBody() const { return _countedBody; }
    StockBalanceProductForm* form() const { return _form; }
    const StockCategoryNames& names() const { return _names; }

    // The back arrow's, Escape's and the mouse's back button's way out.
    void requestLeave();
    void changeGroups();
    void goToSummary();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> namesFlow(QPointer<StockBalanceCreateScreen> screen);
    static QCoro::Task<> editFlow(QPointer<StockBalanceCreateScreen> screen, qint64 id);
    static QCoro::Task<> leaveFlow(QPointer<StockBalanceCreateScreen> screen);
    static QCoro::Task<> groupsFlow(QPointer<StockBalanceCreateScreen> screen);
    static QCoro::Task<> summaryFlow(QPointer<StockBalanceCreateScreen> screen);
    QWidget* buildHeader();
    QWidget* buildCountedList();
    void placeLayout();
    void rebuild();
    void close();

    StockBalanceScreenDeps _deps;
    StockBalanceController& _balances;
    StockCategoryNames _names;
    StockProductsById _products;
    bool _loading = false;
    bool _leaving = false;
    CustomAppBarWidget* _bar = nullptr;
    QStackedLayout* _pages = nullptr;
    QBoxLayout* _split = nullptr;
    QFrame* _lineBetween = nullptr;
    QFrame* _lineAbove = nullptr;
    QScrollArea* _formScroll = nullptr;
    QLabel* _groupsLabel = nullptr;
    QPushButton* _changeGroups = nullptr;
    StockLineRows* _countedRows = nullptr;
    EntityGridView* _countedView = nullptr;
    StockListBody* _countedBody = nullptr;
    StockBalanceProductForm* _form = nullptr;
};
