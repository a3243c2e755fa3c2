#pragma once

#include <QString>

#include <optional>

// How a payment on the platform's web pages ended, as its result page tells.
struct PaymentOutcome final {
    // "success", "fail" or "cancel".
    QString status;
    // The page was one of the "/success?flag=" forms, which the wallet's payments end on.
    bool isWalletPayment = false;

    bool operator==(const PaymentOutcome&) const = default;
};

namespace PaymentRedirect {

// The outcome of a page address: a result page of the platform's web site (`webAddress`, scheme
// and host) at "/payment-success", "/payment-fail" or "/payment-cancel", or at "/success" whose
// query begins with "flag=success", "flag=fail" or "flag=cancel"; none for every other page.
// Only the platform's own host counts: a page elsewhere that merely carries a result address in
// its own (a gateway's return address in its query, say) is not a result.
std::optional<PaymentOutcome> outcomeOf(const QString& address, const QString& webAddress);

}  // namespace PaymentRedirect
