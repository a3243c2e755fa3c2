/*
 * Loads the fiscal report for a period, type and filters, and narrows the loaded rows by a search
 * text without asking the service again. Changes to the period, type or filters go through
 * _reload, which replaces the rows, rebuilds the search over them and ends in refilter.
 * setSearchText calls refilter alone.
 */
#include "features/fiscal/controllers/fiscal_report_controller.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"

FiscalReportController::FiscalReportController(FiscalReportServiceInterface& service,
                                               FiscalReportOptions options, QObject* parent)
    : Controller(parent), _service(service), _options(options) {}

FiscalReportController::~FiscalReportController() = default;

int FiscalReportController::activeFilterCount() const {
    return (_filters.status ? 1 : 0) + (_filters.caixaSessionId ? 1 : 0) +
           (_filters.arquivada ? 1 : 0);
}

QCoro::Task<> FiscalReportController::setDateRange(QDateTime start, QDateTime end) {
    _start = std::move(start);
    _end = std::move(end);
    co_await _reload();
}

QCoro::Task<> FiscalReportController::setTipo(QString tipo) {
    _tipo = std::move(tipo);
    co_await _reload();
}

QCoro::Task<> FiscalReportController::setFilters(FiscalReportFilters filters) {
    _filters = std::move(filters);
    co_await _reload();
}

void FiscalReportController::setSearchText(std::optional<QString> text) {
    _searchText = std::move(text);
    refilter();
    notify();
}

void FiscalReportController::refilter() {
    // The result holds positions in _items, so it must be computed again whenever the rows or the
    // text change. The summary is taken from the same positions, which keeps the totals in step
    // with the rows shown.
    _shown = _items ? _search.search(_searchText) : QList<int>();
    _shownSummary = _search.summarise(_shown);
}

QCoro::Task<bool> FiscalReportController::reemitir(qint64 orderId) {
    const bool accepted = co_await _service.reemitir(orderId);
    if (!accepted) co_return false;
    // The caller gets its true only after this wait and the reload; a refused request answers at
    // once and leaves the list alone.
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.reloadAfterReissueMs));
    co_await _reload();
    co_return true;
}

QCoro::Task<> FiscalReportController::_reload() {
    if (!_start || !_end) co_return;
    const quint64 number = ++_loadNumber;
    _loading = true;
    notify();
    std::optional<FiscalReportList> answer =
        co_await _service.getList(_start->date(), _end->date(), _tipo, _filters);
    if (number != _loadNumber) co_return;
    if (answer) {
        _items = std::move(answer->items);
        _resumo = answer->resumo;
    } else {
        // A failed load clears the previous rows and totals, so figures from another period or
        // filter do not stay on display.
        _items.reset();
        _resumo = {};
    }
    // The search must be rebuilt before refilter runs, or its positions would refer to the old
    // rows.
    _search = _items ? FiscalReportSearch(*_items) : FiscalReportSearch();
    refilter();
    _loading = false;
    notify();
}
