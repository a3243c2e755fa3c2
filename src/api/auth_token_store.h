#pragma once

#include <QString>

#include <optional>

class SecretStore;

// The one way to the stored sign-in token. It lives in the secret store, never in the settings
// file; a stored token means somebody is signed in, whatever its text (an empty one counts). The
// program builds one beside the secret store and registers it; whoever reads or writes the token
// is given that one.
class AuthTokenStore final {
public:
    // Null secrets: nobody is ever signed in (a program without a secret store).
    explicit AuthTokenStore(SecretStore* secrets);

    // Absent when nobody is signed in, or when no secret store is available.
    std::optional<QString> token() const;
    bool hasToken() const { return token().has_value(); }
    // False when the secret could not be kept.
    bool saveToken(const QString& token);
    // False when the token may still be stored (the next start would find it).
    bool removeToken();

private:
    SecretStore* _secrets;
};
