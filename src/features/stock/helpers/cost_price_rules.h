#pragma once

#include <QString>

struct ManualEntryLine;

// How other costs, margin and sale price of a receipt line follow each other. The value the user
// types wins: a margin or other-costs edit keeps the margin as typed and moves the sale price; a
// sale-price edit keeps the price and moves the margin. The sale price is kept at full precision;
// only its text is written to the cent. The margin is never stored: it is always read back from
// the price.
namespace CostPriceRules {

// 12.5 → "12,50", 1234.5 → "1234,50", -100 → "-100,00": two decimals, no thousands.
QString number(double value);
// A percentage as typed: every "," is the decimal point; what does not read (an empty text, or
// "1.234,5" with its two points) is 0.
double parseNumber(const QString& text);
// The sale price that gives margin `margin` (percent) over `effectiveCost`.
double saleFromMargin(double effectiveCost, double margin);
// The margin (percent) of `sale` over `effectiveCost`; 0 without a cost.
double marginOf(double sale, double effectiveCost);

// The sale price's field changed: the line takes the price typed; answers the margin's new text.
QString saleTyped(ManualEntryLine& line, const QString& saleText);
// The margin's field changed: the line takes the price of that margin; answers the price's new
// text.
QString marginTyped(ManualEntryLine& line, const QString& marginText);
// The other costs' field changed: the line takes them and the price that keeps the margin field's
// text; answers the price's new text.
QString otherTyped(ManualEntryLine& line, const QString& otherText, const QString& marginText);

// The texts the three fields start with for a line.
QString otherText(const ManualEntryLine& line);
QString marginText(const ManualEntryLine& line);
QString saleText(const ManualEntryLine& line);

}  // namespace CostPriceRules
