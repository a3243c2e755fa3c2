/*
 * Binds the shared staff-earning calls to the service-fee addresses and adds the call that stores
 * one fee record. The constructor hands the base class four addresses and the key of the total,
 * which the inherited calls then use. save() builds its own body and posts it to the same address
 * that getRecords() reads.
 */
#include "features/service_fee/domain/repositories/service_fee_repository.h"

#include "features/service_fee/domain/repositories/staff_earning_repository_impl.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/money_rounding.h"

// Makes the members defined in the impl header for this record type here; a source that includes
// only the plain header links against them.
template class StaffEarningRepository<ServiceFeeRecord>;

ServiceFeeRepository::ServiceFeeRepository(ApiClient& apiClient)
    : StaffEarningRepository(apiClient, {.records = AppConstants::serviceFeesUri,
                                         .summary = AppConstants::serviceFeesSummaryUri,
                                         .markPaidBulk = AppConstants::serviceFeesMarkPaidBulkUri,
                                         .voidByOrder = AppConstants::serviceFeesVoidByOrderUri,
                                         .totalKey = serviceFeeTotalKey}) {}

// The last four parameters are all doubles, so swapped arguments still compile. Of these, the two
// order totals and the rate are sent unrounded.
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
