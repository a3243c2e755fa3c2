/*
 * Runs the device session's requests through the repository and holds the device list for the
 * view. Registration, heartbeat and renaming swallow standard exceptions and leave the list alone;
 * loading and deleting change it and notify the listeners. The calls are coroutines, so other code
 * can run between a request and its answer.
 */
#include "features/device_session/device_session_controller.h"

#include <exception>

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/device_session/device_session_repository.h"
#include "helper/get_di.h"

namespace {

// Read anew for each request, so a name changed meanwhile goes out with the next one.
std::optional<QString> currentDeviceName() {
    if (const auto* nav = Get::tryFind<NavCustomizationController>()) return nav->deviceName();
    return std::nullopt;
}

}  // namespace

DeviceSessionController::DeviceSessionController(
    std::unique_ptr<DeviceSessionRepository> repository, QObject* parent)
    : Controller(parent), _repository(std::move(repository)) {}

DeviceSessionController::~DeviceSessionController() = default;

QString DeviceSessionController::deviceUuid() {
    return _repository->deviceUuid();
}

QCoro::Task<> DeviceSessionController::registerSession(bool isEmployee) {
    try {
        // The payload is built inside the try as well, so a failure to make the device id is
        // caught like a failed request. The answer itself is ignored.
        co_await _repository->upsert(isEmployee, _repository->buildPayload(currentDeviceName()));
    } catch (const std::exception&) {
        // The session's upkeep never stops its caller.
    }
}

QCoro::Task<> DeviceSessionController::sendHeartbeat(bool isEmployee) {
    bool accepted = false;
    try {
        accepted = co_await _repository->heartbeat(currentDeviceName(), isEmployee);
    } catch (const std::exception&) {
        // The session's upkeep never stops its caller.
    }
    // Reached both for a refused heartbeat and for one that threw. The flag carries the outcome
    // out of the try, since co_await is not allowed in a catch block.
    if (!accepted) co_await registerSession(isEmployee);
}

QCoro::Task<> DeviceSessionController::onDeviceNameChanged(bool isEmployee) {
    try {
        co_await _repository->heartbeat(currentDeviceName(), isEmployee);
    } catch (const std::exception&) {
        // The session's upkeep never stops its caller.
    }
}

QCoro::Task<> DeviceSessionController::loadSessions() {
    _isLoading = true;
    notify();
    // Filled apart from _sessions, so the former list stays readable during the wait and is
    // replaced in one step, just before the second notify().
    QList<DeviceSessionModel> loaded;
    try {
        loaded = co_await _repository->fetchSessions();
    } catch (const std::exception&) {
        // An answer that cannot be read shows no devices.
        loaded.clear();
    }
    _sessions = std::move(loaded);
    _isLoading = false;
    notify();
}

QCoro::Task<> DeviceSessionController::deleteSession(QString deviceUuid) {
    bool removed = false;
    try {
        removed = co_await _repository->deleteSession(deviceUuid);
    } catch (const std::exception&) {
        // The session's upkeep never stops its caller.
    }
    // A refusal or an exception ends here, with no change and no notification. The id is a
    // by-value parameter, so it lives in the coroutine's frame and is still valid for the
    // comparison after the wait.
    if (!removed) co_return;
    _sessions.removeIf(
        [&deviceUuid](const DeviceSessionModel& s) { return s.deviceUuid == deviceUuid; });
    notify();
}
