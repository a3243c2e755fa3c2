#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The periods the stock lists offer, worked out from the moment they are chosen.
enum class StockPeriodPreset { today, sevenDays, oneMonth, threeMonths, sixMonths, oneYear };

namespace StockPeriod {

// Today at 23:59, whatever the preset.
QDateTime end(const QDateTime& now);
// "7D": seven days back at the time of day of `now`; the others at 00:00 of the calendar day
// reached by going back on the year, month and day fields, normalised as a date built from them
// is (31 May less one month is 1 May, 31 May less three months in a common year is 3 March).
QDateTime start(StockPeriodPreset preset, const QDateTime& now);
// A calendar date from fields that may be out of range: a month below 1 falls in an earlier
// year, a day past the month's end runs into the next month.
QDate normalisedDate(int year, int month, int day);
// "2031-09-14 00:00:00": to the minute, the seconds always "00"; none gives none.
std::optional<QString> queryText(const std::optional<QDateTime>& moment);

}  // namespace StockPeriod
