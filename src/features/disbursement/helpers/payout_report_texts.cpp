/*
 * Builds the display texts of one payout from its optional fields, with a substitute for a value
 * that is none.
 */
#include "features/disbursement/helpers/payout_report_texts.h"

#include "features/disbursement/domain/models/disbursement_report_model.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "util/messages.h"

namespace PayoutReportTexts {

QString methodName(const Disbursements& payout) {
    // A deleted method and a nameless one differ: the second gives an empty name, and methodLine
    // then ends in " : ".
    if (!payout.withdrawMethod) return Messages::text(QStringLiteral("payment_method_deleted"));
    return payout.withdrawMethod->methodName.value_or(QString());
}

QString methodLine(const Disbursements& payout) {
    // Returns early so that the deletion text stands without the "payment_method" label.
    if (!payout.withdrawMethod) return methodName(payout);
    return Messages::text(QStringLiteral("payment_method")) + QStringLiteral(" : ") +
           methodName(payout);
}

QString dateText(const Disbursements& payout) {
    const QString createdAt = payout.createdAt.value_or(QString());
    try {
        // An absent time goes in as empty text, which is also what comes back if the converter
        // refuses it.
        return DateConverter::dateTimeStringForDisbursement(createdAt);
    } catch (const DateFormatError&) {
        return createdAt;
    }
}

QString statusText(const Disbursements& payout) {
    return Messages::text(payout.status.value_or(QString()));
}

QString amountText(const Disbursements& payout) {
    return PriceConverter::convertPrice(payout.disbursementAmount.value_or(0));
}

}  // namespace PayoutReportTexts
