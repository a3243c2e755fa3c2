#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "util/json.h"

// The customer form's rules that need no widget: when the phone is looked up, what a found
// account fills in, how the typed values are read for saving and what the save then says.
namespace AddCustomerRules {

// A phone is looked up once it holds this many digits, this long after its last change.
inline constexpr int lookupDigits = 10;
inline constexpr int lookupDelayMs = 500;
// A phone shorter than this ("+55" untouched) is no phone.
inline constexpr int minimumPhoneLength = 4;
inline const QString defaultAddressNickname = QStringLiteral("Principal");
inline const QStringList nicknameChips{QStringLiteral("Casa"), QStringLiteral("Trabalho"),
                                       QStringLiteral("Loja")};

QString digitsOf(const QString& text);

// What a lookup's answer does to the form: the badge, and the inputs it fills (only empty ones).
struct LookupFill final {
    bool found = false;
    std::optional<QString> name;
    std::optional<QString> email;
};
// typedName, typedEmail: what the inputs hold when the answer comes. isQuickAccountEmail tells
// an address made up for a quick account, which is never put into the form.
LookupFill lookupFill(const std::optional<Json>& answer, const QString& typedName,
                      const QString& typedEmail,
                      const std::function<bool(const QString&)>& isQuickAccountEmail);

// The nickname after a chip is chosen: the chosen one again empties it.
QString nicknameAfterChip(const QString& nickname, const QString& chip);

// The values the form sends, read from its inputs.
struct SaveInputs final {
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    double limit = 0;
    std::optional<QString> address;
    std::optional<QStringList> referencePoints;
    QString nickname;
};
SaveInputs readInputs(const QString& name, const QString& phone, const QString& email,
                      const QString& limit, const QString& address,
                      const QStringList& referencePoints, const QString& nickname);

inline const QString nameMissing = QStringLiteral("Por favor, informe o nome do cliente.");
inline const QString notStored = QStringLiteral("Erro ao salvar cliente. Verifique a conexão.");
inline const QString limitNotStored =
    QStringLiteral("Cliente salvo, mas o limite de crédito não foi gravado.");
inline const QString addressNotStored =
    QStringLiteral("Cliente salvo, mas o endereço de entrega não foi gravado.");

// The error shown after a stored customer whose limit or first address was refused; none when
// both went through (or were not asked for).
std::optional<QString> partialFailure(bool limitRefused, bool addressRefused);

}  // namespace AddCustomerRules
