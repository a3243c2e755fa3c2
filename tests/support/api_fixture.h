#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "api/api_client.h"
#include "support/backend_double.h"
#include "support/fake_secret_store.h"
#include "support/test_waits.h"
#include "util/preferences_store.h"

// "The client against the double": a real ApiClient talking over loopback to a BackendDouble, with
// a settings file in a folder of the test's own and secrets in memory. Retries wait milliseconds,
// so failures and retries run at once; a case that needs other durations passes its own options.
class ApiFixture final {
public:
    // The client options of every test: retries after milliseconds, a try that gives up only on
    // an answer held for good. A case of the try's own time-out shortens it.
    static ApiClientOptions fastOptions();
    // The try of every case. The double answers on the test's own thread, so a try waits for
    // whatever that thread does first (the whole catalogue built, a hundred tiles drawn, a
    // screen looked at while an answer is held, a sanitized build on a machine whose other cores
    // are busy): a try that gave up sooner would be sent again and count as a second request, or
    // fail a write that reached the double.
    static constexpr int tryTimeoutMs = 30'000;
    // The options of a case that holds an answer while it looks at the screen (a spinner, a
    // disabled button, a picture): the everyday ones, whose try outlasts the look.
    static ApiClientOptions heldAnswerOptions() { return fastOptions(); }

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
    bool settle(int timeoutMs = TestWaits::limitMs);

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
