/*
 * Works out the start and end of a list's period from a given moment and writes such moments as
 * query text.
 */
#include "features/stock/helpers/stock_period.h"

#include <QLocale>

QDate StockPeriod::normalisedDate(int year, int month, int day) {
    // Division and remainder round toward zero, so months below 1 need the correction. Year 2031
    // with month -1 gives y 2031 and m -2, then m 10 and y 2030: November 2030.
    int y = year + (month - 1) / 12;
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // Counting from the 1st lets days overflow: 31 February 2031 is 1 February plus 30 days, 3
    // March.
    return QDate(y, m + 1, 1).addDays(day - 1);
}

QDateTime StockPeriod::end(const QDateTime& now) {
    return QDateTime(now.date(), QTime(23, 59));
}

QDateTime StockPeriod::start(StockPeriodPreset preset, const QDateTime& now) {
    const QDate today = now.date();
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();
    switch (preset) {
    case StockPeriodPreset::today:
        return QDateTime(today, QTime(0, 0));
    case StockPeriodPreset::sevenDays:
        return now.addSecs(-7 * 24 * 3600);
    case StockPeriodPreset::oneMonth:
        return QDateTime(normalisedDate(y, m - 1, d), QTime(0, 0));
    case StockPeriodPreset::threeMonths:
        return QDateTime(normalisedDate(y, m - 3, d), QTime(0, 0));
    case StockPeriodPreset::sixMonths:
        return QDateTime(normalisedDate(y, m - 6, d), QTime(0, 0));
    case StockPeriodPreset::oneYear:
        return QDateTime(normalisedDate(y - 1, m, d), QTime(0, 0));
    }
    return QDateTime(today, QTime(0, 0));
}

std::optional<QString> StockPeriod::queryText(const std::optional<QDateTime>& moment) {
    if (!moment) return std::nullopt;
    // The C locale keeps the digits plain whatever the system's language.
    return QLocale::c().toString(*moment, QStringLiteral("yyyy-MM-dd HH:mm")) +
           QStringLiteral(":00");
}
