#pragma once

#include <QDateTime>
#include <QString>

// The period a fee report asks for: from the first day of the month at 00:00 to the moment its
// controller or screen was made, until the user picks another. Only the calendar days travel, as
// "yyyy-MM-dd".
struct ReportPeriod final {
    QDateTime from;
    QDateTime to;

    static ReportPeriod monthSoFar(const QDateTime& now);
    QString fromText() const { return from.toString(QStringLiteral("yyyy-MM-dd")); }
    QString toText() const { return to.toString(QStringLiteral("yyyy-MM-dd")); }
};

inline ReportPeriod ReportPeriod::monthSoFar(const QDateTime& now) {
    const QDate today = now.date();
    return ReportPeriod{QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now};
}
