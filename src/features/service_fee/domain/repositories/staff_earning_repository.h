#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/service_fee/domain/models/staff_earning_summary.h"

class ApiClient;

// Where the back end keeps one kind of staff earning: the records, their summary and the two bulk
// commands, and the key of the summary's total.
struct StaffEarningEndpoints final {
    QString records;
    QString summary;
    QString markPaidBulk;
    QString voidByOrder;
    const char* totalKey = "";
};

// The four endpoints the commission and service-fee repositories share. Reads answer an empty
// list or none for any status but 200; a 200 reply that cannot be read throws JsonReadError to
// the caller. Commands answer whether the back end took them (200 or 201). The members are
// defined in staff_earning_repository_impl.h, made for each kind in its repository's source.
template <class RecordType>
class StaffEarningRepository {
public:
    using Record = RecordType;

    QCoro::Task<QList<Record>> getRecords(QString dateFrom, QString dateTo, qint64 employeeId);
    QCoro::Task<std::optional<StaffEarningSummaryResponse>> getSummary(
        QString dateFrom, QString dateTo, std::optional<qint64> employeeId = std::nullopt);
    // The back end marks every pending record of the employee dated within the period as paid.
    QCoro::Task<bool> markPaidBulk(QString dateFrom, QString dateTo, qint64 employeeId);
    QCoro::Task<bool> voidByOrderId(qint64 orderId);

protected:
    StaffEarningRepository(ApiClient& apiClient, StaffEarningEndpoints endpoints)
        : _apiClient(apiClient), _endpoints(std::move(endpoints)) {}
    ~StaffEarningRepository() = default;
    StaffEarningRepository(const StaffEarningRepository&) = delete;
    StaffEarningRepository& operator=(const StaffEarningRepository&) = delete;

    ApiClient& _apiClient;

private:
    StaffEarningEndpoints _endpoints;
};
