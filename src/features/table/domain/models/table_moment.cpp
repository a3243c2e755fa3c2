#include "features/table/domain/models/table_moment.h"

#include <QRegularExpression>

#include <cstdio>
#include <limits>

#include "util/clock.h"

TableMoment TableMoment::now() {
    return TableMoment{Clock::now(), 0, false};
}

namespace {

// The local offset in seconds at an instant, looked up once per quarter of an hour: offsets only
// change at whole minutes, in practice at whole quarters, and every lookup of the system's zone
// reads the zone file again. A floor of two thousand lines would read it two thousand times.
int localOffsetAt(qint64 msecsSinceEpoch) {
    constexpr qint64 quarter = 15 * 60'000;
    thread_local qint64 cachedQuarter = std::numeric_limits<qint64>::min();
    thread_local int cachedOffset = 0;
    const qint64 q = msecsSinceEpoch >= 0 ? msecsSinceEpoch / quarter
                                          : (msecsSinceEpoch - quarter + 1) / quarter;
    if (q != cachedQuarter) {
        cachedOffset = QDateTime::fromMSecsSinceEpoch(q * quarter).offsetFromUtc();
        cachedQuarter = q;
    }
    return cachedOffset;
}

// The instant of a local wall-clock time, as the program's clock gives local times.
QDateTime fromLocalWallClock(const QDate& date, const QTime& time) {
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    int offset = localOffsetAt(wall);
    const int atInstant = localOffsetAt(wall - offset * 1000LL);
    if (atInstant != offset) offset = atInstant;
    return QDateTime::fromMSecsSinceEpoch(wall - offset * 1000LL, Qt::OffsetFromUTC, offset);
}

int digitsAt(const QString& text, int from, int count, bool& ok) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit()) {
            ok = false;
            return 0;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

// "yyyy-MM-ddTHH:mm:ss", a fraction of up to nine digits and an optional "Z": what every PC
// writes, read without a regular expression.
std::optional<TableMoment> parseCommonForm(const QString& text) {
    const int n = int(text.size());
    if (n < 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
        (text.at(10) != QLatin1Char('T') && text.at(10) != QLatin1Char(' ')) ||
        text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return std::nullopt;
    bool ok = true;
    const QDate date(digitsAt(text, 0, 4, ok), digitsAt(text, 5, 2, ok), digitsAt(text, 8, 2, ok));
    const int hour = digitsAt(text, 11, 2, ok);
    const int minute = digitsAt(text, 14, 2, ok);
    const int second = digitsAt(text, 17, 2, ok);
    int at = 19;
    int micros = 0;
    if (at < n && text.at(at) == QLatin1Char('.')) {
        int digits = 0;
        for (++at; at < n && text.at(at).isDigit(); ++at, ++digits)
            if (digits < 6) micros = micros * 10 + text.at(at).digitValue();
        if (digits == 0) return std::nullopt;
        for (int d = digits; d < 6; ++d) micros *= 10;
    }
    const bool utc = at < n && (text.at(at) == QLatin1Char('Z') || text.at(at) == QLatin1Char('z'));
    if (utc) ++at;
    if (!ok || at != n || !date.isValid()) return std::nullopt;
    const QTime time(hour, minute, second, micros / 1000);
    if (!time.isValid()) return std::nullopt;
    TableMoment moment;
    moment.extraMicros = micros % 1000;
    moment.utc = utc;
    moment.dateTime = utc ? QDateTime(date, time, Qt::UTC) : fromLocalWallClock(date, time);
    return moment;
}

// Years outside 0–9999 in the printf form (a sign, or more digits).
QString widePastOrFutureText(const QDateTime& shown, int extraMicros, bool utc) {
    const QDate d = shown.date();
    const QTime t = shown.time();
    char buffer[64];
    int length =
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(),
                      d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
    if (extraMicros != 0)
        length +=
            std::snprintf(buffer + length, sizeof buffer - size_t(length), "%03d", extraMicros);
    if (utc) buffer[length++] = 'Z';
    return QString::fromLatin1(buffer, length);
}

}  // namespace

QString TableMoment::toIsoText() const {
    // The wall-clock fields of the moment as it stands: a local moment in its own offset, a UTC
    // one in UTC; no look-up of the system's zone. Written digit by digit: every line of the
    // floor carries one, and the whole floor is written on every change.
    const QDateTime shown = utc ? dateTime.toUTC() : dateTime;
    const QDate d = shown.date();
    const QTime t = shown.time();
    const int year = d.year();
    if (year < 0 || year > 9999 || extraMicros < 0 || extraMicros > 999)
        return widePastOrFutureText(shown, extraMicros, isUtc());
    char buffer[32];
    const auto put = [&buffer](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            buffer[at + i] = char('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    buffer[4] = '-';
    put(5, d.month(), 2);
    buffer[7] = '-';
    put(8, d.day(), 2);
    buffer[10] = 'T';
    put(11, t.hour(), 2);
    buffer[13] = ':';
    put(14, t.minute(), 2);
    buffer[16] = ':';
    put(17, t.second(), 2);
    buffer[19] = '.';
    put(20, t.msec(), 3);
    int length = 23;
    if (extraMicros != 0) {
        put(length, extraMicros, 3);
        length += 3;
    }
    if (isUtc()) buffer[length++] = 'Z';
    return QString::fromLatin1(buffer, length);
}

std::optional<TableMoment> TableMoment::parse(const QString& text) {
    if (std::optional<TableMoment> common = parseCommonForm(text)) return common;
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*([+-]?\d{4,6})-(\d{2})-(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)?)"
        R"(\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // Six digits at most count, as the other PCs write them; more are cut.
    const QString fraction = m.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
    const int micros = fraction.toInt();
    const QTime time(hour, minute, second, micros / 1000);
    if (!time.isValid()) return std::nullopt;
    TableMoment moment;
    moment.extraMicros = micros % 1000;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        moment.dateTime = fromLocalWallClock(date, time);
        return moment;
    }
    QDateTime utc(date, time, Qt::UTC);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        utc = utc.addSecs(-sign * (hours * 3600 + minutes * 60));
    }
    moment.dateTime = utc;
    moment.utc = true;
    return moment;
}

bool TableMoment::operator==(const TableMoment& other) const {
    return isUtc() == other.isUtc() && extraMicros == other.extraMicros &&
           dateTime.toMSecsSinceEpoch() == other.dateTime.toMSecsSinceEpoch();
}
