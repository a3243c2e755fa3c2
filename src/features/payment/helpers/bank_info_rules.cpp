/*
 * Compares the four trimmed inputs with the opening values, then looks for the first blank, and
 * fills the body only when both checks pass.
 */
#include "features/payment/helpers/bank_info_rules.h"

namespace BankInfoRules {

Outcome check(const Values& given, const Inputs& inputs) {
    static const std::array<QString, 4> emptyKeys = {
        QStringLiteral("enter_bank_name"), QStringLiteral("enter_branch_name"),
        QStringLiteral("enter_holder_name"), QStringLiteral("enter_account_no")};
    Inputs trimmed;
    bool unchanged = true;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        trimmed[i] = inputs[i].trimmed();
        // An unset given value counts as a change even against a blank input: a sheet opened with
        // nothing and left blank gets "enter_bank_name", not "change_something_to_update".
        if (!given[i] || *given[i] != trimmed[i]) unchanged = false;
    }
    Outcome out;
    if (unchanged) {
        out.errorKey = QStringLiteral("change_something_to_update");
        return out;
    }
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i].isEmpty()) {
            out.errorKey = emptyKeys[i];
            return out;
        }
    }
    out.body.bankName = trimmed[0];
    out.body.branch = trimmed[1];
    out.body.holderName = trimmed[2];
    out.body.accountNo = trimmed[3];
    return out;
}

}  // namespace BankInfoRules
