#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct DeviceSessionModel;

// The words the device list shows for a record, free of widgets so the rules are tested alone.
namespace DeviceSessionTexts {

inline const QString noName = QStringLiteral("Sem nome");
inline const QString employeeBadge = QStringLiteral("Funcionário");
inline const QString ownerBadge = QStringLiteral("Dono");

// How long ago `moment` was, seen from `now`, in whole units cut towards zero: "agora mesmo"
// under a minute (and for any moment still to come), "há N min", "há N h", "ontem" for exactly
// one day, "há N dias" up to six, then the moment itself as "dd/MM/yyyy HH:mm" in local time.
QString relativeTime(const QDateTime& moment, const QDateTime& now);

// A moment as "dd/MM/yyyy HH:mm" in local time.
QString dateTime(const QDateTime& moment);

// The device name, or "Sem nome" when there is none or it is empty.
QString displayName(const DeviceSessionModel& session);

// The model with the system version after " · "; none without a model.
std::optional<QString> deviceLine(const DeviceSessionModel& session);

// The Material icon glyph of the record's platform, by its lower-cased name; the generic devices
// icon for any other or none.
QString platformIcon(const std::optional<QString>& platform);

// The question before a removal.
QString removalQuestion(const DeviceSessionModel& session);

}  // namespace DeviceSessionTexts
