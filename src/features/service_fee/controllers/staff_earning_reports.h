#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/service_fee/controllers/staff_earning_range.h"
#include "helper/runtime/detached_task.h"

// What the service-fee and commission controllers hold alike for their report screens: the
// period, the employee filter, one employee's records and the last summary, over a repository
// with the same five endpoints. The controller that owns it passes its notification.
template <class Repository, class Record, class SummaryResponse>
class StaffEarningReports final {
public:
    StaffEarningReports(Repository& repository, std::function<void()> notify,
                        const QDateTime& createdAt)
        : _repository(repository),
          _notify(std::move(notify)),
          _range(StaffEarningRange::monthSoFar(createdAt)) {}

    QString dateFromStr() const { return _range.fromText(); }
    QString dateToStr() const { return _range.toText(); }
    std::optional<qint64> employeeFilterId() const { return _employeeFilterId; }
    const QList<Record>& records() const { return _records; }
    const std::optional<SummaryResponse>& summaryResponse() const { return _summaryResponse; }
    bool isLoading() const { return _isLoading; }

    // Only the reply of the latest fetch is taken, so the summary matches the range and the
    // filter set last; an unreadable reply ends the call with its error, the flag back off.
    QCoro::Task<> fetchSummary() {
        const quint64 fetch = ++_summaryFetches;
        _isLoading = true;
        _notify();
        std::optional<SummaryResponse> reply;
        try {
            reply = co_await _repository.getSummary(dateFromStr(), dateToStr(), _employeeFilterId);
        } catch (...) {
            if (fetch == _summaryFetches) {
                _summaryResponse.reset();
                _isLoading = false;
                _notify();
            }
            throw;
        }
        if (fetch != _summaryFetches) co_return;
        _summaryResponse = std::move(reply);
        _isLoading = false;
        _notify();
    }

    QCoro::Task<> fetchRecords(qint64 employeeId) {
        _records = co_await _repository.getRecords(dateFromStr(), dateToStr(), employeeId);
        _notify();
    }

    void setDateRange(const QDateTime& from, const QDateTime& to, const QString& what) {
        _range = StaffEarningRange{from, to};
        runDetached(fetchSummary(), what);
    }

    void setEmployeeFilter(std::optional<qint64> employeeId, const QString& what) {
        _employeeFilterId = employeeId;
        runDetached(fetchSummary(), what);
    }

    // The summary is asked again only once the server took the change.
    QCoro::Task<bool> markPaidBulk(qint64 employeeId) {
        const bool done = co_await _repository.markPaidBulk(dateFromStr(), dateToStr(), employeeId);
        if (done) co_await fetchSummary();
        co_return done;
    }

private:
    Repository& _repository;
    std::function<void()> _notify;
    StaffEarningRange _range;
    std::optional<qint64> _employeeFilterId;
    QList<Record> _records;
    std::optional<SummaryResponse> _summaryResponse;
    bool _isLoading = false;
    quint64 _summaryFetches = 0;
};
