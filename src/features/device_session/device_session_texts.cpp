/*
 * Turns a device session into the Portuguese texts and the icon shown for it. The functions hold
 * no state, and absent and empty fields are treated alike. relativeTime() falls back on dateTime()
 * for older moments, and removalQuestion() names the device as displayName() does.
 */
#include "features/device_session/device_session_texts.h"

#include <QLocale>

#include "features/device_session/device_session_model.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace DeviceSessionTexts {

// The current time is passed in, so the result depends on the arguments and the local time zone.
QString relativeTime(const QDateTime& moment, const QDateTime& now) {
    const qint64 seconds = moment.toLocalTime().secsTo(now.toLocalTime());
    // A moment ahead of now gives a negative count and lands here too, so a clock running ahead
    // never shows a negative age.
    if (seconds < 60) return QStringLiteral("agora mesmo");
    // Whole units, rounded down: 119 seconds read as 1 minute.
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("há %1 min").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QStringLiteral("há %1 h").arg(hours);
    const qint64 days = hours / 24;
    // Counts elapsed time, not calendar days: 24 to just under 48 hours read as yesterday. From 7
    // full days on, the date is shown.
    if (days == 1) return QStringLiteral("ontem");
    if (days < 7) return QStringLiteral("há %1 dias").arg(days);
    return dateTime(moment);
}

QString dateTime(const QDateTime& moment) {
    // Shown in this PC's time zone: 18:30 UTC reads 15:30 at an offset of -3 hours. The C locale
    // keeps the digits the same whatever the system's language.
    return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString displayName(const DeviceSessionModel& session) {
    const QString name = session.deviceName.value_or(QString());
    return name.isEmpty() ? noName : name;
}

std::optional<QString> deviceLine(const DeviceSessionModel& session) {
    const QString model = session.model.value_or(QString());
    // The model leads the line, so a system version without a model gives no line at all.
    if (model.isEmpty()) return std::nullopt;
    const QString version = session.osVersion.value_or(QString());
    return version.isEmpty() ? model : model + QStringLiteral(" · ") + version;
}

QString platformIcon(const std::optional<QString>& platform) {
    // Lower-cased first, so "Windows" and "windows" get the same icon; an absent or unknown
    // platform gets the general one.
    const QString name = platform.value_or(QString()).toLower();
    if (name == QLatin1String("android")) return MaterialIcons::android;
    if (name == QLatin1String("ios")) return MaterialIcons::phoneIphone;
    if (name == QLatin1String("windows")) return MaterialIcons::desktopWindows;
    if (name == QLatin1String("macos")) return MaterialIcons::laptop;
    if (name == QLatin1String("linux")) return MaterialIcons::computer;
    if (name == QLatin1String("web")) return MaterialIcons::globe;
    return MaterialIcons::devices;
}

QString removalQuestion(const DeviceSessionModel& session) {
    // A single arg() call fills the text, so a "%1" inside the device's name is left as typed.
    return QStringLiteral(
               "Remover \"%1\" da lista?\n\nO dispositivo poderá se reconectar ao fazer "
               "login novamente.")
        .arg(displayName(session));
}

}  // namespace DeviceSessionTexts
