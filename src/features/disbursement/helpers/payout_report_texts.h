#pragma once

#include <QString>

struct Disbursements;

// What a payout's row and its information dialog say, worked out without a window.
namespace PayoutReportTexts {

// The method's name, or the text of "payment_method_deleted" when the payout has none.
QString methodName(const Disbursements& payout);
// The row's subtitle: "payment_method_deleted", else "payment_method" + " : " + the name.
QString methodLine(const Disbursements& payout);
// "dd MMM, yyyy" of `created_at`; a time the server wrote its own way is shown as it came.
QString dateText(const Disbursements& payout);
// The state's translation, its text used as the key.
QString statusText(const Disbursements& payout);
QString amountText(const Disbursements& payout);

}  // namespace PayoutReportTexts
