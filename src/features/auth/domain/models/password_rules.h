#pragma once

#include <QString>

// Which of the registration's five password rules a text meets. The flags only draw the rule list;
// the submission itself asks for no more than six characters.
struct PasswordRules final {
    bool hasEightCharacters = false;
    bool hasNumber = false;
    bool hasUpperCase = false;
    bool hasLowerCase = false;
    bool hasSpecialCharacter = false;

    // The tests are plain ASCII ranges: an accented letter meets no rule, and "+" counts as a
    // number, as the server's own rule list does.
    static PasswordRules of(const QString& password);

    friend bool operator==(const PasswordRules&, const PasswordRules&) = default;
};
