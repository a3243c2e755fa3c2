/*
 * Picks the number of decimals from the rate itself, then leaves the formatting to shared helpers.
 */
#include "util/percent_text.h"

#include "util/money_rounding.h"

#include <cmath>

namespace {

// Tested before rounding: 9.96 is not whole and asks for one decimal.
bool isWhole(double rate) {
    return std::isfinite(rate) && rate == std::floor(rate);
}

}  // namespace

QString percentOneDecimal(double rate) {
    return fixedDecimals(rate, isWhole(rate) ? 0 : 1);
}

QString percentTwoDecimals(double rate) {
    return fixedDecimals(rate, isWhole(rate) ? 0 : 2);
}

QString percentShortest(double rate) {
    return isWhole(rate) ? fixedDecimals(rate, 0) : shortestDecimalText(rate);
}
