#pragma once

#include <QDateTime>
#include <QString>

// The period the service-fee and commission reports ask for: from the first day of the month at
// 00:00 to the moment the controller was made, until a screen sets another. Only the calendar
// days travel, as "yyyy-MM-dd".
struct StaffEarningRange final {
    QDateTime from;
    QDateTime to;

    static StaffEarningRange monthSoFar(const QDateTime& now);
    QString fromText() const { return from.toString(QStringLiteral("yyyy-MM-dd")); }
    QString toText() const { return to.toString(QStringLiteral("yyyy-MM-dd")); }
};

inline StaffEarningRange StaffEarningRange::monthSoFar(const QDateTime& now) {
    const QDate today = now.date();
    return StaffEarningRange{QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now};
}
