/*
 * Reads a page of wallet transactions from JSON and writes it back under the same keys.
 * WalletPaymentModel holds the paging numbers and the list, whose entries are read as Transactions
 * records. Values are carried over as they come, with no check of one field against another.
 */
#include "features/payment/domain/models/wallet_payment_model.h"

#include "util/json.h"
#include "util/json_reader.h"

Transactions Transactions::fromJson(const Json& json) {
    json::requireObject(json, "transactions");
    const JsonReader r(json);
    Transactions t;
    t.id = r.integer("id");
    t.fromType = r.text("from_type");
    t.fromId = r.integer("from_id");
    t.currentBalance = r.number("current_balance");
    t.amount = r.number("amount");
    t.method = r.text("method");
    t.ref = r.text("ref");
    // Times stay the text that was received; no format or time zone is applied here.
    t.createdAt = r.text("created_at");
    t.updatedAt = r.text("updated_at");
    t.type = r.text("type");
    t.createdBy = r.text("created_by");
    t.paymentMethod = r.text("payment_method");
    t.status = r.text("status");
    t.paymentTime = r.text("payment_time");
    return t;
}

Json Transactions::toJson() const {
    Json out = Json::object();
    // An unset field is written as null and keeps its key, so the output has the same fourteen
    // keys for any transaction.
    out["id"] = json::orNull(id);
    out["from_type"] = json::orNull(fromType);
    out["from_id"] = json::orNull(fromId);
    out["current_balance"] = json::orNull(currentBalance);
    out["amount"] = json::orNull(amount);
    out["method"] = json::orNull(method);
    out["ref"] = json::orNull(ref);
    out["created_at"] = json::orNull(createdAt);
    out["updated_at"] = json::orNull(updatedAt);
    out["type"] = json::orNull(type);
    out["created_by"] = json::orNull(createdBy);
    out["payment_method"] = json::orNull(paymentMethod);
    out["status"] = json::orNull(status);
    out["payment_time"] = json::orNull(paymentTime);
    return out;
}

WalletPaymentModel WalletPaymentModel::fromJson(const Json& json) {
    json::requireObject(json, "wallet_payment");
    const JsonReader r(json);
    WalletPaymentModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.integer("limit");
    m.offset = r.integer("offset");
    m.transactions = r.records<Transactions>("transactions");
    return m;
}

Json WalletPaymentModel::toJson() const {
    Json out = Json::object();
    out["total_size"] = json::orNull(totalSize);
    out["limit"] = json::orNull(limit);
    out["offset"] = json::orNull(offset);
    // Unlike the numbers above, an unset list leaves its key out altogether. A list that is
    // present but empty is still written, so the two cases stay distinct.
    if (transactions) out["transactions"] = json::list(*transactions);
    return out;
}
