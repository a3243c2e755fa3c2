#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "api/api_client.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "util/preferences_store.h"

// "The client against the double program": the standalone double started on a free loopback
// port, and the program's own client over it with a settings file in a folder of the test's own
// and, unless the case signs in itself, the token of a signed-in PC among its secrets. The
// double ends with this object, and with the test however the test ends.
class DoubleProgramClient final {
public:
    // The token the double takes for a signed-in PC.
    static inline const QString signedInToken = QStringLiteral("token-do-teste");

    DoubleProgramClient();
    ~DoubleProgramClient();
    DoubleProgramClient(const DoubleProgramClient&) = delete;
    DoubleProgramClient& operator=(const DoubleProgramClient&) = delete;

    // Before start(): what DoubleProgram's setters say.
    DoubleProgram& program() { return _program; }

    // Starts the double and makes the client; false, with the reason in error(), when the double
    // did not come up within the tests' wait. An empty token stores none.
    bool start(ApiClientOptions options = ApiFixture::fastOptions(),
               const QString& token = signedInToken);
    QString error() const { return _program.error(); }
    // "http://127.0.0.1:PORT" once started.
    const QString& baseUrl() const { return _program.baseUrl(); }

    PreferencesStore& store() { return *_store; }
    FakeSecretStore& secrets() { return _secrets; }
    ApiClient& client() { return *_client; }

    // The client goes first, then the double ends: what a case read stays the case's.
    void stop();

private:
    QTemporaryDir _folder;
    DoubleProgram _program;
    std::unique_ptr<PreferencesStore> _store;
    FakeSecretStore _secrets;
    std::unique_ptr<ApiClient> _client;
};
