/*
 * Holds the filters of a period report and loads its rows page by page from the repository.
 * Setters that change a filter go through reload, which starts a detached fetch of page 1, while
 * further pages are appended to the rows already held. Fetches suspend, so a generation number
 * decides whether an answer still belongs to the current filters. Ticked ids are kept apart from
 * the loaded rows and narrow only the export. Views learn of each change through notify.
 */
#include "features/caixa/controllers/caixa_report_controller.h"

#include <QLocale>
#include <QTimeZone>

#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/filter_set.h"

namespace {

// These lists are the starting filters, and toggleTipo also uses two of them to restore a
// dependent filter.
const QStringList allTipos{"mesa", "delivery", "pdv", "retirada", "suprimento", "sangria"};
const QStringList allLogin{"guest", "logged", "app"};
const QStringList allRetiradaTipo{"comer", "levar"};
const QStringList allPaymentMethods{"dinheiro", "pix", "credito", "debito", "crediario"};

// The C locale keeps the digits and layout the same whatever the user's language. The time of day
// is dropped, so both ends of the period are sent as days, such as "2020-01-01".
QString reportDay(const QDateTime& moment) {
    return QLocale::c().toString(moment.date(), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// _dateFrom reads the time zone of createdAt before _dateTo moves from it. Members are initialised
// in declaration order, so swapping these two in the class would read a moved-from value.
CaixaReportController::CaixaReportController(CaixaReportRepository& repository, QDateTime createdAt,
                                             QObject* parent)
    : Controller(parent),
      _repository(repository),
      _dateFrom(QDate(2020, 1, 1), QTime(0, 0), createdAt.timeZone()),
      _dateTo(std::move(createdAt)),
      _tipos(allTipos),
      _login(allLogin),
      _retiradaTipo(allRetiradaTipo),
      _paymentMethods(allPaymentMethods) {}

CaixaReportController::~CaixaReportController() = default;

QString CaixaReportController::dateFromStr() const {
    return reportDay(_dateFrom);
}

QString CaixaReportController::dateToStr() const {
    return reportDay(_dateTo);
}

CaixaReportFilters CaixaReportController::filters() const {
    CaixaReportFilters f;
    f.sessionIds = _selectedSessionIds;
    f.from = dateFromStr();
    f.to = dateToStr();
    f.tipos = _tipos;
    f.login = _login;
    f.retiradaTipo = _retiradaTipo;
    f.paymentMethods = _paymentMethods;
    f.search = _searchText;
    return f;
}

QCoro::Task<> CaixaReportController::fetchTransacoes(bool reset) {
    if (reset) {
        // Any fetch still under way now carries an older generation, and its answer will be
        // dropped.
        ++_generation;
        _page = 1;
        _transacoes.reset();
        _isLoading = true;
    } else {
        // With 25 rows held and a total of 60 the next page is fetched; with 60 of 60, or while
        // the total or the rows are unknown, nothing happens.
        if (!_totalLinhas || !_transacoes || _transacoes->size() >= *_totalLinhas || _isLoadingMore)
            co_return;
        ++_page;
        _isLoadingMore = true;
    }
    // Copied before the suspension, because a reset during the wait changes both members.
    const quint64 generation = _generation;
    const int page = _page;
    notify();
    std::optional<CaixaReportResponse> answer;
    try {
        answer = co_await _repository.getTransacoesPeriodo(filters(), page);
    } catch (const std::exception& error) {
        // A page that cannot be read shows as a failed one.
        AppLogger::instance().log(LogCategory::api,
                                  QStringLiteral("Relatório de caixa: página ilegível"),
                                  QString::fromUtf8(error.what()), LogLevel::error);
    }
    // The loading flags are left alone here, as the newer fetch that replaced this one clears them
    // both.
    if (generation != _generation) co_return;
    if (answer) {
        // Each answer replaces the totals; they are not added up across pages.
        _totalLinhas = answer->totalSize;
        _somaVendas = answer->totalVendas.value_or(0);
        _somaEntradas = answer->totalEntradas.value_or(0);
        _somaSaidas = answer->totalSaidas.value_or(0);
        const QList<CaixaTransacaoModel> rows =
            answer->transacoes.value_or(QList<CaixaTransacaoModel>{});
        if (reset || !_transacoes) {
            _transacoes = rows;
        } else {
            _transacoes->append(rows);
        }
    } else if (reset) {
        // An empty list tells a failed first page apart from one still loading, which has no list
        // at all.
        _transacoes = QList<CaixaTransacaoModel>{};
    } else {
        // The failed page is asked for again on the next scroll, not skipped.
        --_page;
    }
    _isLoading = false;
    _isLoadingMore = false;
    notify();
}

// A repository error is not caught here: it reaches the awaiting caller and the previous list
// stays.
QCoro::Task<> CaixaReportController::loadSessoes() {
    notify();
    _sessoes = co_await _repository.getSessoes();
    notify();
}

QCoro::Task<QList<CaixaTransacaoModel>> CaixaReportController::fetchExportRows() {
    _isExporting = true;
    notify();
    QList<CaixaTransacaoModel> rows;
    try {
        rows = co_await _repository.getTransacoesPeriodoExport(filters());
    } catch (...) {
        // Cleared before rethrowing, or the report would go on showing an export in progress.
        _isExporting = false;
        notify();
        throw;
    }
    _isExporting = false;
    notify();
    // Ticks are read after the fetch and applied to the matching rows only. With ids 2 and 9
    // ticked and rows 1, 2 and 3 returned, just row 2 is exported; rows without an id are left
    // out.
    if (_selectedIds.isEmpty()) co_return rows;
    QList<CaixaTransacaoModel> chosen;
    for (const CaixaTransacaoModel& row : rows)
        if (row.id && _selectedIds.contains(*row.id)) chosen.append(row);
    co_return chosen;
}

void CaixaReportController::reload() {
    runDetached(fetchTransacoes(true), QStringLiteral("Relatório de caixa"));
}

void CaixaReportController::toggleTipo(const QString& v) {
    if (!FilterSet::toggle(_tipos, v)) return;
    // Their filters only narrow rows of their own origin: with the origin gone they start over.
    if (!_tipos.contains(QLatin1String("delivery"))) _login = allLogin;
    if (!_tipos.contains(QLatin1String("retirada"))) _retiradaTipo = allRetiradaTipo;
    reload();
}

void CaixaReportController::toggleLogin(const QString& v) {
    if (FilterSet::toggle(_login, v)) reload();
}

void CaixaReportController::toggleRetiradaTipo(const QString& v) {
    if (FilterSet::toggle(_retiradaTipo, v)) reload();
}

void CaixaReportController::togglePaymentMethod(const QString& v) {
    if (FilterSet::toggle(_paymentMethods, v)) reload();
}

// A new period drops the chosen sessions, which also ends session mode.
void CaixaReportController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _dateFrom = from;
    _dateTo = to;
    _selectedSessionIds.clear();
    _selectedSessions.clear();
    reload();
}

void CaixaReportController::setSearchText(const QString& text) {
    _searchText = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    reload();
}

void CaixaReportController::toggleSelectionMode() {
    _selectionMode = !_selectionMode;
    // The export looks at the ticked ids and not at the mode, so ticks left behind would silently
    // narrow it.
    if (!_selectionMode) _selectedIds.clear();
    notify();
}

void CaixaReportController::clearSelection() {
    _selectedIds.clear();
    notify();
}

void CaixaReportController::toggleIdsSelected(const QList<qint64>& ids) {
    if (ids.isEmpty()) return;
    // Settled before the loop, which changes the set. With only 1 ticked, toggling 1 and 2 ticks
    // both; toggling them again unticks both.
    const bool allSelected = areIdsSelected(ids);
    for (const qint64 id : ids) {
        if (allSelected) {
            _selectedIds.remove(id);
        } else {
            _selectedIds.insert(id);
        }
    }
    notify();
}

bool CaixaReportController::areIdsSelected(const QList<qint64>& ids) const {
    // Without this an empty group would count as fully ticked.
    if (ids.isEmpty()) return false;
    for (const qint64 id : ids)
        if (!_selectedIds.contains(id)) return false;
    return true;
}
