/*
 * Turns date and time texts into QDateTime values and back into display texts, and compares such
 * times with the present. Reading goes through read(), where readFields() splits the text by a
 * pattern and toDateTime() builds the value; writing goes through write(), which first translates
 * the pattern for Qt. A text that does not fit its pattern raises DateFormatError, which nothing
 * here catches, so it reaches the caller. Values are built as local time from the digits as
 * written, with no zone conversion. The "now" of the comparisons comes from Clock::now().
 */
#include "helper/text/date_converter_helper.h"

#include <QLocale>

#include <algorithm>

#include "interface/server_config.h"
#include "util/clock.h"

namespace {

constexpr auto dateTimePattern = "yyyy-MM-dd HH:mm:ss";
constexpr auto datePattern = "yyyy-MM-dd";
// The fraction is required: a text that stops after the seconds fails at the ".".
constexpr auto isoPattern = "yyyy-MM-ddTHH:mm:ss.SSS";
constexpr auto timePattern = "HH:mm";
constexpr qint64 dayInSeconds = 24 * 60 * 60;

bool isPatternLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Fields that a pattern lacks keep these defaults, so "18:30" read by timePattern becomes 1
// January 1970, 18:30.
struct Fields {
    qint64 year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

[[noreturn]] void fail(const QString& text, const char* pattern) {
    throw DateFormatError(QStringLiteral("\"%1\" does not fit \"%2\"")
                              .arg(text, QLatin1String(pattern))
                              .toStdString());
}

// Fills the fields of `pattern` from the start of `text`. Numbers take all the digits that follow;
// literals must match; what follows the last field is ignored.
Fields readFields(const QString& text, const char* pattern) {
    Fields f;
    const QLatin1String p(pattern);
    qsizetype at = 0;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i);
        // "T" is a letter but stands for itself in isoPattern, so it is matched as a literal.
        if (!isPatternLetter(c) || c == QLatin1Char('T')) {
            if (at >= text.size() || text.at(at) != c) fail(text, pattern);
            ++at;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < p.size() && p.at(i + run) == c) ++run;
        i += run;
        const qsizetype begin = at;
        qint64 value = 0;
        // isDigit() also accepts digits of other scripts, for which subtracting '0' gives no digit
        // value, hence the ASCII test. Eighteen digits always fit in a qint64.
        while (at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128 &&
               at - begin < 18) {
            value = value * 10 + (text.at(at).unicode() - '0');
            ++at;
        }
        const qsizetype digits = at - begin;
        // One digit is enough whatever the length of the run in the pattern: "2024-5-1" fits
        // "yyyy-MM-dd".
        if (digits == 0) fail(text, pattern);
        switch (c.toLatin1()) {
            case 'y':
                f.year = value;
                break;
            case 'M':
                f.month = value;
                break;
            case 'd':
                f.day = value;
                break;
            case 'H':
                f.hour = value;
                break;
            case 'm':
                f.minute = value;
                break;
            case 's':
                f.second = value;
                break;
            case 'S': {
                // A fraction of a second, however many digits: ".5" is 500 ms, ".123456" 123 ms.
                qint64 ms = value;
                for (qsizetype k = digits; k < 3; ++k) ms *= 10;
                for (qsizetype k = 3; k < digits; ++k) ms /= 10;
                f.millisecond = ms;
                break;
            }
            default:
                fail(text, pattern);
        }
    }
    return f;
}

// Out-of-range parts carry over, as the lenient reading does (month 13 is January of the next
// year).
QDateTime toDateTime(const Fields& f) {
    if (f.year < 1 || f.year > 9999) throw DateFormatError("year out of range");
    // The cap on months keeps the cast to int in range. Days count on from the first of the month,
    // so 2023-02-31 becomes 3 March 2023, and month 0 is December of the year before.
    QDate date = QDate(int(f.year), 1, 1).addMonths(int(std::min<qint64>(f.month - 1, 1200000)));
    date = date.addDays(f.day - 1);
    const qint64 ms = ((f.hour * 60 + f.minute) * 60 + f.second) * 1000 + f.millisecond;
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

QDateTime read(const QString& text, const char* pattern) {
    return toDateTime(readFields(text, pattern));
}

// Our patterns are those of the Unicode locale data markup; Qt writes "a" as "AP" and "SSS" as
// "zzz". Literal text is quoted so that no letter of it is taken for a field.
QString toQtPattern(QStringView pattern) {
    // Example: "hh:mm a" becomes "hh':'mm' 'AP". The AP is also what makes Qt write "hh" on the
    // 12-hour clock.
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        if (!isPatternLetter(c)) {
            // The whole literal in one quoted piece: two quotes in a row would be a quote sign.
            while (i + run < pattern.size() && !isPatternLetter(pattern.at(i + run))) ++run;
            out += QLatin1Char('\'') + pattern.mid(i, run).toString() + QLatin1Char('\'');
        } else {
            while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
            if (c == QLatin1Char('a')) {
                out += QLatin1String("AP");
            } else if (c == QLatin1Char('S')) {
                out += QString(run, QLatin1Char('z'));
            } else {
                out += pattern.mid(i, run).toString();
            }
        }
        i += run;
    }
    return out;
}

// The C locale keeps month names and AM/PM in English whatever the language of the system.
QString write(const QDateTime& dateTime, QStringView pattern) {
    return QLocale::c().toString(dateTime, toQtPattern(pattern));
}

// Takes only hour, minute and second from `timeOfDay`; its date and milliseconds are dropped.
QDateTime atTimeOn(const QDate& date, const QDateTime& timeOfDay) {
    const QTime t = timeOfDay.time();
    return QDateTime(date, QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace

// The 24-hour clock needs the setting to be exactly "24"; a missing configuration or any other
// value gives the 12-hour one.
QString DateConverter::_timeFormatter() {
    const ConfigModel* config = ServerConfig::current();
    if (config && config->timeformat.value_or(QString()) == QLatin1String("24"))
        return QStringLiteral("HH:mm");
    return QStringLiteral("hh:mm a");
}

QDateTime DateConverter::dateTimeStringToDate(const QString& text) {
    return read(text, dateTimePattern);
}

QString DateConverter::dateTimeStringToDateOnly(const QString& text) {
    return write(read(text, dateTimePattern), u"dd MMM yyyy");
}

QString DateConverter::dateTimeStringToDateTime(const QString& text) {
    const QDateTime dateTime = read(text, dateTimePattern);
    // 2024-05-01 18:30:00 gives "01/05/2024  18:30" or "01/05/2024  06:30 PM", depending on the
    // configured clock.
    return write(dateTime, u"dd/MM/yyyy  ") + write(dateTime, _timeFormatter());
}

QString DateConverter::convertDateToDate(const QString& text) {
    return write(read(text, datePattern), u"dd MMM yyyy");
}

QString DateConverter::dateTimeForCoupon(const QDateTime& dateTime) {
    return write(dateTime, u"yyyy-MM-dd");
}

QDateTime DateConverter::isoStringToLocalDate(const QString& text) {
    return read(text, isoPattern);
}

QString DateConverter::isoStringToLocalDateTimeOnly(const QString& text) {
    return write(read(text, isoPattern), u"dd MMM yyyy | HH:mm a");
}

QString DateConverter::localDateToIsoStringAMPM(const QDateTime& dateTime) {
    // A value held in another zone is moved to local time first, which can change the day shown.
    // The text ends with a space.
    return write(dateTime.toLocalTime(), u"MMM d, yyyy ");
}

QDateTime DateConverter::convertTimeToDateTime(const QString& time) {
    return read(time, timePattern);
}

QString DateConverter::convertTimeToTime(const QDateTime& dateTime) {
    return write(dateTime, u"HH:mm");
}

QString DateConverter::convertStringTimeToTime(const QString& time) {
    return write(read(time, timePattern), _timeFormatter());
}

QString DateConverter::dateTimeStringForDisbursement(const QString& text) {
    // 23 is the length of "2024-05-01T10:20:30.123": ten characters of date, the separator, twelve
    // of time. The separator becomes a space so that dateTimePattern fits; the fraction is left
    // over and ignored.
    if (text.size() < 23)
        throw DateFormatError(
            QStringLiteral("\"%1\" is shorter than 23 characters").arg(text).toStdString());
    const QString joined = text.mid(0, 10) + QLatin1Char(' ') + text.mid(11, 12);
    return write(read(joined, dateTimePattern), u"dd MMM, yyyy");
}

bool DateConverter::isAvailable(const std::optional<QString>& start,
                                const std::optional<QString>& end, bool isoTime) {
    // Read once, so that the day and the time compared belong to the same moment.
    const QDateTime r = Clock::now();
    const QDate today = r.date();
    const auto readTime = [isoTime](const QString& text) {
        return isoTime ? isoStringToLocalDate(text) : convertTimeToDateTime(text);
    };
    // Only the time of day of `start` and `end` counts, even when the text carries a date; both
    // are placed on today.
    QDateTime s = start ? atTimeOn(today, readTime(*start)) : QDateTime(today, QTime(0, 0));
    QDateTime e = end ? atTimeOn(today, readTime(*end)) : QDateTime(today, QTime(23, 59));
    if (e < s) {
        // Across midnight: the window that holds r is either the one that began yesterday or the
        // one that ends tomorrow.
        if (r < s) {
            // With 22:00 to 02:00: at 01:00 the start moves to yesterday and the window holds; at
            // 12:00 the end moves to tomorrow, but the start is still ahead, so the answer is no;
            // at 23:00 the end moves and it holds.
            if (r < e) {
                s = s.addSecs(-dayInSeconds);
            } else {
                e = e.addSecs(dayInSeconds);
            }
        } else {
            e = e.addSecs(dayInSeconds);
        }
    }
    // Both bounds are excluded, so equal start and end give a window that is never open.
    return r > s && r < e;
}

bool DateConverter::isBeforeTime(const std::optional<QString>& dateTime) {
    // An absent time is never past, while a present but unreadable one throws.
    if (!dateTime) return false;
    return dateTimeStringToDate(*dateTime) < Clock::now();
}

qint64 DateConverter::differenceInMinute(const std::optional<QString>& deliveryTime,
                                         const QString& createdAt,
                                         std::optional<int> processingMinutes,
                                         const std::optional<QString>& scheduledAt) {
    // `processingMinutes` wins when present, even as 0. Otherwise the lower end of a range counts,
    // "30-40" giving 30, and a text without a leading number leaves 0.
    qint64 minutes = processingMinutes.value_or(0);
    if (!processingMinutes && deliveryTime && !deliveryTime->isEmpty()) {
        bool ok = false;
        const int lower = deliveryTime->section(QLatin1Char('-'), 0, 0).trimmed().toInt(&ok);
        if (ok) minutes = lower;
    }
    const QDateTime base = dateTimeStringToDate(scheduledAt ? *scheduledAt : createdAt);
    const qint64 ms = Clock::now().msecsTo(base.addSecs(minutes * 60));
    // Division drops the fraction toward zero: 19 minutes 30 seconds left gives 19, 90 seconds
    // overdue gives -1, and less than a minute either way gives 0.
    return ms / 60000;
}
