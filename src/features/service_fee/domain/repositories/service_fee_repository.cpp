#include "features/service_fee/domain/repositories/service_fee_repository.h"

#include "api/api_client.h"
#include "features/service_fee/domain/repositories/staff_earning_paths.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

ServiceFeeRepository::ServiceFeeRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<QList<ServiceFeeRecord>> ServiceFeeRepository::getRecords(QString dateFrom,
                                                                      QString dateTo,
                                                                      qint64 employeeId) {
    const Response response = co_await _apiClient.getData(
        StaffEarningPaths::withRange(AppConstants::serviceFeesUri, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return QList<ServiceFeeRecord>{};
    co_return StaffEarningPaths::recordsOf<ServiceFeeRecord>(response.body);
}

QCoro::Task<std::optional<ServiceFeeSummaryResponse>> ServiceFeeRepository::getSummary(
    QString dateFrom, QString dateTo, std::optional<qint64> employeeId) {
    const Response response = co_await _apiClient.getData(StaffEarningPaths::withRange(
        AppConstants::serviceFeesSummaryUri, dateFrom, dateTo, employeeId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return ServiceFeeSummaryResponse::fromJson(response.body);
}

QCoro::Task<bool> ServiceFeeRepository::save(qint64 employeeId, QString feeName, QString feeType,
                                             qint64 orderId, qint64 tableNumber,
                                             double employeeOrderTotal, double feeAmount,
                                             double feeRate, double orderTotal) {
    Json body = Json::object();
    body["employee_id"] = employeeId;
    body["order_id"] = orderId;
    body["table_number"] = tableNumber;
    body["order_total"] = orderTotal;
    body["employee_order_total"] = employeeOrderTotal;
    body["fee_name"] = json::toStd(feeName);
    body["fee_type"] = json::toStd(feeType);
    body["fee_rate"] = feeRate;
    body["fee_amount"] = roundToCents(feeAmount);
    const Response response = co_await _apiClient.postData(AppConstants::serviceFeesUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> ServiceFeeRepository::markPaidBulk(QString dateFrom, QString dateTo,
                                                     qint64 employeeId) {
    const Response response =
        co_await _apiClient.postData(AppConstants::serviceFeesMarkPaidBulkUri,
                                     StaffEarningPaths::markPaidBody(dateFrom, dateTo, employeeId));
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> ServiceFeeRepository::voidByOrderId(qint64 orderId) {
    const Response response = co_await _apiClient.postData(AppConstants::serviceFeesVoidByOrderUri,
                                                           StaffEarningPaths::voidBody(orderId));
    co_return response.isOkOrCreated();
}
