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
    // The client options of every test: tries and retries in milliseconds. A case that needs a
    // longer try or other waits starts from these and changes only that.
    static ApiClientOptions fastOptions();
    // The try of a case whose answers are large or whose thread is busy while they come (the
    // whole catalogue, a hundred tiles drawn): a short one would be sent again and count as a
    // second request.
    static constexpr int busyTryTimeoutMs = 15'000;
    // The options of a case that holds an answer while it looks at the screen (a spinner, a
    // disabled button, a picture): the fast try would give up on the held request, on a busy
    // machine before the case has looked.
    static ApiClientOptions heldAnswerOptions();

    explicit ApiFixture(ApiClientOptions options = fastOptions());
    ~ApiFixture();
    ApiFixture(const ApiFixture&) = delete;
    ApiFixture& operator=(const ApiFixture&) = delete;

    // Whether the double listens; a case QVERIFYs it before anything else.
    bool ready() const { return _ready; }
    // Nothing running nor queued in the client.
    bool idle() const;
    // For a case's end, and wherever a case waits for the program's work to come to rest:
    // releases the answers the double holds and waits until the double answers nothing, nothing
    // runs or waits in the client and no detached task started since the fixture was made runs
    // (a screen's flow, a reload started and not awaited). False when that takes past the
    // timeout.
    bool settle(int timeoutMs = 5000);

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
    // Detached tasks an earlier case left suspended for good do not keep this one from settling.
    int _detachedAtStart = 0;
    bool _ready = false;
};
