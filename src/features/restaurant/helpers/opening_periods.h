#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/profile/domain/models/schedules.h"

// The rules of the store's weekly opening periods, which the store form and the online
// catalogue's hours both edit.
namespace OpeningPeriods {

// The translation key of a day's label: 1 "monday" to 6 "saturday", any other number "sunday".
QString dayKey(qint64 day);
// A period as its chip shows it: the opening and closing time (their hours and minutes) in the
// configured clock format, joined by " - ".
QString periodText(const Schedules& period);

// The minutes since midnight of a time "HH:mm", with or without a seconds part; none when the
// text holds no such time.
std::optional<int> minutesOf(const QString& time);

// Whether the period from opening to closing (minutes) shares more than an instant with the one
// from otherOpening to otherClosing. Periods that only touch do not; the same period twice does,
// or the store would hold it twice.
bool overlaps(int opening, int closing, int otherOpening, int otherClosing);

// Why a new period of `day` from opening to closing may not be added to the periods held, as a
// translation key, in the order the add dialog checks: no opening time, no closing time, a
// closing time not after the opening one (a period over midnight is one of these), an overlap
// with a period of the same day. None when it may be sent. Periods of other days and periods
// whose times cannot be read are not looked at.
std::optional<QString> refusal(const QList<Schedules>& periods, qint64 day,
                               const std::optional<QString>& opening,
                               const std::optional<QString>& closing);

}  // namespace OpeningPeriods
