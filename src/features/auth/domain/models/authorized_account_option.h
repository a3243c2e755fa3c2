#pragma once

#include <QString>

#include "features/auth/domain/models/account_type.h"
#include "util/json_fwd.h"

// One account of a restaurant offered for choice: on a PC linked to the restaurant, whoever signs
// in picks their account from these.
struct AuthorizedAccountOption final {
    // The back end's text, sent back as it came: "vendor" marks the owner; "employee" when the
    // server sends none.
    QString type = AccountTypes::accountKindText(AccountType::employee);
    qint64 id = 0;
    QString name;

    bool isEmployee() const { return AccountTypes::fromAccountKind(type) == AccountType::employee; }
    bool isOwner() const { return AccountTypes::fromAccountKind(type) == AccountType::owner; }

    // Never fails: an id that is not a JSON integer is read from its text as a decimal integer (0
    // when it is not one); a missing name is "".
    static AuthorizedAccountOption fromJson(const Json& json);

    bool operator==(const AuthorizedAccountOption&) const = default;
};
