#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/service_fee/domain/models/staff_earning_summary.h"
#include "helper/text/report_period.h"

struct EmployeeModel;

// What the service-fee and commission controllers hold alike for their report screens, and all
// those screens read of them: the period, the employee filter, the last summary and the command
// that marks an employee's pending records paid. The records of one employee are each kind's own.
class StaffEarningReport : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffEarningReport)

public:
    ~StaffEarningReport() override;

    // The period's first and last moment, as the screens' chip and period sheet show them.
    const QDateTime& dateFrom() const { return _range.from; }
    const QDateTime& dateTo() const { return _range.to; }
    // Both as they travel, "yyyy-MM-dd".
    QString dateFromStr() const { return _range.fromText(); }
    QString dateToStr() const { return _range.toText(); }
    std::optional<qint64> employeeFilterId() const { return _employeeFilterId; }
    // None before the first answer and after a failed one.
    const std::optional<StaffEarningSummaryResponse>& summaryResponse() const {
        return _summaryResponse;
    }
    bool isLoading() const { return _isLoading; }

    // Only the reply of the latest fetch is taken, so the summary matches the range and the
    // filter set last, and the loading flag follows that fetch; an unreadable reply ends the call
    // with its error, the flag back off.
    QCoro::Task<> fetchSummary();
    // Each stores its value and starts fetchSummary without waiting for it.
    void setDateRange(const QDateTime& from, const QDateTime& to);
    void setEmployeeFilter(const std::optional<EmployeeModel>& employee);
    // The filter goes without a fetch: a report opening on a staff list that no longer holds the
    // kept employee clears it before it asks for its first summary.
    void dropEmployeeFilter() { _employeeFilterId.reset(); }
    // The summary is asked again only once the server took the change, and answered before this
    // answers.
    QCoro::Task<bool> markPaidBulk(qint64 employeeId);
    // One employee's records of the period, kept by each kind.
    virtual QCoro::Task<> fetchRecords(qint64 employeeId) = 0;

protected:
    // `summaryTask` names the detached fetches in the log.
    StaffEarningReport(QString summaryTask, const QDateTime& createdAt, QObject* parent);

    virtual QCoro::Task<std::optional<StaffEarningSummaryResponse>> requestSummary(
        QString dateFrom, QString dateTo, std::optional<qint64> employeeId) = 0;
    virtual QCoro::Task<bool> requestMarkPaid(QString dateFrom, QString dateTo,
                                              qint64 employeeId) = 0;

private:
    QString _summaryTask;
    ReportPeriod _range;
    std::optional<qint64> _employeeFilterId;
    std::optional<StaffEarningSummaryResponse> _summaryResponse;
    bool _isLoading = false;
    quint64 _summaryFetches = 0;
};

// A staff-earning controller over its kind's repository, which keeps the records of the last
// employee asked for.
template <class Repository>
class StaffEarningController : public StaffEarningReport {
public:
    using Record = typename Repository::Record;

    // The records of the employee asked for last; empty before and after a failed request.
    const QList<Record>& records() const { return _records; }

    QCoro::Task<> fetchRecords(qint64 employeeId) override {
        _records = co_await _repository.getRecords(dateFromStr(), dateToStr(), employeeId);
        notify();
    }
    QCoro::Task<bool> voidByOrderId(qint64 orderId) { return _repository.voidByOrderId(orderId); }

protected:
    StaffEarningController(Repository& repository, QString summaryTask, const QDateTime& createdAt,
                           QObject* parent)
        : StaffEarningReport(std::move(summaryTask), createdAt, parent), _repository(repository) {}

    QCoro::Task<std::optional<StaffEarningSummaryResponse>> requestSummary(
        QString dateFrom, QString dateTo, std::optional<qint64> employeeId) override {
        return _repository.getSummary(dateFrom, dateTo, employeeId);
    }
    QCoro::Task<bool> requestMarkPaid(QString dateFrom, QString dateTo,
                                      qint64 employeeId) override {
        return _repository.markPaidBulk(dateFrom, dateTo, employeeId);
    }

    Repository& _repository;

private:
    QList<Record> _records;
};
