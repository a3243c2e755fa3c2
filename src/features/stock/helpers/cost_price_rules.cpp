/*
 * Converts between the price, margin and other-costs fields of a receipt line and their texts. The
 * typed functions first change the line, then answer the text of the field that has to follow.
 */
#include "features/stock/helpers/cost_price_rules.h"

#include "features/stock/domain/models/manual_entry_models.h"
#include "util/money_input_formatter.h"
#include "util/money_rounding.h"
#include "util/money_text.h"

namespace CostPriceRules {

QString number(double value) {
    return commaDecimals(value);
}

double parseNumber(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return readDecimalNumber(t).value_or(0.0);
}

double saleFromMargin(double effectiveCost, double margin) {
    // A cost of 10 with a margin of 50 gives 15; marginOf is the way back.
    return effectiveCost * (1 + margin / 100);
}

double marginOf(double sale, double effectiveCost) {
    // Keeps a zero cost out of the division below; a negative one answers 0 as well.
    if (effectiveCost <= 0) return 0;
    return (sale / effectiveCost - 1) * 100;
}

QString saleTyped(ManualEntryLine& line, const QString& saleText) {
    // The price goes in first, since the margin is read back from the line.
    line.salePrice = MoneyInputFormatter::parse(saleText);
    return number(line.marginPct());
}

QString marginTyped(ManualEntryLine& line, const QString& marginText) {
    line.salePrice = saleFromMargin(line.effectiveCost(), parseNumber(marginText));
    return MoneyInputFormatter::format(*line.salePrice);
}

QString otherTyped(ManualEntryLine& line, const QString& otherText, const QString& marginText) {
    // Stored before marginTyped reads the line's effective cost, so the new price is worked out on
    // the updated line.
    line.otherPct = parseNumber(otherText);
    return marginTyped(line, marginText);
}

QString otherText(const ManualEntryLine& line) {
    return number(line.otherPct);
}

QString marginText(const ManualEntryLine& line) {
    return number(line.marginPct());
}

QString saleText(const ManualEntryLine& line) {
    // A line with no price yet shows the text of 0.
    return MoneyInputFormatter::format(line.salePrice.value_or(0));
}

}  // namespace CostPriceRules
