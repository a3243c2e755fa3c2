/*
 * Converts the payout report between JSON and nested records. Reading goes from the outside in:
 * the report reads its payouts, a payout reads the saved method it went to, and that method reads
 * its field object. Writing follows the same nesting. A scalar's key is written even when the
 * field is none, through json::orNull, while a nested record or list that is none leaves its key
 * out.
 */
#include "features/disbursement/domain/models/disbursement_report_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace PayoutMethod {

MethodFields MethodFields::fromJson(const Json& json) {
    // The shape is checked before the reader wraps the value, so the lookups below work on an
    // object; the second argument labels the record being read.
    json::requireObject(json, "method_fields");
    const JsonReader r(json);
    MethodFields f;
    f.transactionId = r.asText("transaction_id");
    return f;
}

Json MethodFields::toJson() const {
    Json out = Json::object();
    out["transaction_id"] = json::orNull(transactionId);
    return out;
}

}  // namespace PayoutMethod

WithdrawMethod WithdrawMethod::fromJson(const Json& json) {
    json::requireObject(json, "withdraw_method");
    const JsonReader r(json);
    WithdrawMethod m;
    m.id = r.integerOrText("id");
    // The field holds a qint64 whichever form the reader accepts, so toJson writes a number even
    // where the body carried text.
    m.restaurantId = r.integerOrText("restaurant_id");
    m.deliveryManId = r.integerOrText("delivery_man_id");
    m.withdrawalMethodId = r.integerOrText("withdrawal_method_id");
    m.methodName = r.asText("method_name");
    // One nested object, read by PayoutMethod::MethodFields. The saved-method list has its own
    // SavedMethod::MethodFields for the same key, so the namespace decides which shape is
    // expected.
    m.methodFields = r.record<PayoutMethod::MethodFields>("method_fields");
    m.isDefault = r.integerOrText("is_default");
    m.createdAt = r.asText("created_at");
    m.updatedAt = r.asText("updated_at");
    return m;
}

Json WithdrawMethod::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["restaurant_id"] = json::orNull(restaurantId);
    out["delivery_man_id"] = json::orNull(deliveryManId);
    out["withdrawal_method_id"] = json::orNull(withdrawalMethodId);
    out["method_name"] = json::orNull(methodName);
    // Unlike the scalars around it, a none here drops the key instead of passing through
    // json::orNull; the test also guards the dereference.
    if (methodFields) out["method_fields"] = methodFields->toJson();
    out["is_default"] = json::orNull(isDefault);
    out["created_at"] = json::orNull(createdAt);
    out["updated_at"] = json::orNull(updatedAt);
    return out;
}

Disbursements Disbursements::fromJson(const Json& json) {
    json::requireObject(json, "disbursements");
    const JsonReader r(json);
    Disbursements d;
    d.id = r.integerOrText("id");
    d.disbursementId = r.integerOrText("disbursement_id");
    d.restaurantId = r.integerOrText("restaurant_id");
    d.deliveryManId = r.integerOrText("delivery_man_id");
    // Read as a double so that the fraction of an amount is kept; the ids around it are whole
    // numbers.
    d.disbursementAmount = r.numberOrText("disbursement_amount");
    d.paymentMethod = r.integerOrText("payment_method");
    d.status = r.asText("status");
    d.createdAt = r.asText("created_at");
    d.updatedAt = r.asText("updated_at");
    // None has to stay distinct from a method with empty fields: PayoutReportTexts tests for it to
    // choose the "payment_method_deleted" text.
    d.withdrawMethod = r.record<WithdrawMethod>("withdraw_method");
    return d;
}

Json Disbursements::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["disbursement_id"] = json::orNull(disbursementId);
    out["restaurant_id"] = json::orNull(restaurantId);
    out["delivery_man_id"] = json::orNull(deliveryManId);
    out["disbursement_amount"] = json::orNull(disbursementAmount);
    out["payment_method"] = json::orNull(paymentMethod);
    out["status"] = json::orNull(status);
    out["created_at"] = json::orNull(createdAt);
    out["updated_at"] = json::orNull(updatedAt);
    if (withdrawMethod) out["withdraw_method"] = withdrawMethod->toJson();
    return out;
}

// A JsonReadError is not caught here. One that leaves this method makes the repository count the
// whole report as a failed read.
DisbursementReportModel DisbursementReportModel::fromJson(const Json& json) {
    json::requireObject(json, "disbursement_report");
    const JsonReader r(json);
    DisbursementReportModel m;
    m.totalSize = r.integerOrText("total_size");
    m.limit = r.asText("limit");
    m.offset = r.asText("offset");
    m.pending = r.numberOrText("pending");
    m.completed = r.numberOrText("completed");
    m.canceled = r.numberOrText("canceled");
    m.completeDay = r.integerOrText("complete_day");
    m.disbursements = r.records<Disbursements>("disbursements");
    return m;
}

Json DisbursementReportModel::toJson() const {
    Json out = Json::object();
    out["total_size"] = json::orNull(totalSize);
    out["limit"] = json::orNull(limit);
    out["offset"] = json::orNull(offset);
    out["pending"] = json::orNull(pending);
    out["completed"] = json::orNull(completed);
    out["canceled"] = json::orNull(canceled);
    out["complete_day"] = json::orNull(completeDay);
    // The optional is tested, not the list's length: a report with zero payouts still writes the
    // key, and a none leaves it out.
    if (disbursements) out["disbursements"] = json::list(*disbursements);
    return out;
}
