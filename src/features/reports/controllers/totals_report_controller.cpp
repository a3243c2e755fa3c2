/*
 * Loads the commission and service-fee summaries of one period and merges them into lines per
 * employee. setDateRange replaces the period and starts load, which notifies when loading begins
 * and again when both answers are stored. Loads may overlap: each takes a number from a shared
 * counter, and only the newest may store its answers and end the loading state.
 */
#include "features/reports/controllers/totals_report_controller.h"

#include <QPointer>

#include <exception>

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"

namespace {

// An answer that cannot be read counts as a failed request.
QCoro::Task<std::optional<StaffEarningSummaryResponse>> readSummary(
    QCoro::Task<std::optional<StaffEarningSummaryResponse>> asked, QString kind) {
    // co_await rethrows here what the request threw, so the failure of one kind is logged and the
    // other kind's summary is still stored.
    try {
        co_return co_await std::move(asked);
    } catch (const std::exception& error) {
        AppLogger::instance().log(LogCategory::api, QStringLiteral("resumo geral: ") + kind,
                                  QString::fromUtf8(error.what()), LogLevel::warning);
    }
    co_return std::nullopt;
}

}  // namespace

TotalsReportController::TotalsReportController(CommissionRepository& commissions,
                                               ServiceFeeRepository& fees,
                                               const QDateTime& openedAt, QObject* parent)
    : Controller(parent),
      _commissions(commissions),
      _fees(fees),
      _period(ReportPeriod::monthSoFar(openedAt)) {}

TotalsReportController::~TotalsReportController() = default;

QCoro::Task<> TotalsReportController::load() {
    // The controller is one opening's: it may be gone when the answers come.
    QPointer<TotalsReportController> self(this);
    const quint64 load = ++_loads;
    _isLoading = true;
    notify();
    // Taken before the first suspension, so both requests cover the same period even if
    // setDateRange changes it meanwhile.
    const QString from = _period.fromText();
    const QString to = _period.toText();
    // Both are in flight before either is awaited.
    QCoro::Task<std::optional<StaffEarningSummaryResponse>> commission =
        readSummary(_commissions.getSummary(from, to), QStringLiteral("comissões"));
    QCoro::Task<std::optional<StaffEarningSummaryResponse>> fee =
        readSummary(_fees.getSummary(from, to), QStringLiteral("taxas de serviço"));
    std::optional<StaffEarningSummaryResponse> commissionAnswer = co_await std::move(commission);
    std::optional<StaffEarningSummaryResponse> feeAnswer = co_await std::move(fee);
    // With load 1 waiting, a new date range starts load 2 and sets _loads to 2; the answers of
    // load 1 are then dropped and _isLoading is left for load 2 to lower.
    if (!self || load != _loads) co_return;
    _commission = std::move(commissionAnswer);
    _fee = std::move(feeAnswer);
    _lines = mergeEmployeeTotals(_commission, _fee);
    _isLoading = false;
    notify();
}

void TotalsReportController::setDateRange(const QDateTime& from, const QDateTime& to) {
    _period = ReportPeriod{from, to};
    runDetached(load(), QStringLiteral("resumo geral"));
}
