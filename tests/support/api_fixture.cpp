#include "support/api_fixture.h"

#include "util/app_constants.h"

ApiClientOptions ApiFixture::fastOptions() {
    ApiClientOptions o;
    o.tryTimeoutMs = 1'000;
    o.retryWaitsMs = {10, 10, 10};
    return o;
}

ApiFixture::ApiFixture(ApiClientOptions options)
    : _folderPath(_folder.path()),
      _backend(std::make_unique<BackendDouble>()),
      _store(std::make_unique<PreferencesStore>(_folder.filePath(QStringLiteral("settings.ini")))),
      _secrets(std::make_unique<FakeSecretStore>()),
      _options(std::move(options)) {
    _ready = _folder.isValid() && _backend->listen();
    restartClient(_options);
}

ApiFixture::~ApiFixture() {
    // The client's replies go before the server they talk to.
    _client.reset();
    _backend.reset();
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
