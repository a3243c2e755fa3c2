/*
 * Keeps this PC's id in the preferences store and makes the requests for device sessions.
 * deviceUuid() supplies the id for both the registration payload and the heartbeat's path.
 * Registration and heartbeat go to the owner's or the employee's address, while the list and
 * removals use the owner's. Statuses come back as a bool or an empty list; exceptions are left to
 * the caller.
 */
#include "features/device_session/device_session_repository.h"

#include <QUrl>

#include <stdexcept>

#include "api/api_client.h"
#include "platform/device_info.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

constexpr int uuidBytes = 16;

// An id that came from the store or from the server's list stays one path segment of its own,
// whatever it holds ("/", "?", "#" are escaped). None for an id that cannot be one: empty, or only
// dots, which the network layer would turn back into "." and "..", naming the list itself or the
// folder above it.
std::optional<QString> pathSegment(const QString& text) {
    // Also true for an empty text, where both sides are 0; ".." gives 2 == 2. Dots need this check
    // because percent encoding leaves them as they are, whereas "a/b" becomes "a%2Fb" and remains
    // one segment.
    if (text.count(QLatin1Char('.')) == text.size()) return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString sessionsBase(bool isEmployee) {
    return isEmployee ? AppConstants::employeeDeviceSessionsUri : AppConstants::deviceSessionsUri;
}

}  // namespace

DeviceSessionRepository::DeviceSessionRepository(ApiClient& apiClient, PreferencesStore& store,
                                                 DeviceInfo* deviceInfo, RandomBytes randomBytes,
                                                 AppVersionSource appVersion)
    : _apiClient(apiClient),
      _store(store),
      _deviceInfo(deviceInfo),
      _randomBytes(std::move(randomBytes)),
      _appVersion(std::move(appVersion)) {}

QString DeviceSessionRepository::uuidFromBytes(QByteArray bytes) {
    if (bytes.size() != uuidBytes) throw std::invalid_argument("a device id takes 16 bytes");
    // Bytes 6 and 8 open the third and fourth groups of the text. 0xAB in byte 6 becomes 0x0B |
    // 0x40 = 0x4B, so the third group starts with 4; 0xFF in byte 8 becomes 0x3F | 0x80 = 0xBF, so
    // the fourth starts with 8, 9, a or b. The casts to quint8 keep a signed char from being
    // extended with its sign.
    bytes[6] = static_cast<char>((static_cast<quint8>(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((static_cast<quint8>(bytes[8]) & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) +
           QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

QString DeviceSessionRepository::deviceUuid() {
    const std::optional<QString> stored = _store.getString(AppConstants::deviceSessionUuidKey);
    // A stored id is returned as it is, without a check of its form, which is why heartbeat()
    // still escapes it for the path.
    if (stored && !stored->isEmpty()) return *stored;
    const QString made = uuidFromBytes(_randomBytes(uuidBytes));
    _store.setString(AppConstants::deviceSessionUuidKey, made);
    return made;
}

DeviceSessionPayload DeviceSessionRepository::buildPayload(
    const std::optional<QString>& deviceName) {
    DeviceSessionPayload payload;
    // Without a DeviceInfo, or when its reading fails, the system and model stay unset and
    // toJson() omits them. The registration goes ahead all the same.
    if (_deviceInfo) {
        if (const std::optional<DeviceInformation> info = _deviceInfo->read()) {
            payload.osVersion = QStringLiteral("Windows ") + info->displayVersion;
            payload.model = info->computerName;
        }
    }
    payload.deviceUuid = deviceUuid();
    payload.deviceName = deviceName;
    if (_appVersion) payload.appVersion = _appVersion();
    return payload;
}

// The payload is taken by value, so the coroutine holds its own copy however long it is suspended.
QCoro::Task<bool> DeviceSessionRepository::upsert(bool isEmployee, DeviceSessionPayload payload) {
    const Response response = co_await _apiClient.postData(sessionsBase(isEmployee),
                                                           payload.toJson(), std::nullopt, false);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> DeviceSessionRepository::heartbeat(std::optional<QString> deviceName,
                                                     bool isEmployee) {
    Json body = Json::object();
    // Without a name the body is an empty object, so the heartbeat carries no name at all rather
    // than an empty one.
    if (deviceName && !deviceName->isEmpty()) body["device_name"] = json::toStd(*deviceName);
    const std::optional<QString> id = pathSegment(deviceUuid());
    // No request is sent for an id that cannot stand in a path. The controller's sendHeartbeat()
    // takes this false like a refusal and registers instead, where the id travels in the body.
    if (!id) co_return false;
    const QString path =
        sessionsBase(isEmployee) + QLatin1Char('/') + *id + QStringLiteral("/heartbeat");
    const Response response = co_await _apiClient.patchData(path, body, false);
    co_return response.hasStatus(200);
}

QCoro::Task<QList<DeviceSessionModel>> DeviceSessionRepository::fetchSessions() {
    const Response response = co_await _apiClient.getData(AppConstants::deviceSessionsUri);
    if (!response.hasStatus(200)) co_return QList<DeviceSessionModel>();
    // A 200 whose body is not an object throws, while an object without "data" counts as an empty
    // list.
    json::requireObject(response.body, "device sessions");
    co_return JsonReader(response.body)
        .records<DeviceSessionModel>("data")
        .value_or(QList<DeviceSessionModel>());
}

QCoro::Task<bool> DeviceSessionRepository::deleteSession(QString deviceUuid) {
    const std::optional<QString> id = pathSegment(deviceUuid);
    // Stops before an address is built that would name something other than one device. The
    // controller then keeps its list as it is.
    if (!id) co_return false;
    const Response response =
        co_await _apiClient.deleteData(AppConstants::deviceSessionsUri + QLatin1Char('/') + *id);
    co_return response.hasStatus(200);
}
