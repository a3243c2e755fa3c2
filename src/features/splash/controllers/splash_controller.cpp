/*
 * Fetches and holds the server configuration and tells listeners when it changes. The service does
 * the fetching and keeps the intro setting; without one, the calls fall back to fixed answers.
 */
#include "features/splash/controllers/splash_controller.h"

#include "features/splash/domain/services/splash_service_interface.h"
#include "helper/text/version_helper.h"
#include "util/app_version.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

SplashController::SplashController(SplashServiceInterface* service, QObject* parent)
    : Controller(parent), _service(service), _currentTime(Clock::now()) {}

SplashController::~SplashController() = default;

void SplashController::setConfigModel(std::optional<ConfigModel> config) {
    _configModel = std::move(config);
    notify();
}

// The version is read first, so it is known even when the fetch fails or there is no service. The
// controller must outlive the task, which writes members after the wait.
QCoro::Task<bool> SplashController::getConfigData() {
    _appVersion = runningAppVersion();
    if (!_service) co_return false;
    const Response response = co_await _service->getConfigData();
    std::optional<ConfigModel> received;
    if (response.hasStatus(200)) {
        try {
            received = ConfigModel::fromJson(response.body);
        } catch (const JsonReadError&) {
            // A configuration of the wrong shape counts as none: the splash stays where it is.
        }
    }
    const bool ok = received.has_value();
    // A failed fetch keeps the configuration held before. The new one is stored before notify()
    // and configReceived(), so that listeners find it in configModel().
    if (ok) _configModel = std::move(received);
    notify();
    if (ok) Q_EMIT configReceived();
    co_return ok;
}

bool SplashController::initSharedData() {
    return _service ? _service->initSharedData() : true;
}

bool SplashController::showIntro() const {
    return _service ? _service->showIntro() : true;
}

void SplashController::setIntro() {
    if (_service) _service->setIntro();
}

// Without a configuration there is nothing to compare with, so no update is reported.
bool SplashController::updateAvailable() const {
    if (!_configModel) return false;
    return VersionHelper::isOlderThan(_appVersion, _configModel->appLatestVersionWindowsRestaurant);
}
