/*
 * Loads the order report page by page and keeps its filters, totals and picked orders. A change of
 * period, search or filter value ends in fetchOrders(true), which drops the list and asks for page
 * 1; fetchOrders(false) appends the next page. Both build their request from the current fields
 * through filters(), as the export does. A generation number decides whether an answer that
 * arrives after a wait may still touch the state.
 */
#include "features/reports/controllers/order_report_controller.h"

#include <QLocale>
#include <QTimeZone>

#include <exception>

#include "features/reports/domain/repositories/order_report_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/filter_set.h"

namespace {

// Keeps the day alone, in the moment's own time zone; the C locale keeps the digits plain whatever
// the system language.
QString reportDay(const QDateTime& moment) {
    return QLocale::c().toString(moment.date(), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// The time zone is read from createdAt before it is moved from. That holds because _dateFrom is
// declared before _dateTo in the class; members are initialised in that order, not in the order of
// this list.
OrderReportController::OrderReportController(OrderReportRepository& repository,
                                             QDateTime createdAt, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _dateFrom(QDate(2020, 1, 1), QTime(0, 0), createdAt.timeZone()),
      _dateTo(std::move(createdAt)) {}

OrderReportController::~OrderReportController() = default;

QString OrderReportController::dateFromStr() const {
    return reportDay(_dateFrom);
}

QString OrderReportController::dateToStr() const {
    return reportDay(_dateTo);
}

OrderReportFilters OrderReportController::filters() const {
    OrderReportFilters f;
    f.dateBasis = _dateBasis;
    f.from = dateFromStr();
    f.to = dateToStr();
    f.types = _types;
    f.logins = _logins;
    f.statusGroups = _statusGroups;
    f.paymentMethods = _paymentMethods;
    f.search = _searchText;
    return f;
}

QCoro::Task<> OrderReportController::fetchOrders(bool reset) {
    if (reset) {
        ++_generation;
        _currentPage = 1;
        _orders.reset();
        _isLoading = true;
    } else {
        // With 20 of 45 orders loaded the next page is asked for; at 45, or while no total is
        // known, nothing is sent.
        if (!_totalSize || !_orders || _orders->size() >= *_totalSize || _isLoadingMore) co_return;
        ++_currentPage;
        _isLoadingMore = true;
    }
    // Copied before the wait. If a next page starts at generation 3 and a reset raises it to 4,
    // the late answer is dropped and the reset's own answer clears both loading flags.
    const quint64 generation = _generation;
    const int page = _currentPage;
    notify();
    std::optional<OrderReportResponse> answer;
    try {
        answer = co_await _repository.getOrders(filters(), page);
    } catch (const std::exception& error) {
        // A page that cannot be read shows as a failed one.
        AppLogger::instance().log(LogCategory::api,
                                  QStringLiteral("Relatório de pedidos: página ilegível"),
                                  QString::fromUtf8(error.what()), LogLevel::error);
    }
    // A reset started meanwhile owns the list and the flags now.
    if (generation != _generation) co_return;
    // The totals are replaced, not added up, and one missing from the answer counts as 0.
    if (answer) {
        _totalSize = answer->totalSize;
        _mesaCount = answer->mesaCount.value_or(0);
        _mesaReceivedAmount = answer->mesaReceivedAmount.value_or(0);
        _mesaWaitingAmount = answer->mesaWaitingAmount.value_or(0);
        _deliveryCount = answer->deliveryCount.value_or(0);
        _deliveryReceivedAmount = answer->deliveryReceivedAmount.value_or(0);
        _deliveryWaitingAmount = answer->deliveryWaitingAmount.value_or(0);
        const QList<OrderReportItem> rows = answer->orders.value_or(QList<OrderReportItem>{});
        if (reset || !_orders)
            _orders = rows;
        else
            _orders->append(rows);
    } else if (reset) {
        // An empty list, not an unset one, marks a reset that has ended without rows.
        _orders = QList<OrderReportItem>{};
    } else {
        // The failed page is asked for again on the next scroll, not skipped.
        --_currentPage;
    }
    _isLoading = false;
    _isLoadingMore = false;
    notify();
}

QCoro::Task<> OrderReportController::setDateRange(QDateTime from, QDateTime to) {
    _dateFrom = std::move(from);
    _dateTo = std::move(to);
    co_await fetchOrders(true);
}

QCoro::Task<> OrderReportController::setSearchText(std::optional<QString> text) {
    // Only a text of length zero becomes "no search"; spaces are kept.
    if (text && text->isEmpty()) text.reset();
    _searchText = std::move(text);
    co_await fetchOrders(true);
}

void OrderReportController::toggled(QStringList& set, const QString& value) {
    if (FilterSet::toggle(set, value))
        runDetached(fetchOrders(true), QStringLiteral("relatório de pedidos"));
}

void OrderReportController::toggleType(const QString& value) {
    // The origins only narrow delivery orders: with deliveries gone they start over.
    if (_types.contains(value) && value == QLatin1String("delivery") && _types.size() > 1)
        _logins = allLogins;
    toggled(_types, value);
}

void OrderReportController::toggleLogin(const QString& value) {
    toggled(_logins, value);
}

void OrderReportController::toggleStatusGroup(const QString& value) {
    toggled(_statusGroups, value);
}

void OrderReportController::togglePaymentMethod(const QString& value) {
    toggled(_paymentMethods, value);
}

void OrderReportController::toggleSelectionMode() {
    _selectionMode = !_selectionMode;
    if (!_selectionMode) _selectedOrderIds.clear();
    notify();
}

void OrderReportController::toggleOrderSelected(qint64 orderId) {
    // removeOne() reports whether the id was there, so one call both tests and unpicks; a new pick
    // goes to the end.
    if (!_selectedOrderIds.removeOne(orderId)) _selectedOrderIds.append(orderId);
    notify();
}

// Covers the loaded pages only and skips rows without an id. With 7 picked and rows 5, 7 and 9
// loaded, the picks become 7, 5, 9.
void OrderReportController::selectAllLoaded() {
    if (_orders)
        for (const OrderReportItem& row : *_orders)
            if (row.orderId && !_selectedOrderIds.contains(*row.orderId))
                _selectedOrderIds.append(*row.orderId);
    notify();
}

void OrderReportController::clearSelection() {
    _selectedOrderIds.clear();
    notify();
}

QCoro::Task<QList<OrderExportRow>> OrderReportController::fetchExportRows() {
    _isExporting = true;
    notify();
    QList<OrderExportRow> rows;
    try {
        rows = co_await _repository.getExportRows(filters(), _selectedOrderIds);
    } catch (const std::exception& error) {
        AppLogger::instance().log(LogCategory::api,
                                  QStringLiteral("Relatório de pedidos: exportação ilegível"),
                                  QString::fromUtf8(error.what()), LogLevel::error);
    }
    // Reached after a failed read too, so the exporting flag does not stay on.
    _isExporting = false;
    notify();
    co_return rows;
}
