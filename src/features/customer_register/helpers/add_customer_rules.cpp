/*
 * Turns the text typed in the customer form, and the answer to a phone lookup, into plain values.
 * Blank optional inputs become std::nullopt, so the save can tell a value left out from one to
 * send. The lookup side checks the JSON's shape before reading it and proposes no value for an
 * input that already holds text.
 */
#include "features/customer_register/helpers/add_customer_rules.h"

#include "util/money_input_formatter.h"

namespace AddCustomerRules {

namespace {

// A missing key or a value that is not a string, such as null or a number, reads as empty text.
QString textAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

std::optional<QString> unlessEmpty(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

// Compares with ASCII 0 to 9, so digits of other scripts are dropped too: "+55 (11) 98" gives
// "551198".
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return digits;
}

LookupFill lookupFill(const std::optional<Json>& answer, const QString& typedName,
                      const QString& typedEmail,
                      const std::function<bool(const QString&)>& isQuickAccountEmail) {
    LookupFill fill;
    if (!answer || !answer->is_object()) return fill;
    const auto found = answer->find("found");
    if (found == answer->end() || !found->is_boolean() || !found->get<bool>()) return fill;
    fill.found = true;
    const auto customer = answer->find("customer");
    const Json account =
        customer != answer->end() && customer->is_object() ? *customer : Json::object();
    // With f_name "Ana" and no l_name the join gives "Ana ", which the trim turns into "Ana".
    if (typedName.trimmed().isEmpty())
        fill.name =
            (textAt(account, "f_name") + QLatin1Char(' ') + textAt(account, "l_name")).trimmed();
    const QString email = textAt(account, "email");
    // The std::function is tested before it is called, because calling an empty one throws.
    if (typedEmail.trimmed().isEmpty() && !email.isEmpty() &&
        !(isQuickAccountEmail && isQuickAccountEmail(email)))
        fill.email = email;
    return fill;
}

QString nicknameAfterChip(const QString& nickname, const QString& chip) {
    return nickname == chip ? QString() : chip;
}

SaveInputs readInputs(const QString& name, const QString& phone, const QString& email,
                      const QString& limit, const QString& address,
                      const QStringList& referencePoints, const QString& nickname) {
    SaveInputs in;
    in.name = name.trimmed();
    const QString trimmedPhone = phone.trimmed();
    // The length counts signs and spaces as well as digits: "+55" has 3 characters, below 4, so no
    // phone is sent.
    if (trimmedPhone.size() >= minimumPhoneLength) in.phone = trimmedPhone;
    in.email = unlessEmpty(email.trimmed());
    in.limit = MoneyInputFormatter::parse(limit);
    in.address = unlessEmpty(address.trimmed());
    if (!referencePoints.isEmpty()) in.referencePoints = referencePoints;
    in.nickname = nickname.trimmed();
    return in;
}

std::optional<QString> partialFailure(bool limitRefused, bool addressRefused) {
    if (limitRefused && addressRefused) return limitNotStored + QLatin1Char(' ') + addressNotStored;
    if (limitRefused) return limitNotStored;
    if (addressRefused) return addressNotStored;
    return std::nullopt;
}

}  // namespace AddCustomerRules
