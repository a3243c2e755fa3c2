#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/device_session/device_session_model.h"

class ApiClient;
class DeviceInfo;
class PreferencesStore;

// This PC's installation id and its session at the back end, and the restaurant's list of
// devices. Held by its controller; no service stands in between.
class DeviceSessionRepository final {
public:
    // count bytes from a cryptographically secure source.
    using RandomBytes = std::function<QByteArray(int count)>;
    // The program's version as the splash read it from the server configuration.
    using AppVersionSource = std::function<QString()>;

    // deviceInfo: none leaves the operating system's version and the model out of the payload.
    DeviceSessionRepository(ApiClient& apiClient, PreferencesStore& store, DeviceInfo* deviceInfo,
                            RandomBytes randomBytes, AppVersionSource appVersion = {});

    // The stored id; a new version-4 id, stored at once, when none or an empty one is stored.
    QString deviceUuid();
    // The payload of a registration: the id, the name when not empty, the program's version as the
    // splash read it and, when the device information can be read, the system and the model.
    DeviceSessionPayload buildPayload(const std::optional<QString>& deviceName);

    // True when the back end answered 200 or 201.
    QCoro::Task<bool> upsert(bool isEmployee, DeviceSessionPayload payload);
    // True when the back end answered 200. The name, when not empty, renames the session.
    QCoro::Task<bool> heartbeat(std::optional<QString> deviceName, bool isEmployee);
    // The restaurant's devices in the answer's order; empty for any status other than 200. Throws
    // JsonReadError when a 200 answer cannot be read.
    QCoro::Task<QList<DeviceSessionModel>> fetchSessions();
    // True when the back end answered 200.
    QCoro::Task<bool> deleteSession(QString deviceUuid);

    // The canonical text of a version-4 id made from 16 random bytes: the version and variant bits
    // set, lower-case hexadecimal in groups of 8, 4, 4, 4 and 12.
    static QString uuidFromBytes(QByteArray bytes);

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
    DeviceInfo* _deviceInfo;
    RandomBytes _randomBytes;
    AppVersionSource _appVersion;
};
