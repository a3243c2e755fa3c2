/*
 * Builds one account choice from a JSON object, filling absent fields with defaults. An unknown
 * type text is kept as it is, and the option then counts as neither owner nor employee.
 */
#include "features/auth/domain/models/authorized_account_option.h"

#include "util/json.h"
#include "util/json_reader.h"

AuthorizedAccountOption AuthorizedAccountOption::fromJson(const Json& json) {
    json::requireObject(json, "account option");
    const JsonReader r(json);
    AuthorizedAccountOption option;
    option.type = r.asText("type").value_or(AccountTypes::accountKindText(AccountType::employee));
    option.id = r.integerOrText("id").value_or(0);
    option.name = r.asText("name").value_or(QString());
    return option;
}
