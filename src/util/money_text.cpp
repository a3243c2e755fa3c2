#include "util/money_text.h"

#include "util/money_input_formatter.h"
#include "util/money_rounding.h"

#include <cmath>

QString brazilianMoney(double amount) {
    // The field's form keeps digits only, so the sign is written here, in front of the symbol.
    const QString digits = MoneyInputFormatter::format(std::fabs(amount));
    const bool negative = amount < 0 && digits != QLatin1String("0,00");
    return (negative ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + digits;
}

QString commaDecimals(double amount) {
    return fixedDecimals(amount, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString printedMoney(double amount) {
    return QStringLiteral("R$ ") + commaDecimals(amount);
}

QString pointMoney(double amount) {
    return QStringLiteral("R$ ") + fixedDecimals(amount, 2);
}
