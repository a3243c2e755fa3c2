#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "api/api_client.h"
#include "support/backend_double.h"
#include "support/fake_secret_store.h"
#include "util/preferences_store.h"

// "The client against the double": a real ApiClient talking over loopback to a BackendDouble, with
// a settings file in a folder of the test's own and secrets in memory. Durations are short so
// failures and retries run in milliseconds; a case that needs others passes its own options.
class ApiFixture final {
public:
    static ApiClientOptions fastOptions();

    explicit ApiFixture(ApiClientOptions options = fastOptions());
    ~ApiFixture();
    ApiFixture(const ApiFixture&) = delete;
    ApiFixture& operator=(const ApiFixture&) = delete;

    // Whether the double listens; a case QVERIFYs it before anything else.
    bool ready() const { return _ready; }

    BackendDouble& backend() { return *_backend; }
    PreferencesStore& store() { return *_store; }
    FakeSecretStore& secrets() { return *_secrets; }
    ApiClient& client() { return *_client; }
    const QString& folder() const { return _folderPath; }

    // A token stored as a sign-in leaves it; the client reads it again as at a start.
    void storeToken(const QString& token);
    // Builds the client anew over the same double, store and secrets (a restart of the program).
    ApiClient& restartClient(ApiClientOptions options);
    ApiClient& restartClient() { return restartClient(_options); }

private:
    QTemporaryDir _folder;
    QString _folderPath;
    std::unique_ptr<BackendDouble> _backend;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    std::unique_ptr<ApiClient> _client;
    ApiClientOptions _options;
    bool _ready = false;
};
