/*
 * The longer overload builds the tag from what it is given; the shorter one looks up the currency
 * symbol and the translated word first.
 */
#include "helper/text/discount_tag_text.h"

#include <cmath>

#include "interface/server_config.h"
#include "util/double_text.h"
#include "util/messages.h"

QString discountTagText(double discount, const QString& discountType, const QString& currencySymbol,
                        const QString& offText) {
    // NaN and infinity are turned away too, as neither gives a readable tag.
    if (!std::isfinite(discount) || !(discount > 0)) return {};
    const QString unit =
        discountType == QLatin1String("percent") ? QStringLiteral("%") : currencySymbol;
    return shortestDoubleText(discount) + unit + u' ' + offText;
}

QString discountTagText(double discount, const QString& discountType) {
    const ConfigModel* config = ServerConfig::current();
    // With no configuration or symbol the number stands alone, as in "10.0 off".
    const QString symbol = config ? config->currencySymbol.value_or(QString()) : QString();
    return discountTagText(discount, discountType, symbol, Messages::text(QStringLiteral("off")));
}
