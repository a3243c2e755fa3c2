#pragma once

#include <QString>

#include <optional>

// Money as most screens show it, in the style the server configuration sets: its currency symbol
// on its side, its number of decimals, "." as decimal point and "," between thousands. The
// configuration is read at every call, so a newly fetched one shows at once.
class PriceConverter final {
public:
    PriceConverter() = delete;

    // The decimals used while no configuration has been received.
    static constexpr int fallbackDigits = 2;

    // The discount applies only when both it and its type ("amount" or "percent") are given. The
    // amount is cut, not rounded, to the configured decimals (see toFixed).
    static QString convertPrice(double amount, std::optional<double> discount = std::nullopt,
                                const std::optional<QString>& discountType = std::nullopt);
    // value cut to `digits` decimals towards minus infinity once floating-point noise is absorbed.
    static double toFixed(int digits, double value);
    // "amount": price − discount; "percent": price − discount % of price; else the price.
    static double convertWithDiscount(double discount, const QString& discountType, double price);
    // percentage / 100 × amount, not rounded.
    static double calculation(double percentage, double amount);
};
