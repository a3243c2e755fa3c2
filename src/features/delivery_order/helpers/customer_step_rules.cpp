/*
 * Decides the customer step's outcomes from plain values, with no state kept between calls.
 * refusal guards going on, suggestions and the two account helpers serve the choice of a credit
 * account, and savePlan tells the caller what to save without saving it. Phones are compared by
 * their digits, so mask characters do not matter.
 */
#include "features/delivery_order/helpers/customer_step_rules.h"

#include "util/brazil_phone_mask_formatter.h"
#include "util/messages.h"

namespace CustomerStepRules {

namespace {

// A missing phone counts as an empty one.
QString digits(const std::optional<QString>& text) {
    return BrazilPhoneMaskFormatter::digitsOf(text.value_or(QString()));
}

}  // namespace

// The order of the checks decides which message the user sees when several fail. Phone and address
// matter only for a delivery; the name is required for every order type.
std::optional<QString> refusal(const Inputs& in) {
    const QString name = in.name.trimmed();
    const QString phone = in.phone.trimmed();
    if (name.isEmpty()) return Messages::text(QStringLiteral("customer_name_required"));
    const bool forDelivery = in.orderType == delivery;
    // Eleven digits are refused and twelve pass.
    if (forDelivery && (phone.isEmpty() || digits(phone).size() < 12))
        return Messages::text(QStringLiteral("customer_phone_required"));
    if (forDelivery && in.address.trimmed().isEmpty())
        return Messages::text(QStringLiteral("delivery_address_required"));
    if (in.paymentMethod == crediario && !in.accountLinked)
        return QStringLiteral("Vincule um cliente crediário antes de continuar.");
    return std::nullopt;
}

QList<CrediarioCliente> suggestions(const QList<CrediarioCliente>& accounts, const QString& typed,
                                    bool accountLinked) {
    QList<CrediarioCliente> out;
    const QString wanted = BrazilPhoneMaskFormatter::digitsOf(typed);
    // Two digits give no suggestions, three do. The check also keeps an empty text out, which
    // would match every account.
    if (accountLinked || wanted.size() < 3) return out;
    for (const CrediarioCliente& account : accounts) {
        if (!digits(account.telefone).contains(wanted)) continue;
        out.append(account);
        if (out.size() == 5) break;
    }
    return out;
}

QString phoneFromAccount(const QString& telefone) {
    QString national = BrazilPhoneMaskFormatter::digitsOf(telefone);
    // Removes the code once only: digits starting with 5555 keep the second 55.
    if (national.startsWith(QLatin1String("55"))) national.remove(0, 2);
    return BrazilPhoneMaskFormatter::prefix + national;
}

std::optional<CrediarioEndereco> addressToApply(const CrediarioCliente& account) {
    // Needed before first() below, which must not be called on an empty list.
    if (account.enderecos.isEmpty()) return std::nullopt;
    for (const CrediarioEndereco& saved : account.enderecos)
        if (saved.isPadrao) return saved;
    return account.enderecos.first();
}

SavePlan savePlan(const std::optional<CrediarioCliente>& linked,
                  const QList<CrediarioCliente>& held, const QString& phoneDigits,
                  const QString& name, const QString& address) {
    SavePlan plan;
    std::optional<CrediarioCliente> account = linked;
    // A linked account wins, so the held ones are searched only without it. Here the whole number
    // must match, not just a part as in suggestions.
    if (!account && phoneDigits.size() >= lookupDigits)
        for (const CrediarioCliente& candidate : held)
            if (digits(candidate.telefone) == phoneDigits) {
                account = candidate;
                plan.found = candidate;
                break;
            }
    if (account) {
        // An empty address is not a change, so leaving the field blank does not cause an update.
        // For an account found by phone the digits already match, so only the name or the address
        // can differ.
        const bool same = account->nome.value_or(QString()) == name &&
                          digits(account->telefone) == phoneDigits &&
                          (address.isEmpty() || address == account->endereco.value_or(QString()));
        if (!same) plan.kind = SavePlan::Kind::update;
        // found may be set while kind is nothing: the phone matched an account that needs no
        // change.
        return plan;
    }
    // With no account, nine digits lead to nothing and ten to a creation.
    if (phoneDigits.size() >= lookupDigits) plan.kind = SavePlan::Kind::create;
    return plan;
}

}  // namespace CustomerStepRules
