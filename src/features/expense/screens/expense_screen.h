#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class CircularProgressWidget;
class DateRangePicker;
class DespesaItemListModel;
class DespesaReportController;
class DespesaTotalsCard;
class EntityGridView;
class ExpenseFilterPanel;
class QStackedWidget;
class ReportSelectionBar;
class QToolButton;

// What the expense report reads, built in the expense feature's routes.
struct ExpenseScreenDeps final {
    DespesaReportController* controller = nullptr;
    // The reports' period picker; without one the period stays as it is.
    DateRangePicker* periodPicker = nullptr;
};

// Where the money went: the discounts, free deliveries, coupons, withdrawals and cancelled sales
// of a period or of chosen cash-register sessions, with the back end's totals, 20 rows at a
// time as the list scrolls; picked and exported, the picked rows or the whole filter, to a PDF or
// a spreadsheet. It keeps nothing of the report itself: the controller keeps the filters and the
// rows across visits, and each visit loads page 1 again.
class ExpenseScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpenseScreen)

public:
    // A further page is asked for when the list is scrolled this near its end.
    static constexpr int pagingDistance = 200;

    explicit ExpenseScreen(ExpenseScreenDeps deps, QWidget* parent = nullptr);
    ~ExpenseScreen() override;

    ExpenseFilterPanel* filterPanel() const { return _panel; }
    EntityGridView* list() const { return _list; }
    DespesaItemListModel* listModel() const { return _model; }

    QCoro::Task<> pickDateRange();
    // Reads the sessions the first time, then opens the cash register's picker over them.
    QCoro::Task<> pickCaixaSessions();

private:
    QWidget* buildActions();
    QWidget* buildBody();
    void chooseExport();
    void rebuild();
    void rebuildActions();
    void scrolled();

    DespesaReportController& _controller;
    ExpenseScreenDeps _deps;
    ExpenseFilterPanel* _panel = nullptr;
    QToolButton* _selectButton = nullptr;
    QToolButton* _exportButton = nullptr;
    CircularProgressWidget* _exportSpinner = nullptr;
    QStackedWidget* _body = nullptr;
    ReportSelectionBar* _selectionBar = nullptr;
    QWidget* _totals = nullptr;
    DespesaTotalsCard* _totalDespesas = nullptr;
    DespesaTotalsCard* _totalInformativo = nullptr;
    DespesaItemListModel* _model = nullptr;
    EntityGridView* _list = nullptr;
    QWidget* _moreSpinner = nullptr;
};
