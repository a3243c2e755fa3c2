/*
 * Binds the shared staff earning repository to the commission endpoints and adds the request that
 * records a new commission. The record type, the addresses and the key of the summary's total are
 * what the base class is given.
 */
#include "features/commission/domain/repositories/commission_repository.h"

#include "features/service_fee/domain/repositories/staff_earning_repository_impl.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/money_rounding.h"

// Instantiates the base's members for this record type here, where the implementation header is
// included, so other sources can do with the template's declaration.
template class StaffEarningRepository<CommissionRecord>;

CommissionRepository::CommissionRepository(ApiClient& apiClient)
    : StaffEarningRepository(apiClient, {.records = AppConstants::commissionsUri,
                                         .summary = AppConstants::commissionsSummaryUri,
                                         .markPaidBulk = AppConstants::commissionsMarkPaidBulkUri,
                                         .voidByOrder = AppConstants::commissionsVoidByOrderUri,
                                         .totalKey = commissionTotalKey}) {}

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
    // Of the three figures only the amount is rounded: 10% of 33.33 is 3.333 and goes out as 3.33.
    // The value and the order total are sent as given.
    body["commission_amount"] = roundToCents(commissionAmount);
    const Response response = co_await _apiClient.postData(AppConstants::commissionsUri, body);
    co_return response.isOkOrCreated();
}
