/*
 * Builds the JSON body of a bank-data update, in which an unset field is written as null and keeps
 * its key.
 */
#include "features/payment/domain/models/bank_info_body_model.h"

#include "util/json.h"
#include "util/json_reader.h"

Json BankInfoBodyModel::toJson() const {
    Json out = Json::object();
    out["bank_name"] = json::orNull(bankName);
    out["branch"] = json::orNull(branch);
    out["holder_name"] = json::orNull(holderName);
    out["account_no"] = json::orNull(accountNo);
    return out;
}
