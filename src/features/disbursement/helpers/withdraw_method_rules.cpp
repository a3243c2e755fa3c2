/*
 * Builds the request bodies for storing a payout method and for making one the default, and
 * prepares field names for display.
 */
#include "features/disbursement/helpers/withdraw_method_rules.h"

#include "features/disbursement/domain/models/disbursement_method_model.h"
#include "features/payment/helpers/wallet_rules.h"
#include "util/json_reader.h"

namespace WithdrawMethodRules {

AddBody addBody(const WidthDrawMethodModel& kind, const QList<MethodFields>& fields,
                const QStringList& texts) {
    AddBody out;
    // Checked before the body is started, so a refusal carries a key and no half-filled body.
    if (WalletRules::hasEmptyRequired(fields, texts)) {
        out.errorKey = QStringLiteral("required_fields_can_not_be_empty");
        return out;
    }
    out.body = Json::object();
    // Written first, as the body is sent in its key order. An id of 3 goes out as "3"; a kind
    // without an id sends empty text, not a missing key.
    out.body["withdraw_method_id"] = json::toStd(kind.id ? QString::number(*kind.id) : QString());
    WalletRules::appendFieldValues(out.body, fields, texts);
    return out;
}

Json makeDefaultBody(const Methods& method) {
    Json body = Json::object();
    body["id"] = json::toStd(method.id ? QString::number(*method.id) : QString());
    body["is_default"] = "1";
    return body;
}

QString userInputTitle(const QString& userInput) {
    QString title = userInput;
    // Replaces within the local copy, so "account_number" gives "account number" and the argument
    // stays as it was.
    return title.replace(QLatin1Char('_'), QLatin1Char(' '));
}

}  // namespace WithdrawMethodRules
