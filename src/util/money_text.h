#pragma once

#include <QString>

// The money texts that are not the configured style, each written in one place. The configured
// style of most screens is PriceConverter::convertPrice (helper/text); what a money field holds
// while typing is MoneyInputFormatter's.

// "R$ 1.234,50", "-R$ 20,25": "." between thousands and "," before two decimals, rounded to the
// cent; an amount that rounds to no cents has no sign.
QString brazilianMoney(double amount);

// "1234,50", "-50,00": two decimals after a comma, correctly rounded, no thousands separator.
QString commaDecimals(double amount);

// "R$ 1234,50", "R$ -50,00": the form printed receipts use.
QString printedMoney(double amount);

// "R$ 12.50", "R$ 1234.50": two decimals after a point, no thousands separator.
QString pointMoney(double amount);
