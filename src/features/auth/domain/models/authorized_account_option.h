#pragma once

#include <QString>

#include "util/json_fwd.h"

// One account of a restaurant offered for choice: on a PC linked to the restaurant, whoever signs
// in picks their account from these.
struct AuthorizedAccountOption final {
    // "vendor" marks the owner; "employee" when the server sends none.
    QString type = QStringLiteral("employee");
    qint64 id = 0;
    QString name;

    bool isEmployee() const { return type == QLatin1String("employee"); }

    // Never fails: an id that is not a JSON integer is read from its text as a decimal integer (0
    // when it is not one); a missing name is "".
    static AuthorizedAccountOption fromJson(const Json& json);

    bool operator==(const AuthorizedAccountOption&) const = default;
};
