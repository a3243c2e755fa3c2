/*
 * Formats the store card's rating, rating count and discount banner. Words come from translation
 * keys through Messages, and amounts of money go through PriceConverter. Absent numbers are
 * treated as 0, which for the purchase minimum and discount maximum means no line.
 */
#include "features/restaurant/helpers/store_page_texts.h"

#include "helper/text/price_converter.h"
#include "util/messages.h"
#include "util/money_rounding.h"

namespace StorePageTexts {

namespace {

QString text(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

}  // namespace

QString averageRating(std::optional<double> average) {
    return QString::number(average.value_or(0), 'f', 1);
}

QString ratingCount(std::optional<qint64> count) {
    return QString::number(count.value_or(0)) + QLatin1Char(' ') + text("ratings");
}

// A discount of 10 with a minimum of 50 and no maximum gives four lines: the discount, the offer,
// an empty one and the minimum. Callers cannot rely on a fixed index for the limits: the maximum
// is the fourth line when there is no minimum and the fifth when there is.
QStringList discountBanner(const Discount& discount) {
    const QString value = shortestDecimalText(discount.discount.value_or(0));
    QStringList lines{value + QStringLiteral("% ") + text("off"),
                      text("enjoy") + QLatin1Char(' ') + value + QStringLiteral("% ") +
                          text("off_on_all_categories")};
    const double minimum = discount.minPurchase.value_or(0);
    const double maximum = discount.maxDiscount.value_or(0);
    if (minimum == 0 && maximum == 0) return lines;
    lines.append(QString());
    if (minimum != 0)
        lines.append(QStringLiteral("[ ") + text("minimum_purchase") + QStringLiteral(": ") +
                     PriceConverter::convertPrice(minimum) + QStringLiteral(" ]"));
    if (maximum != 0)
        lines.append(QStringLiteral("[ ") + text("maximum_discount") + QStringLiteral(": ") +
                     PriceConverter::convertPrice(maximum) + QStringLiteral(" ]"));
    return lines;
}

}  // namespace StorePageTexts
