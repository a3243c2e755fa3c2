#pragma once

#include <QString>

// The text of a product picture's discount tag: the discount as its shortest double ("10.0"),
// then "%" for the type "percent" or else the currency symbol, then a blank and the translated
// "off". Empty when there is no discount to show (not greater than 0).
QString discountTagText(double discount, const QString& discountType, const QString& currencySymbol,
                        const QString& offText);
// The same with the configured currency symbol and the translation table in force.
QString discountTagText(double discount, const QString& discountType);
