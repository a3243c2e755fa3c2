#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"

// The rules of the delivery entry's customer step that need no widget: the checks of going on,
// the credit-account suggestions, what a chosen account fills in and how the account is saved.
namespace CustomerStepRules {

inline const QString delivery = QStringLiteral("delivery");
inline const QString takeAway = QStringLiteral("take_away");
inline const QString crediario = QStringLiteral("crediario");
// A lookup or a quick account needs this many digits, the country code included.
inline constexpr int lookupDigits = 10;
inline constexpr int lookupDelayMs = 500;

struct Inputs {
    QString name;
    QString phone;
    QString address;
    QString orderType;
    QString paymentMethod;
    bool accountLinked = false;
};
// The first refused check's message, none when the step may go on.
std::optional<QString> refusal(const Inputs& inputs);

// Up to 5 held accounts whose phone digits contain the typed ones (3 digits at least); none while
// an account is linked.
QList<CrediarioCliente> suggestions(const QList<CrediarioCliente>& accounts, const QString& typed,
                                    bool accountLinked);
// "+55 " and the stored phone's digits without a leading country code; no mask.
QString phoneFromAccount(const QString& telefone);
// The saved address a chosen account fills in first: its default one, else its first.
std::optional<CrediarioEndereco> addressToApply(const CrediarioCliente& account);

struct SavePlan {
    enum class Kind { nothing, update, create };
    Kind kind = Kind::nothing;
    // The account found by its phone among the held ones, when none was linked.
    std::optional<CrediarioCliente> found;
};
// What the step does with the customer register on going on, once the held accounts are known.
SavePlan savePlan(const std::optional<CrediarioCliente>& linked,
                  const QList<CrediarioCliente>& held, const QString& phoneDigits,
                  const QString& name, const QString& address);

}  // namespace CustomerStepRules
