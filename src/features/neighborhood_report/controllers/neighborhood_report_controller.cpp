/*
 * Fetches the report for the stored period and basis, notifying when loading starts and when the
 * newest fetch ends.
 */
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"

#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "helper/runtime/detached_task.h"

NeighborhoodReportController::NeighborhoodReportController(NeighborhoodReportRepository& repository,
                                                           const QDateTime& createdAt,
                                                           QObject* parent)
    : Controller(parent), _repository(repository), _period(ReportPeriod::monthSoFar(createdAt)) {}

NeighborhoodReportController::~NeighborhoodReportController() = default;

QCoro::Task<> NeighborhoodReportController::fetchSummary() {
    // Numbers this call: if fetch 1 is still waiting when fetch 2 starts, the counter is 2 and
    // fetch 1 later finds itself outdated.
    const quint64 fetch = ++_fetches;
    _isLoading = true;
    notify();
    std::optional<NeighborhoodReportResponse> reply;
    try {
        reply = co_await _repository.getSummary(_basis, dateFromStr(), dateToStr());
    } catch (...) {
        // An outdated failure leaves answer and flag to the newer fetch, yet its error is still
        // rethrown to the caller.
        if (fetch == _fetches) {
            _response.reset();
            _isLoading = false;
            notify();
        }
        throw;
    }
    if (fetch != _fetches) co_return;
    _response = std::move(reply);
    _isLoading = false;
    notify();
}

void NeighborhoodReportController::setDateRange(const QDateTime& from, const QDateTime& to) {
    // Stored first, because the fetch reads its dates from the period.
    _period = ReportPeriod{from, to};
    runDetached(fetchSummary(), QStringLiteral("relatório de taxas por bairro"));
}
