#include "features/commission/domain/repositories/commission_repository.h"

#include "api/api_client.h"
#include "features/service_fee/domain/repositories/staff_earning_paths.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/money_rounding.h"

CommissionRepository::CommissionRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<QList<CommissionRecord>> CommissionRepository::getRecords(QString dateFrom,
                                                                      QString dateTo,
                                                                      qint64 employeeId) {
    const Response response = co_await _apiClient.getData(
        StaffEarningPaths::withRange(AppConstants::commissionsUri, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return QList<CommissionRecord>{};
    co_return StaffEarningPaths::recordsOf<CommissionRecord>(response.body);
}

QCoro::Task<std::optional<CommissionSummaryResponse>> CommissionRepository::getSummary(
    QString dateFrom, QString dateTo, std::optional<qint64> employeeId) {
    const Response response = co_await _apiClient.getData(StaffEarningPaths::withRange(
        AppConstants::commissionsSummaryUri, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return CommissionSummaryResponse::fromJson(response.body);
}

QCoro::Task<bool> CommissionRepository::save(QString commissionType, qint64 employeeId,
                                             qint64 orderId, qint64 tableNumber,
                                             double commissionAmount, double commissionValue,
                                             double orderTotal) {
    Json body = Json::object();
    body["employee_id"] = employeeId;
    body["order_id"] = orderId;
    body["table_number"] = tableNumber;
    body["order_total"] = orderTotal;
    body["commission_type"] = json::toStd(commissionType);
    body["commission_value"] = commissionValue;
    body["commission_amount"] = roundToCents(commissionAmount);
    const Response response = co_await _apiClient.postData(AppConstants::commissionsUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> CommissionRepository::markPaidBulk(QString dateFrom, QString dateTo,
                                                     qint64 employeeId) {
    const Response response =
        co_await _apiClient.postData(AppConstants::commissionsMarkPaidBulkUri,
                                     StaffEarningPaths::markPaidBody(dateFrom, dateTo, employeeId));
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> CommissionRepository::voidByOrderId(qint64 orderId) {
    const Response response = co_await _apiClient.postData(AppConstants::commissionsVoidByOrderUri,
                                                           StaffEarningPaths::voidBody(orderId));
    co_return response.isOkOrCreated();
}
