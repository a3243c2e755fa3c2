/*
 * Keeps one secret under a fixed key; without a secret store reading gives nothing, saving fails,
 * and removing succeeds because nothing can remain stored.
 */
#include "api/auth_token_store.h"

#include "platform/secret_store.h"
#include "util/app_constants.h"

AuthTokenStore::AuthTokenStore(SecretStore* secrets) : _secrets(secrets) {}

std::optional<QString> AuthTokenStore::token() const {
    if (!_secrets) return std::nullopt;
    return _secrets->read(AppConstants::tokenKey);
}

bool AuthTokenStore::saveToken(const QString& token) {
    return _secrets && _secrets->write(AppConstants::tokenKey, token);
}

bool AuthTokenStore::removeToken() {
    return !_secrets || _secrets->remove(AppConstants::tokenKey);
}
