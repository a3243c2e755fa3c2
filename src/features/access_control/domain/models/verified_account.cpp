/*
 * Builds the verified account from the back end's answer to a password check, where a missing name
 * or id becomes an empty text or 0.
 */
#include "features/access_control/domain/models/verified_account.h"

#include "util/json.h"
#include "util/json_reader.h"

VerifiedAccount VerifiedAccount::fromJson(const Json& json) {
    json::requireObject(json, "verified account");
    const JsonReader r(json);
    VerifiedAccount account;
    account.type = r.asText("type").value_or(AccountTypes::accountKindText(AccountType::employee));
    account.id = r.integerOrText("id").value_or(0);
    account.name = r.asText("name").value_or(QString());
    account.restaurantId = r.integerOrText("restaurant_id");
    // Without a settings object the account keeps the default, every flag off.
    if (const Json* settings = r.value("settings"); settings && settings->is_object())
        account.settings = AccessControlSettingsModel::fromJson(*settings);
    return account;
}
