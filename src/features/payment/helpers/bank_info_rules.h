#pragma once

#include <QString>

#include <array>
#include <optional>

#include "features/payment/domain/models/bank_info_body_model.h"

// The bank sheet's check before it sends: the four inputs trimmed, compared with what the sheet
// was opened with, then each required in order.
namespace BankInfoRules {

// Bank name, branch, holder name, account number, in this order.
using Values = std::array<std::optional<QString>, 4>;
using Inputs = std::array<QString, 4>;

struct Outcome final {
    // The translation key of the refusal; empty when the body is to be sent.
    QString errorKey;
    BankInfoBodyModel body;
};

// "change_something_to_update" when every trimmed input equals its given value (an unset value
// equals no input); else "enter_bank_name", "enter_branch_name", "enter_holder_name" or
// "enter_account_no" for the first empty one; else the body of the four trimmed texts.
Outcome check(const Values& given, const Inputs& inputs);

}  // namespace BankInfoRules
