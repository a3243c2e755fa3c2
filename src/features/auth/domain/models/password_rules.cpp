/*
 * Scans the text once per character rule and fills the flags; a plain size test decides the length
 * rule.
 */
#include "features/auth/domain/models/password_rules.h"

namespace {

bool anyOf(const QString& text, bool (*test)(char16_t)) {
    for (const QChar c : text)
        if (test(c.unicode())) return true;
    return false;
}

}  // namespace

PasswordRules PasswordRules::of(const QString& password) {
    PasswordRules rules;
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    rules.hasEightCharacters = password.size() > 7;
    rules.hasLowerCase = anyOf(password, [](char16_t c) { return c >= u'a' && c <= u'z'; });
    rules.hasUpperCase = anyOf(password, [](char16_t c) { return c >= u'A' && c <= u'Z'; });
    rules.hasSpecialCharacter =
        anyOf(password, [](char16_t c) { return QStringView(u" .!@#$&*~^%").contains(QChar(c)); });
    rules.hasNumber =
        anyOf(password, [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'+'; });
    return rules;
}
