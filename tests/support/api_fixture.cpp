#include "support/api_fixture.h"

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

#include "helper/runtime/detached_task.h"
#include "support/event_loop.h"
#include "util/app_constants.h"

namespace {

// Waits until `quiet` holds, and holds still once the events queued meanwhile have run.
bool waitUntilQuiet(const std::function<bool()>& quiet, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (!EventLoop::waitUntil(quiet, static_cast<int>(deadline.remainingTime()))) return false;
        // What the last step queued runs too, and it may start more work: look again after.
        EventLoop::runQueued();
        if (quiet()) return true;
        if (deadline.hasExpired()) return false;
    }
}

}  // namespace

ApiClientOptions ApiFixture::fastOptions() {
    ApiClientOptions o;
    o.tryTimeoutMs = tryTimeoutMs;
    o.retryWaitsMs = {10, 10, 10};
    return o;
}

ApiFixture::ApiFixture(ApiClientOptions options)
    : _folderPath(_folder.path()),
      _backend(std::make_unique<BackendDouble>()),
      _store(std::make_unique<PreferencesStore>(_folder.filePath(QStringLiteral("settings.ini")))),
      _secrets(std::make_unique<FakeSecretStore>()),
      _options(std::move(options)),
      _detachedAtStart(detachedTasksRunning()) {
    _ready = _folder.isValid() && _backend->listen();
    restartClient(_options);
}

ApiFixture::~ApiFixture() {
    // The client's replies go before the server they talk to.
    _client.reset();
    _backend.reset();
}

bool ApiFixture::idle() const {
    return _client->requestsRunning() == 0 && _client->requestsWaiting() == 0;
}

bool ApiFixture::settle(int timeoutMs) {
    _backend->releaseHeld();
    return waitUntilQuiet(
        [this] {
            return _backend->inProgress() == 0 && idle() &&
                   detachedTasksRunning() <= _detachedAtStart;
        },
        timeoutMs);
}

void ApiFixture::storeToken(const QString& token) {
    _secrets->values.insert(AppConstants::tokenKey, token);
}

ApiClient& ApiFixture::restartClient(ApiClientOptions options) {
    _options = std::move(options);
    _client.reset();
    _client = std::make_unique<ApiClient>(_backend->baseUrl(), *_store, _secrets.get(), _options);
    return *_client;
}
