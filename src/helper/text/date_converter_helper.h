#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

// A date text that does not fit the pattern it is read with.
class DateFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Conversions between the back end's date texts ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "HH:mm") and
// the texts shown. Texts are written with English month abbreviations and "AM"/"PM"; reading is
// lenient: what is left over once the pattern is filled is ignored. A text that does not fit throws
// DateFormatError. Date-times are local time throughout.
class DateConverter final {
public:
    DateConverter() = delete;

    // The configured clock: "HH:mm" when the configuration's timeformat is "24", else "hh:mm a".
    static QString _timeFormatter();

    static QDateTime dateTimeStringToDate(const QString& text);
    // → "dd MMM yyyy"
    static QString dateTimeStringToDateOnly(const QString& text);
    // → "dd/MM/yyyy  " (two blanks) and the time in the configured clock
    static QString dateTimeStringToDateTime(const QString& text);
    // "yyyy-MM-dd" → "dd MMM yyyy"
    static QString convertDateToDate(const QString& text);
    // → "yyyy-MM-dd"
    static QString dateTimeForCoupon(const QDateTime& dateTime);
    // "yyyy-MM-ddTHH:mm:ss.SSS", taken as local time as written (no time-zone conversion).
    static QDateTime isoStringToLocalDate(const QString& text);
    // → "dd MMM yyyy | HH:mm a": a 24-hour clock followed by AM/PM.
    static QString isoStringToLocalDateTimeOnly(const QString& text);
    // → "MMM d, yyyy " (date only, ending in a blank), in local time.
    static QString localDateToIsoStringAMPM(const QDateTime& dateTime);
    // "HH:mm" → that time on 1 January 1970.
    static QDateTime convertTimeToDateTime(const QString& time);
    // → "HH:mm"
    static QString convertTimeToTime(const QDateTime& dateTime);
    // "HH:mm" → the same time in the configured clock.
    static QString convertStringTimeToTime(const QString& time);
    // An ISO time stamp of at least 23 characters → "dd MMM, yyyy".
    static QString dateTimeStringForDisbursement(const QString& text);

    // Whether now lies strictly inside the daily window from start to end; a window whose end is
    // before its start runs across midnight. No start means 00:00:00, no end 23:59:00. With isoTime
    // the texts are ISO time stamps whose date part is ignored; otherwise "HH:mm".
    static bool isAvailable(const std::optional<QString>& start, const std::optional<QString>& end,
                            bool isoTime = false);
    // Whether the moment "yyyy-MM-dd HH:mm:ss" is already past; false for none.
    static bool isBeforeTime(const std::optional<QString>& dateTime);
    // Whole minutes from now to the expected delivery: the scheduled (else created) moment plus the
    // processing minutes, or else the lower end of the delivery time ("30-40" → 30). Truncated
    // towards zero; negative once the moment has passed.
    static qint64 differenceInMinute(const std::optional<QString>& deliveryTime,
                                     const QString& createdAt, std::optional<int> processingMinutes,
                                     const std::optional<QString>& scheduledAt);
};
