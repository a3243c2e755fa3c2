/*
 * Decides what the wallet offers and says, from the profile, the configuration and the rows'
 * models, without keeping state. A tap on "pay_now" is first sorted into an outcome, and that
 * outcome is then turned into its message. The withdrawal body is checked before it is filled, so
 * a refusal carries an error key and no fields. Missing optional values become 0, false or the
 * empty text, so an incomplete model still gives a result.
 */
#include "features/payment/helpers/wallet_rules.h"

#include "common/models/config_model.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace WalletRules {

namespace {

// clang-format off
const QString noPaymentOptionsKey = QStringLiteral("currently_there_are_no_payment_options_available_please_contact_admin_regarding_any_payment_process_or_queries");
// clang-format on

}  // namespace

Buttons buttons(const ProfileModel& profile, const ConfigModel* config) {
    const double balance = profile.balance.value_or(0);
    const double cash = profile.cashInHands.value_or(0);
    // Without a configuration the payout is not manual, which hides "withdraw".
    const bool manual = config && config->disbursementType == QStringLiteral("manual");
    Buttons out;
    out.adjust = profile.adjustAble.value_or(false);
    out.withdraw = balance > 0 && balance > cash && manual;
    // Balance 20 with cash 50 offers "pay_now"; balance 80 with cash 30 can offer "withdraw". The
    // opposite comparisons keep both from showing together, and the test for 0 keeps a negative
    // balance without cash from offering a payment.
    out.payNow = cash != 0 && balance < cash;
    out.payNowActive = profile.showPayNowButton.value_or(false);
    return out;
}

PayNow payNow(bool showPayNowButton, double cashInHands, const ConfigModel* config) {
    // The profile's flag wins over everything else, so the configuration is not looked at when it
    // is set.
    if (showPayNowButton) return PayNow::openSheet;
    // A null configuration counts as no gateway. It has to be settled here, because the following
    // tests read through the pointer.
    const bool noGateway =
        !config || !config->activePaymentMethodList || config->activePaymentMethodList->isEmpty();
    if (noGateway || !(config->digitalPayment == true)) return PayNow::noPaymentOptions;
    // Cash equal to the minimum passes, and a missing minimum counts as 0.
    if (config->minAmountToPayRestaurant.value_or(0) > cashInHands) return PayNow::belowMinimum;
    return PayNow::nothing;
}

// Outcomes without an error give the empty text. The minimum is added to the message as formatted
// money, so the caller passes the configuration that the outcome was worked out from.
QString payNowMessage(PayNow outcome, const ConfigModel* config) {
    if (outcome == PayNow::noPaymentOptions) return Messages::text(noPaymentOptionsKey);
    if (outcome == PayNow::belowMinimum)
        return Messages::text(QStringLiteral(
                   "you_do_not_have_sufficient_balance_to_pay_the_minimum_payable_balance_is")) +
               QLatin1Char(' ') +
               PriceConverter::convertPrice(config ? config->minAmountToPayRestaurant.value_or(0)
                                                   : 0);
    return {};
}

QString fieldTitle(const MethodFields& field) {
    return field.inputName.value_or(QString()).replace(QLatin1Char('_'), QLatin1Char(' '));
}

namespace {

// The list of texts may be shorter than the list of fields; an index past its end reads as empty.
QString trimmedText(const QStringList& texts, qsizetype i) {
    return i < texts.size() ? texts.at(i).trimmed() : QString();
}

}  // namespace

bool hasEmptyRequired(const QList<MethodFields>& fields, const QStringList& texts) {
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).required() && trimmedText(texts, i).isEmpty()) return true;
    return false;
}

// Fields and texts are paired by position, so both lists must be in the same order.
void appendFieldValues(Json& body, const QList<MethodFields>& fields, const QStringList& texts) {
    for (qsizetype i = 0; i < fields.size(); ++i)
        body[json::toStd(fields.at(i).inputName.value_or(QString()))] =
            json::toStd(trimmedText(texts, i));
}

WithdrawBody withdrawBody(const WidthDrawMethodModel& method, const QList<MethodFields>& fields,
                          const QStringList& texts, const QString& amount) {
    WithdrawBody out;
    // Required fields are tested before the amount, so when both are missing the user sees the
    // message about the fields.
    if (hasEmptyRequired(fields, texts)) {
        out.errorKey = QStringLiteral("required_fields_can_not_be_empty");
        return out;
    }
    if (amount.trimmed().isEmpty()) {
        out.errorKey = QStringLiteral("enter_amount");
        return out;
    }
    out.body = Json::object();
    // The id is sent as text, 7 as "7", and as the empty text when the method has none.
    out.body["id"] = json::toStd(method.id ? QString::number(*method.id) : QString());
    out.body["amount"] = json::toStd(amount.trimmed());
    appendFieldValues(out.body, fields, texts);
    return out;
}

QString paymentMethodText(const std::optional<QString>& method) {
    if (!method) return {};
    // Empty parts are kept by the split, so a doubled "_" becomes two blanks; the test below
    // passes over them.
    QStringList words = method->split(QLatin1Char('_'));
    for (QString& word : words)
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

const char* toneRole(StatusTone tone) {
    switch (tone) {
        case StatusTone::approved:
            return "successText";
        case StatusTone::denied:
            return "error";
        case StatusTone::other:
            break;
    }
    return "primaryText";
}

RowFace withdrawRow(const WithdrawModel& request) {
    RowFace row;
    row.amount = PriceConverter::convertPrice(request.amount.value_or(0));
    row.detail = Messages::text(QStringLiteral("transferred_to")) + QLatin1Char(' ') +
                 request.bankName.value_or(QString());
    const QString requestedAt = request.requestedAt.value_or(QString());
    try {
        row.time = DateConverter::dateTimeStringToDateTime(requestedAt);
    } catch (const DateFormatError&) {
        // A time the server wrote its own way is shown as it came rather than lose the row.
        row.time = requestedAt;
    }
    const QString status = request.status.value_or(QString());
    // The row shows the translated status, but the tone is chosen from the raw one, so the
    // language does not change the colour. The comparison is case-sensitive: "approved" would keep
    // the tone "other".
    row.status = Messages::text(status);
    if (status == QStringLiteral("Approved"))
        row.tone = StatusTone::approved;
    else if (status == QStringLiteral("Denied"))
        row.tone = StatusTone::denied;
    return row;
}

// The status and tone keep their defaults. Without a method the detail is the "paid_via" text and
// a trailing blank.
RowFace paymentRow(const Transactions& payment) {
    RowFace row;
    row.amount = PriceConverter::convertPrice(payment.amount.value_or(0));
    row.detail = Messages::text(QStringLiteral("paid_via")) + QLatin1Char(' ') +
                 paymentMethodText(payment.method);
    row.time = payment.paymentTime.value_or(QString());
    return row;
}

}  // namespace WalletRules
