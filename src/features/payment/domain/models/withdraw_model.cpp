/*
 * Reads one withdrawal request from JSON and writes it back under the same six keys, refusing a
 * value that is not an object before any key is looked up and keeping both dates as the texts they
 * came as.
 */
#include "features/payment/domain/models/withdraw_model.h"

#include "util/json.h"
#include "util/json_reader.h"

WithdrawModel WithdrawModel::fromJson(const Json& json) {
    json::requireObject(json, "withdraw");
    const JsonReader r(json);
    WithdrawModel w;
    w.id = r.integer("id");
    w.amount = r.number("amount");
    w.updatedAt = r.text("updated_at");
    w.status = r.text("status");
    w.bankName = r.text("bank_name");
    w.requestedAt = r.text("requested_at");
    return w;
}

Json WithdrawModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["amount"] = json::orNull(amount);
    out["updated_at"] = json::orNull(updatedAt);
    out["status"] = json::orNull(status);
    out["bank_name"] = json::orNull(bankName);
    out["requested_at"] = json::orNull(requestedAt);
    return out;
}
