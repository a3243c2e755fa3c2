/*
 * Holds the period, the employee filter and the last summary, and fetches through request methods
 * that the derived controller supplies. Each setter stores its value first and then starts a
 * detached fetch, so several fetches can be under way at once. A shared counter decides which of
 * them may change the state.
 */
#include "features/service_fee/controllers/staff_earning_report.h"

#include "features/employee/domain/models/employee_model.h"
#include "helper/runtime/detached_task.h"

StaffEarningReport::StaffEarningReport(QString summaryTask, const QDateTime& createdAt,
                                       QObject* parent)
    : Controller(parent),
      _summaryTask(std::move(summaryTask)),
      _range(ReportPeriod::monthSoFar(createdAt)) {}

StaffEarningReport::~StaffEarningReport() = default;

QCoro::Task<> StaffEarningReport::fetchSummary() {
    // If a new range starts fetch 1 and a new filter starts fetch 2 before the first reply, fetch
    // 1 comes back to find 1 != 2 and is dropped, whichever reply arrives first.
    const quint64 fetch = ++_summaryFetches;
    _isLoading = true;
    notify();
    std::optional<StaffEarningSummaryResponse> reply;
    try {
        reply = co_await requestSummary(dateFromStr(), dateToStr(), _employeeFilterId);
    } catch (...) {
        // An outdated fetch that fails leaves summary and flag to the newer one, yet still passes
        // its error to its own caller.
        if (fetch == _summaryFetches) {
            _summaryResponse.reset();
            _isLoading = false;
            notify();
        }
        throw;
    }
    // The loading flag stays on here because the newer fetch is the one to clear it.
    if (fetch != _summaryFetches) co_return;
    _summaryResponse = std::move(reply);
    _isLoading = false;
    notify();
}

void StaffEarningReport::setDateRange(const QDateTime& from, const QDateTime& to) {
    _range = ReportPeriod{from, to};
    runDetached(fetchSummary(), _summaryTask);
}

void StaffEarningReport::setEmployeeFilter(const std::optional<EmployeeModel>& employee) {
    // Both no employee and an employee without an id clear the filter.
    _employeeFilterId = employee ? employee->id : std::nullopt;
    runDetached(fetchSummary(), _summaryTask);
}

QCoro::Task<bool> StaffEarningReport::markPaidBulk(qint64 employeeId) {
    const bool done = co_await requestMarkPaid(dateFromStr(), dateToStr(), employeeId);
    // A refused change leaves the summary as it was. An error in this fetch leaves through the
    // call in place of the answer.
    if (done) co_await fetchSummary();
    co_return done;
}
