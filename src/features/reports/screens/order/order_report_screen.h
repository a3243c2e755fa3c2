#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class OrderReportController;
class OrderReportItemCardWidget;
class OrderReportTotalsCard;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ReportExportActions;
class ReportFilterPanel;
class ReportSelectionBar;

// What the order report reads besides its controller, built in the reports' routes.
struct OrderReportScreenDeps final {
    OrderReportController* controller = nullptr;
    // An employee without the report module: no selection and no export.
    std::function<bool()> restrictedViewer;
};

// The orders of a period by type, origin, status and payment, with the server's totals; picked
// and exported to a PDF or a spreadsheet. A tap on an order only picks it, in selection mode.
class OrderReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportScreen)

public:
    // A further page is asked for when the list is scrolled this near its end.
    static constexpr int pagingDistance = 200;

    explicit OrderReportScreen(OrderReportScreenDeps deps, QWidget* parent = nullptr);
    ~OrderReportScreen() override;

    ReportFilterPanel* filterPanel() const { return _panel; }
    QList<OrderReportItemCardWidget*> cards() const { return _cards; }
    QScrollArea* list() const { return _scroll; }

private:
    QWidget* buildBody();
    QCoro::Task<> pickDateRange();
    void chooseExport();
    void rebuild();
    void rebuildActions();
    void syncCards();
    void scrolled(int value);

    OrderReportController& _controller;
    OrderReportScreenDeps _deps;
    ReportFilterPanel* _panel = nullptr;
    ReportExportActions* _actions = nullptr;
    QStackedWidget* _body = nullptr;
    ReportSelectionBar* _selectionBar = nullptr;
    OrderReportTotalsCard* _mesaTotals = nullptr;
    OrderReportTotalsCard* _deliveryTotals = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _cardColumn = nullptr;
    QWidget* _moreSpinner = nullptr;
    QList<OrderReportItemCardWidget*> _cards;
};
