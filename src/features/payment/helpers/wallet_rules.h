#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/widthdrow_method_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "util/json.h"

struct ConfigModel;
struct ProfileModel;

// The wallet's rules that need no window: which buttons the balance card offers, what a tap on
// "pay_now" does, the withdraw request's body and what a withdraw or payment row says.
namespace WalletRules {

struct Buttons final {
    bool adjust = false;
    bool withdraw = false;
    bool payNow = false;
    // "pay_now" in the card colour; greyed otherwise, though it still answers a tap.
    bool payNowActive = false;
};

// B = balance, C = cash in hand: "withdraw" needs B > 0, B > C and manual payouts; "pay_now"
// needs C ≠ 0 and B < C; equal figures show neither.
Buttons buttons(const ProfileModel& profile, const ConfigModel* config);

enum class PayNow {
    // Open the gateway sheet.
    openSheet,
    // No gateway, or digital payments off: the error key below.
    noPaymentOptions,
    // Less cash in hand than the minimum: the error text below.
    belowMinimum,
    nothing,
};

// What a tap on "pay_now" does, by the profile's pay-now flag and cash in hand and the
// configuration's gateways, digital payments and minimum.
PayNow payNow(bool showPayNowButton, double cashInHands, const ConfigModel* config);
// The error shown for noPaymentOptions and belowMinimum (translated).
QString payNowMessage(PayNow outcome, const ConfigModel* config);

// A method field's title: its input name with blanks for "_" ("account_no" → "account no").
QString fieldTitle(const MethodFields& field);

// Whether a required field holds nothing but blanks (a missing text counts as empty).
bool hasEmptyRequired(const QList<MethodFields>& fields, const QStringList& texts);
// Each field's input name with its text trimmed, in the fields' order; a later equal name
// replaces the earlier value where it stands.
void appendFieldValues(Json& body, const QList<MethodFields>& fields, const QStringList& texts);

struct WithdrawBody final {
    // The translation key of the refusal; empty when the body was built.
    QString errorKey;
    Json body;
};

// The request body of a withdrawal: "id", "amount", then each field's input name with its text,
// all trimmed; a later equal key replaces the earlier value where it stands. A required field
// with nothing but blanks is refused, and so is an empty amount.
WithdrawBody withdrawBody(const WidthDrawMethodModel& method, const QList<MethodFields>& fields,
                          const QStringList& texts, const QString& amount);

// "digital_payment" → "Digital Payment"; nothing gives the empty text.
QString paymentMethodText(const std::optional<QString>& method);

enum class StatusTone { approved, denied, other };

// What a row of the wallet's lists says, worked out once: the amount over a detail on the left,
// a time over a status on the right.
struct RowFace final {
    QString amount;
    QString detail;
    QString time;
    QString status;
    StatusTone tone = StatusTone::other;
};
// The style sheet's text role of a status: green for approved, the error colour for denied, the
// accent otherwise.
const char* toneRole(StatusTone tone);
// The amount over "transferred_to" and the bank; the request's time over its status.
RowFace withdrawRow(const WithdrawModel& request);
// The amount over "paid_via" and the method; the payment's time as it came; no status.
RowFace paymentRow(const Transactions& payment);

// The first `limit` entries, all of them when there are fewer.
template <class T>
QList<T> firstRows(const QList<T>& list, qsizetype limit) {
    return list.size() <= limit ? list : list.first(limit);
}

}  // namespace WalletRules
