/*
 * Carries out the shared staff-earning calls as coroutines: each builds its path or body with
 * StaffEarningPaths, awaits one request and turns the reply into a result. Reads check for status
 * 200 before they parse, so an error body never reaches the readers. Commands look at the status
 * alone and ignore the reply's body.
 */
#pragma once

// The members of StaffEarningRepository, included only by the sources that make it for a kind.

#include "api/api_client.h"
#include "features/service_fee/domain/repositories/staff_earning_paths.h"
#include "features/service_fee/domain/repositories/staff_earning_repository.h"

// The plain id becomes a filled optional in withRange(), so the query names an employee in every
// case. The dates are taken by value, which keeps them alive in the coroutine while it is
// suspended.
template <class RecordType>
QCoro::Task<QList<RecordType>> StaffEarningRepository<RecordType>::getRecords(QString dateFrom,
                                                                              QString dateTo,
                                                                              qint64 employeeId) {
    const Response response = co_await _apiClient.getData(
        StaffEarningPaths::withRange(_endpoints.records, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return QList<RecordType>{};
    co_return StaffEarningPaths::recordsOf<RecordType>(response.body);
}

// Without an employee the query leaves employee_id out. The repository must outlive the task,
// because the total's key is read from _endpoints after the reply has come.
template <class RecordType>
QCoro::Task<std::optional<StaffEarningSummaryResponse>>
StaffEarningRepository<RecordType>::getSummary(QString dateFrom, QString dateTo,
                                               std::optional<qint64> employeeId) {
    const Response response = co_await _apiClient.getData(
        StaffEarningPaths::withRange(_endpoints.summary, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return StaffEarningSummaryResponse::fromJson(response.body, _endpoints.totalKey);
}

template <class RecordType>
QCoro::Task<bool> StaffEarningRepository<RecordType>::markPaidBulk(QString dateFrom, QString dateTo,
                                                                   qint64 employeeId) {
    const Response response = co_await _apiClient.postData(
        _endpoints.markPaidBulk, StaffEarningPaths::markPaidBody(dateFrom, dateTo, employeeId));
    co_return response.isOkOrCreated();
}

template <class RecordType>
QCoro::Task<bool> StaffEarningRepository<RecordType>::voidByOrderId(qint64 orderId) {
    const Response response =
        co_await _apiClient.postData(_endpoints.voidByOrder, StaffEarningPaths::voidBody(orderId));
    co_return response.isOkOrCreated();
}
