/*
 * Converts between the back end's JSON and the device session types. fromJson() reads one record,
 * filling in defaults for absent fields and passing both date texts through parseMoment(), which
 * answers none instead of throwing. toJson() writes the registration body and leaves out optional
 * fields that are not set.
 */
#include "features/device_session/device_session_model.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "util/json.h"
#include "util/json_reader.h"

std::optional<QDateTime> DeviceSessionModel::parseMoment(const QString& text) {
    // Groups 1 to 3 are the date, 4 to 7 the time and its fraction, 8 a Z, and 9 to 11 the
    // offset's sign, hours and minutes. The code below relies on this numbering.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                       "(?:[Tt ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?"
                       "\\s*(?:([Zz])|([+-])(\\d{2})(?::?(\\d{2}))?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // A group that took no part captures an empty text, which toInt() turns into 0: a date alone
    // becomes midnight, and "18:30" gets 0 seconds.
    const auto number = [&m](int group) { return m.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    if (!date.isValid()) return std::nullopt;
    int milliseconds = 0;
    if (m.hasCaptured(7))
        milliseconds = m.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    // The pattern checks digits, not ranges; QDate and QTime turn away values such as month 13 or
    // hour 25.
    const QTime time(number(4), number(5), number(6), milliseconds);
    if (!time.isValid()) return std::nullopt;
    if (m.hasCaptured(8)) return QDateTime(date, time, QTimeZone::utc());
    if (m.hasCaptured(9)) {
        const int hours = number(10);
        const int minutes = m.hasCaptured(11) ? number(11) : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        // The offset in seconds east of UTC: "-03:30" gives -(3 * 3600 + 30 * 60) = -12600. With
        // "+03" the minutes count as 0.
        return QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60)));
    }
    return QDateTime(date, time);
}

DeviceSessionModel DeviceSessionModel::fromJson(const Json& json) {
    json::requireObject(json, "DeviceSessionModel");
    const JsonReader r(json);
    DeviceSessionModel m;
    m.id = r.integer("id").value_or(0);
    m.deviceUuid = r.text("device_uuid").value_or(QString());
    m.deviceName = r.text("device_name");
    // A record without a user type counts as the owner's.
    m.userType = r.text("user_type").value_or(AccountTypes::userTypeText(AccountType::owner));
    m.userName = r.text("user_name");
    m.userEmail = r.text("user_email");
    m.platform = r.text("platform");
    // Read for its kind only: the list shows no version of the program.
    (void)r.text("app_version");
    m.osVersion = r.text("os_version");
    m.model = r.text("model");
    if (const std::optional<QString> at = r.text("login_at")) m.loginAt = parseMoment(*at);
    if (const std::optional<QString> at = r.text("last_seen_at")) m.lastSeenAt = parseMoment(*at);
    return m;
}

Json DeviceSessionPayload::toJson() const {
    Json out = Json::object();
    out["device_uuid"] = json::toStd(deviceUuid);
    if (deviceName && !deviceName->isEmpty()) out["device_name"] = json::toStd(*deviceName);
    out["platform"] = json::toStd(platform);
    out["app_version"] = json::toStd(appVersion);
    // Unlike the name, these two are written even when empty, as long as they are set.
    if (osVersion) out["os_version"] = json::toStd(*osVersion);
    if (model) out["model"] = json::toStd(*model);
    return out;
}
