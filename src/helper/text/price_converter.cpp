/*
 * Turns an amount into display text in a fixed order: take off the discount, cut to the configured
 * decimals, group the thousands, then add the currency symbol. convertWithDiscount uses the same
 * discount arithmetic, so calculated and displayed prices follow one rule.
 */
#include "helper/text/price_converter.h"

#include <algorithm>

#include "interface/server_config.h"
#include "util/money_rounding.h"

namespace {

// Beyond this the double has no such decimals to show.
constexpr int maxDigits = 20;

// On an amount of 80, a discount of 10 gives 70 as "amount" and 72 as "percent"; an unknown type
// leaves 80.
double applyDiscount(double discount, const QString& type, double amount) {
    if (type == QLatin1String("amount")) return amount - discount;
    if (type == QLatin1String("percent")) return amount - discount / 100 * amount;
    return amount;
}

// "," before each group of three digits of the whole part, counted from its right end.
QString groupThousands(const QString& fixed) {
    // The minus is kept out of the digit count, or "-123456" would become "-,123,456".
    const qsizetype begin = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = fixed.indexOf(QLatin1Char('.'));
    if (end < 0) end = fixed.size();
    const qsizetype wholeDigits = end - begin;
    if (wholeDigits <= 3) return fixed;
    QString out;
    out.reserve(fixed.size() + wholeDigits / 3);
    out.append(QStringView(fixed).first(begin));
    for (qsizetype i = begin; i < end; ++i) {
        // For "1234567.50" end is 7, so commas go in before indexes 1 and 4, giving
        // "1,234,567.50".
        if (i > begin && (end - i) % 3 == 0) out.append(QLatin1Char(','));
        out.append(fixed.at(i));
    }
    out.append(QStringView(fixed).sliced(end));
    return out;
}

}  // namespace

QString PriceConverter::convertPrice(double amount, std::optional<double> discount,
                                     const std::optional<QString>& discountType) {
    if (discount && discountType) amount = applyDiscount(*discount, *discountType, amount);

    const ConfigModel* config = ServerConfig::current();
    int digits = fallbackDigits;
    // Clamped in 64 bits before narrowing to int, so an outsized setting stops at maxDigits
    // instead of wrapping.
    if (config && config->digitAfterDecimalPoint)
        digits = int(std::clamp<qint64>(*config->digitAfterDecimalPoint, 0, maxDigits));

    const QString grouped = groupThousands(fixedDecimals(toFixed(digits, amount), digits));
    if (!config || !config->currencySymbol) return grouped;
    const QString& symbol = *config->currencySymbol;
    // A missing direction, or one other than "right", puts the symbol in front.
    if (config->currencySymbolDirection.value_or(QString()) == QLatin1String("right"))
        return grouped + QLatin1Char(' ') + symbol;
    return symbol + QLatin1Char(' ') + grouped;
}

double PriceConverter::toFixed(int digits, double value) {
    return cutToDecimals(digits, value);
}

double PriceConverter::convertWithDiscount(double discount, const QString& discountType,
                                           double price) {
    return applyDiscount(discount, discountType, price);
}

double PriceConverter::calculation(double percentage, double amount) {
    return percentage / 100 * amount;
}
