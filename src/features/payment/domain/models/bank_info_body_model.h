#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The body of a bank-data update.
struct BankInfoBodyModel final {
    std::optional<QString> bankName;
    std::optional<QString> branch;
    std::optional<QString> holderName;
    std::optional<QString> accountNo;

    // "bank_name", "branch", "holder_name", "account_no", in that order.
    Json toJson() const;
};
