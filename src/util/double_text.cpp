/*
 * Writes a double in plain or exponent notation, chosen by its decimal exponent. The standard
 * library supplies the shortest digits; the code takes their point out and places it anew. Zeros
 * and non-finite values return early with fixed texts.
 */
#include "util/double_text.h"

#include <charconv>
#include <cmath>
#include <string>

QString shortestDoubleText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Both zeros compare equal to 0, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest round-trip digits in scientific form, "d.ddde±x", then laid out by the rule.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const bool negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::stoi(text.substr(ePos + 1));

    std::string out = negative ? "-" : "";
    if (exponent >= 21 || exponent < -6) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        // 1500 has the digits "15" and exponent 3, so two zeros fill up its four integer digits:
        // "1500.0". 12.5 has "125" and exponent 1, so the point falls after two digits.
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0') + ".0";
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        // 0.00125 has exponent -3, which puts two zeros between the point and "125".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromStdString(out);
}
