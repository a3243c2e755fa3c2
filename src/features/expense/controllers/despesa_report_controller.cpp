/*
 * Holds the filters of the expense report and turns each change of them into a fresh load of page
 * 1. Setters change the state first and then start fetchDespesas, which takes a snapshot through
 * filters(), asks the repository for a page and stores rows and totals. Several fetches can be
 * suspended at once, so a generation number decides whose answer may be stored. The picked uids
 * are kept apart from the rows and come into play only when fetchExportRows narrows an export.
 */
#include "features/expense/controllers/despesa_report_controller.h"

#include <QLocale>
#include <QTimeZone>

#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/filter_set.h"

namespace {

// The day is the one in the moment's own time zone. The C locale keeps the digits plain whatever
// language the application runs in.
QString reportDay(const QDateTime& moment) {
    return QLocale::c().toString(moment.date(), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Members are initialised in the order the class declares them, so _dateFrom reads the time zone
// of createdAt before _dateTo moves it away. Swapping the two declarations would read a moved-from
// value.
DespesaReportController::DespesaReportController(DespesaReportRepository& repository,
                                                 CaixaReportRepository& caixaReports,
                                                 QDateTime createdAt, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _caixaReports(caixaReports),
      _dateFrom(QDate(2020, 1, 1), QTime(0, 0), createdAt.timeZone()),
      _dateTo(std::move(createdAt)) {}

DespesaReportController::~DespesaReportController() = default;

QString DespesaReportController::dateFromStr() const {
    return reportDay(_dateFrom);
}

QString DespesaReportController::dateToStr() const {
    return reportDay(_dateTo);
}

// In session mode the two dates stay empty, and the query built from these filters leaves out the
// date basis as well.
DespesaReportFilters DespesaReportController::filters() const {
    DespesaReportFilters f;
    f.sessionIds = _selectedSessionIds;
    f.dateBasis = _dateBasis;
    if (!isSessionMode()) {
        f.from = dateFromStr();
        f.to = dateToStr();
    }
    f.tipos = _tipos;
    f.search = _searchText;
    return f;
}

// For the void methods, which have no task to hand back to their caller.
void DespesaReportController::reloadDetached() {
    runDetached(fetchDespesas(true), QStringLiteral("relatório de despesas"));
}

// Works in three steps: claim the state and notify, await the page, then store it if no reset came
// in between. A reset always goes ahead, even over a running fetch, while a next page gives way to
// one already loading.
QCoro::Task<> DespesaReportController::fetchDespesas(bool reset) {
    if (reset) {
        ++_generation;
        _page = 1;
        _items.reset();
        _isLoading = true;
    } else {
        // With 45 rows in total and pages of 20, 40 loaded rows still ask for page 3, and 45 stop
        // here. During a reset _items is empty, so no next page can start before page 1 has
        // arrived.
        if (!_totalSize || !_items || _items->size() >= *_totalSize || _isLoadingMore) co_return;
        ++_page;
        _isLoadingMore = true;
    }
    // Copied into the coroutine's frame, because _generation may have moved on by the time the
    // answer comes.
    const quint64 generation = _generation;
    const int page = _page;
    notify();
    const std::optional<DespesaReportResponse> answer =
        co_await _repository.getDespesas(filters(), page);
    // A reset started meanwhile owns the list and the flags now: the rows and totals shown are
    // always those of the filters shown.
    if (generation != _generation) co_return;
    if (answer) {
        _totalSize = answer->totalSize;
        _totalDespesas = answer->totalDespesas.value_or(0);
        _totalInformativo = answer->totalInformativo.value_or(0);
        const QList<DespesaItem> rows = answer->items.value_or(QList<DespesaItem>{});
        if (reset || !_items)
            _items = rows;
        else
            _items->append(rows);
    } else if (reset) {
        // An empty list, not none: none is what items() gives while a reset is still loading.
        _items = QList<DespesaItem>{};
    } else {
        // The failed page is asked for again on the next scroll: skipping it would leave its
        // rows out of the list for good.
        --_page;
    }
    // Both flags are cleared whichever kind of fetch this was. A next page overtaken by a reset
    // returns early and leaves _isLoadingMore set, so the reset has to clear it.
    _isLoading = false;
    _isLoadingMore = false;
    notify();
}

QCoro::Task<> DespesaReportController::setDateRange(QDateTime from, QDateTime to) {
    _dateFrom = std::move(from);
    _dateTo = std::move(to);
    // Without this the report would stay in session mode and filters() would leave the new dates
    // out.
    _selectedSessionIds.clear();
    _selectedSessions.clear();
    co_await fetchDespesas(true);
}

QCoro::Task<> DespesaReportController::setSearchText(std::optional<QString> text) {
    // Keeps a single form for "no search", so an empty text never sits in _searchText.
    if (text && text->isEmpty()) text.reset();
    _searchText = std::move(text);
    co_await fetchDespesas(true);
}

void DespesaReportController::toggleTipo(const QString& kind) {
    // Reloads only when the toggle reports that it changed the list.
    if (FilterSet::toggle(_tipos, kind)) reloadDetached();
}

void DespesaReportController::toggleCaixaSession(const CaixaSessionModel& session) {
    if (!session.id) return;
    const qint64 id = *session.id;
    // removeOne tells whether the id was chosen, which makes one call both the test and the
    // removal. The ids and the session models must change together, since session mode and the
    // query look at the ids alone.
    if (_selectedSessionIds.removeOne(id)) {
        _selectedSessions.removeIf(
            [id](const CaixaSessionModel& chosen) { return chosen.id == id; });
    } else {
        _selectedSessionIds.append(id);
        _selectedSessions.append(session);
    }
    reloadDetached();
}

void DespesaReportController::clearCaixaSessions() {
    _selectedSessionIds.clear();
    _selectedSessions.clear();
    reloadDetached();
}

QCoro::Task<> DespesaReportController::loadSessoes() {
    notify();
    _sessoes = co_await _caixaReports.getSessoes();
    notify();
}

void DespesaReportController::toggleSelectionMode() {
    _selectionMode = !_selectionMode;
    // Picks left behind would go on narrowing the exports after the mode is off.
    if (!_selectionMode) _selectedUids.clear();
    notify();
}

void DespesaReportController::toggleUidSelected(const QString& uid) {
    if (!_selectedUids.remove(uid)) _selectedUids.insert(uid);
    notify();
}

// Adds to the picks already made and covers only the pages loaded so far; rows without a uid are
// passed over.
void DespesaReportController::selectAllLoaded() {
    if (_items)
        for (const DespesaItem& row : *_items)
            if (row.uid) _selectedUids.insert(*row.uid);
    notify();
}

void DespesaReportController::clearSelection() {
    _selectedUids.clear();
    notify();
}

// The picks are matched against the export's rows, not the loaded pages, so a picked uid that the
// current filter no longer returns is left out. They are read after the answer has come, so a pick
// changed meanwhile counts.
QCoro::Task<QList<DespesaItem>> DespesaReportController::fetchExportRows() {
    _isExporting = true;
    notify();
    QList<DespesaItem> rows = co_await _repository.getDespesasExport(filters());
    _isExporting = false;
    notify();
    if (_selectedUids.isEmpty()) co_return rows;
    QList<DespesaItem> picked;
    for (DespesaItem& row : rows)
        if (row.uid && _selectedUids.contains(*row.uid)) picked.append(std::move(row));
    co_return picked;
}
