/*
 * Shows the order report as a filter panel above a body that switches between a loading, an empty
 * and a list page. The controller holds the orders, filters and selection; user actions go to it,
 * and rebuild() copies its state back into the widgets. Pages of orders are asked for on opening,
 * on F5 and when the list nears its end. Period choice and exports run as detached tasks that hold
 * the controller instead of the screen.
 */
#include "features/reports/screens/order/order_report_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/export_format_picker.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/helpers/order_report_export.h"
#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/order/order_report_filter_groups.h"
#include "features/reports/widgets/order_report_item_card_widget.h"
#include "features/reports/widgets/order_report_totals_bar.h"
#include "features/reports/widgets/report_filter_panel.h"
#include "features/reports/widgets/report_selection_widgets.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Indices into the stacked body. buildBody() inserts the pages in this same order, which matters
// because QStackedWidget appends a page whose index lies beyond its current count.
enum OrderBody { ordersLoadingPage, ordersEmptyPage, ordersListPage };

QColor indigo() {
    return QColor::fromRgba(OrderReportTexts::accent);
}

}  // namespace

// The controller must not be null, for it is dereferenced to bind the member reference.
// _controller is declared before _deps, so it is bound before deps is moved from.
OrderReportScreen::OrderReportScreen(OrderReportScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("orderReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Asked once, so the result holds for the life of this screen. For a restricted viewer
    // _actions stays null, and rebuildActions() relies on that to skip its work.
    const bool restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    if (!restricted)
        _actions = new ReportExportActions(
            QStringLiteral("orderReport"), indigo(), [this] { _controller.toggleSelectionMode(); },
            [this] { chooseExport(); });
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("order_report")), true,
                                             {}, _actions, this));
    _panel = new ReportFilterPanel(
        OrderReportFilterGroups::source(_controller,
                                   [this] {
                                       runDetached(pickDateRange(),
                                                   QStringLiteral("período do relatório de pedidos"));
                                   }),
        this);
    column->addWidget(_panel);
    column->addWidget(buildBody(), 1);
    // A desktop has no pull gesture: F5 loads page 1 again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        runDetached(_controller.fetchOrders(true), QStringLiteral("relatório de pedidos"));
    });
    // Set up only after the panel and body exist, because rebuild() uses their pointers unchecked.
    // The direct call that follows shows what the controller already holds before the first page
    // is requested.
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    rebuild();
    runDetached(_controller.fetchOrders(true), QStringLiteral("relatório de pedidos"));
}

OrderReportScreen::~OrderReportScreen() = default;

QWidget* OrderReportScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->insertWidget(ordersLoadingPage,
                        ReportUi::centred(ReportUi::spinner(QStringLiteral("orderReportLoading"),
                                                            36, indigo(), _body),
                                          _body));
    _body->insertWidget(ordersEmptyPage,
                        ReportUi::emptyState(QStringLiteral("orderReport"),
                                             Messages::text(QStringLiteral("no_order_found")), _body));
    auto* content = new QWidget(_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _selectionBar = new ReportSelectionBar(
        QStringLiteral("orderReport"), indigo(), [this] { _controller.selectAllLoaded(); },
        [this] { _controller.clearSelection(); }, content);
    column->addWidget(_selectionBar);
    auto* totals = new QWidget(content);
    auto* totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(16, 10, 16, 6);
    totalsRow->setSpacing(10);
    _mesaTotals = new OrderReportTotalsCard(MaterialIcons::tableRestaurant, "orderReportMesaTotals",
                                            totals);
    _deliveryTotals = new OrderReportTotalsCard(MaterialIcons::deliveryDining,
                                                "orderReportDeliveryTotals", totals);
    totalsRow->addWidget(_mesaTotals, 1);
    totalsRow->addWidget(_deliveryTotals, 1);
    column->addWidget(totals);
    _scroll = new QScrollArea(content);
    _scroll->setObjectName(QStringLiteral("orderReportList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(_scroll);
    _cardColumn = new QVBoxLayout(canvas);
    _cardColumn->setContentsMargins(16, 6, 16, 16);
    _cardColumn->setSpacing(10);
    _moreSpinner = ReportUi::centred(
        ReportUi::spinner(QStringLiteral("orderReportLoadingMore"), 28, indigo(), canvas), canvas);
    // The spinner and the stretch stay behind the cards because syncCards() inserts at an index
    // equal to the number of cards: the first card goes to 0, and after 20 cards the spinner sits
    // at 20.
    _cardColumn->addWidget(_moreSpinner);
    _cardColumn->addStretch(1);
    _scroll->setWidget(canvas);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderReportScreen::scrolled);
    // A list shorter than its viewport cannot be scrolled and emits no value change. Checking on
    // range changes as well lets such a list ask for its next page: maximum 0 minus value 0 is
    // within the paging distance.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrolled(_scroll->verticalScrollBar()->value()); });
    column->addWidget(_scroll, 1);
    _body->insertWidget(ordersListPage, content);
    return _body;
}

void OrderReportScreen::scrolled(int value) {
    const QScrollBar* bar = _scroll->verticalScrollBar();
    // Scrolling emits many values, so a request is made only when no other load is running.
    // Without a first answer there is nothing to continue from.
    if (_controller.isLoading() || _controller.isLoadingMore() || !_controller.orders()) return;
    // With a maximum of 1500, a value of 1250 leaves 250 and does nothing, while 1300 leaves
    // exactly 200 and asks for the next page.
    if (bar->maximum() - value > pagingDistance) return;
    runDetached(_controller.fetchOrders(false), QStringLiteral("relatório de pedidos"));
}

QCoro::Task<> OrderReportScreen::pickDateRange() {
    // The controller lives for the process: nothing here needs the screen after the picker.
    OrderReportController* controller = &_controller;
    DateRangePickerOptions options;
    options.accentColor = indigo();
    options.initialDateBasis = controller->dateBasis();
    // The date basis goes to the controller through its own callback, apart from the dates, so
    // dismissing the picker does not undo a basis already set.
    options.onDateBasisChanged = [controller](DateBasis basis) { controller->setDateBasis(basis); };
    const std::optional<QPair<QDate, QDate>> chosen = co_await showCustomDateRangePicker(
        controller->dateFrom().date(), controller->dateTo().date(), std::move(options));
    if (!chosen) co_return;
    // The picker returns days, and both are passed on at midnight: 1 to 31 March hands over an end
    // of 31 March 00:00, not the close of that day.
    co_await controller->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                                      QDateTime(chosen->second, QTime(0, 0)));
}

void OrderReportScreen::chooseExport() {
    OrderReportController* controller = &_controller;
    const auto start = [controller](bool pdf) {
        // The coroutine lambda takes the controller and the format as parameters because
        // parameters are copied into the coroutine's frame. Captures would live in the lambda
        // object, which is gone at the end of this statement while the export may still be
        // suspended.
        runDetached(
            [](OrderReportController* source, bool asPdf) -> QCoro::Task<> {
                co_await (asPdf ? OrderReportExport::exportPdf(source)
                                : OrderReportExport::exportExcel(source));
            }(controller, pdf),
            QStringLiteral("exportar relatório de pedidos"));
    };
    // Both callbacks copy start, which itself holds only the controller pointer, so they stay
    // valid after this method has returned.
    runDetached(showExportFormatPicker(
                    indigo(), [start] { start(false); }, [start] { start(true); }),
                QStringLiteral("formato da exportação de pedidos"));
}

void OrderReportScreen::rebuildActions() {
    if (!_actions) return;
    const bool selecting = _controller.selectionMode();
    // The count decides the export label: 0 picked names the current filter, 3 picked gives
    // "Exportar 3 selecionado(s)".
    const qsizetype picked = _controller.selectedOrderIds().size();
    _actions->refresh(selecting,
                      selecting ? QStringLiteral("Cancelar seleção")
                                : QStringLiteral("Selecionar pedidos"),
                      _controller.isExporting(),
                      picked == 0 ? QStringLiteral("Exportar (filtro atual)")
                                  : QStringLiteral("Exportar ") + QString::number(picked) +
                                        QStringLiteral(" selecionado(s)"));
}

// Brings the cards in line with the loaded orders while reusing as many as possible. If the
// existing cards match the start of the new rows by order id, only the rest is added: cards 5, 7
// and rows 5, 7, 9 create one card. Rows 7, 9 instead break the match at the first card, so all
// cards are replaced.
void OrderReportScreen::syncCards() {
    const QList<OrderReportItem> rows = _controller.orders().value_or(QList<OrderReportItem>{});
    bool samePrefix = _cards.size() <= rows.size();
    for (qsizetype i = 0; samePrefix && i < _cards.size(); ++i)
        samePrefix = _cards[i]->row().orderId == rows[i].orderId;
    if (!samePrefix) {
        // Deletion waits for the event loop, so a card whose own tap is still being handled is not
        // destroyed under it. Until then the old cards remain in the layout, and the new ones,
        // inserted from index 0, land ahead of them.
        for (OrderReportItemCardWidget* card : std::as_const(_cards)) card->deleteLater();
        _cards.clear();
    }
    const bool selecting = _controller.selectionMode();
    for (qsizetype i = _cards.size(); i < rows.size(); ++i) {
        const OrderReportItem& row = rows[i];
        std::function<void()> onTap;
        // A row without an id cannot be picked: its tap callback stays empty and it counts as
        // unselected.
        if (row.orderId) {
            // The id is copied because row refers to a list local to this call, while the callback
            // lives on with the card.
            const qint64 id = *row.orderId;
            onTap = [this, id] { _controller.toggleOrderSelected(id); };
        }
        auto* card = new OrderReportItemCardWidget(
            row, selecting, row.orderId && _controller.isOrderSelected(*row.orderId),
            std::move(onTap), _scroll->widget());
        _cardColumn->insertWidget(int(_cards.size()), card);
        _cards.append(card);
    }
    // Reused cards also need this pass, since selection mode or the picked ids may have changed
    // while the rows did not.
    for (OrderReportItemCardWidget* card : std::as_const(_cards)) {
        const std::optional<qint64> id = card->row().orderId;
        card->setSelection(selecting, id && _controller.isOrderSelected(*id));
    }
}

void OrderReportScreen::rebuild() {
    _panel->refresh();
    rebuildActions();
    // While loading, the method returns before the cards are touched, so the previous ones wait
    // hidden behind the loading page until an answer shows whether they can be kept.
    if (_controller.isLoading()) {
        _body->setCurrentIndex(ordersLoadingPage);
        return;
    }
    if (!_controller.orders() || _controller.orders()->isEmpty()) {
        // With no rows this drops every card, so none from an earlier answer remains to be matched
        // against the next one.
        syncCards();
        _body->setCurrentIndex(ordersEmptyPage);
        return;
    }
    const bool selecting = _controller.selectionMode();
    _selectionBar->setVisible(selecting);
    const qsizetype picked = _controller.selectedOrderIds().size();
    _selectionBar->refresh(picked == 0 ? QStringLiteral("Toque nos pedidos pra selecionar")
                                       : QString::number(picked) + QStringLiteral(" selecionado(s)"),
                           picked > 0);
    // The figures come from the controller rather than from adding up cards, which exist only for
    // the pages loaded so far.
    _mesaTotals->setFigures(
        QStringLiteral("Mesa (%1)").arg(_controller.mesaCount()),
        PriceConverter::convertPrice(_controller.mesaReceivedAmount()),
        PriceConverter::convertPrice(_controller.mesaWaitingAmount()));
    _deliveryTotals->setFigures(
        QStringLiteral("Delivery (%1)").arg(_controller.deliveryCount()),
        PriceConverter::convertPrice(_controller.deliveryReceivedAmount()),
        PriceConverter::convertPrice(_controller.deliveryWaitingAmount()));
    syncCards();
    _moreSpinner->setVisible(_controller.isLoadingMore());
    _body->setCurrentIndex(ordersListPage);
}
