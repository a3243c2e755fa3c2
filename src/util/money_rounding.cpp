#include "util/money_rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

double roundHalfAwayFromZero(double x) {
    return std::round(x);
}

double roundToCents(double x) {
    return roundHalfAwayFromZero(x * 100) / 100;
}

double percentInCents(double base, double percent) {
    return roundToCents(base * percent / 100);
}

qint64 centsOf(double x) {
    const double n = roundHalfAwayFromZero(x * 100);
    // Beyond the range of whole cents there is no meaningful amount; clamp instead of overflowing.
    if (!std::isfinite(n)) return 0;
    if (n >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (n <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(n);
}

double cutToDecimals(int digits, double x) {
    const double m = std::pow(10.0, digits);
    const double y = x * m;
    const double denoised = roundHalfAwayFromZero(y * m) / m;
    // + 0.0 turns a negative zero into a plain zero, so "-0.00" is never shown.
    return std::floor(denoised) / m + 0.0;
}

QString fixedDecimals(double x, int digits) {
    QString s = QString::number(x, 'f', digits);
    if (s.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (qsizetype i = 1; i < s.size() && allZero; ++i) {
            const QChar c = s.at(i);
            allZero = c == QLatin1Char('0') || c == QLatin1Char('.');
        }
        if (allZero) s.remove(0, 1);
    }
    return s;
}

std::optional<double> readDecimalNumber(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 512) return std::nullopt;
    qsizetype i = 0;
    const auto digitAt = [&](qsizetype k) {
        return k < t.size() && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9');
    };
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) ++i;
    qsizetype digits = 0;
    while (digitAt(i)) ++i, ++digits;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i)) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
        if (!digitAt(i)) return std::nullopt;
        while (digitAt(i)) ++i;
    }
    if (i != t.size()) return std::nullopt;
    // from_chars, unlike strtod, ignores the process locale (which may want "," as decimal point).
    const QByteArray latin = t.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString shortestDecimalText(double x) {
    if (!std::isfinite(x)) return QString::number(x);
    // Fixed notation in its shortest round-trip form: up to 309 integer digits.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (error != std::errc()) return QString::number(x, 'g', 17);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

qint64 centsOfTwoDecimals(double x) {
    const QString text = fixedDecimals(x, 2);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qint64 cents = text.left(dot).toLongLong() * 100 + text.mid(dot + 1).toLongLong();
    return text.startsWith(QLatin1Char('-')) ? cents - 2 * text.mid(dot + 1).toLongLong() : cents;
}
