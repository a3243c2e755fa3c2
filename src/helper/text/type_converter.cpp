/*
 * Strips the brackets, splits at commas and keeps, in order, the parts that parse whole as 64-bit
 * integers.
 */
#include "helper/text/type_converter.h"

#include <charconv>
#include <optional>

namespace {

std::optional<qint64> readInteger(QStringView part) {
    const QByteArray latin = part.trimmed().toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    // from_chars accepts a minus but no plus, so "+5" is read from its digit on.
    if (first != last && *first == '+') ++first;
    // One sign at most: from_chars would take the "-" of "+-3".
    if (first == last || *first == '+' || (first != latin.constData() && *first == '-'))
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number beyond qint64 sets the error; "12x" stops before the end. Both are refused.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

QList<qint64> convertIntoListOfInteger(const QString& text) {
    QString bare = text;
    bare.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QList<qint64> out;
    // "()" leaves one empty part, which readInteger refuses, so the list comes out empty.
    for (const QStringView part : QStringView(bare).split(QLatin1Char(','))) {
        if (const auto n = readInteger(part)) out.append(*n);
    }
    return out;
}
