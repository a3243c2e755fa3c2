/*
 * Builds the one-line text for an approved charge from the result alone.
 */
#include "interface/card_terminal_charge.h"

#include <QStringList>

#include "helper/text/price_converter.h"

QString approvedChargeText(const PinpdvChargeResult& result) {
    QStringList details;
    // An empty string counts as absent, so no stray separator or bare "NSU " appears.
    if (result.bandeira && !result.bandeira->isEmpty()) details.append(*result.bandeira);
    if (result.nsu && !result.nsu->isEmpty()) details.append(QStringLiteral("NSU ") + *result.nsu);
    QString text = PriceConverter::convertPrice(result.valor);
    if (!details.isEmpty()) text += QStringLiteral("  •  ") + details.join(QStringLiteral(" · "));
    return text;
}
