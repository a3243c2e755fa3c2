/*
 * Ties a double to an ApiClient that talks to it and uses the settings store and secrets owned
 * here.
 */
#include "support/double_program_client.h"

#include "util/app_constants.h"

DoubleProgramClient::DoubleProgramClient()
    : _store(std::make_unique<PreferencesStore>(_folder.filePath(QStringLiteral("settings.ini")))) {
}

DoubleProgramClient::~DoubleProgramClient() {
    stop();
}

bool DoubleProgramClient::start(ApiClientOptions options, const QString& token) {
    if (!_program.start()) return false;
    if (!token.isEmpty()) _secrets.values.insert(AppConstants::tokenKey, token);
    // The client is made last because the base URL is known only once the program is up.
    _client =
        std::make_unique<ApiClient>(_program.baseUrl(), *_store, &_secrets, std::move(options));
    return true;
}

void DoubleProgramClient::stop() {
    _client.reset();
    _program.stop();
}
