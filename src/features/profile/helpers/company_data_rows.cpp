/*
 * Builds the company data screen as plain sections of rows, from a snapshot of facts and without
 * touching a controller. The order of the appends is the order of the result. An owner gets four
 * sections; an employee gets three, without the store section and without the row that deletes the
 * account. Each row carries an action, and some also a route or a switch state, so a changed fact
 * needs a fresh call.
 */
#include "features/profile/helpers/company_data_rows.h"

#include "util/messages.h"

namespace CompanyData {

namespace {

CompanyDataRow companyRow(CompanyDataAction action, const QString& title) {
    CompanyDataRow row;
    row.action = action;
    row.title = title;
    return row;
}

}  // namespace

QString titleFor(bool isEmployee) {
    return isEmployee ? QStringLiteral("Meus dados") : QStringLiteral("Dados da empresa");
}

QList<CompanyDataSection> sections(const CompanyDataFacts& facts) {
    QList<CompanyDataSection> out;
    out.append(
        {QStringLiteral("Empresa"),
         {companyRow(CompanyDataAction::openIssuerData, QStringLiteral("Endereço e documento"))}});

    // This section is never empty for an owner: the payment methods row is added even when the
    // profile holds no restaurant.
    if (!facts.isEmployee) {
        CompanyDataSection store{QStringLiteral("Loja"), {}};
        if (facts.hasRestaurant) {
            // The row is worded as "closed", so its switch is the reverse of the restaurant's
            // active value: active false shows it on, active true shows it off.
            CompanyDataRow closed =
                companyRow(CompanyDataAction::toggleRestaurantClosed,
                           Messages::text(QStringLiteral("restaurant_temporarily_closed")));
            closed.hasSwitch = true;
            // A store that does not say whether it is active counts as open.
            closed.switchOn = facts.restaurantActive == false;
            store.rows.append(closed);
        }
        CompanyDataRow payments = companyRow(CompanyDataAction::togglePaymentMethods,
                                             QStringLiteral("Formas de pagamento"));
        payments.hasSwitch = true;
        payments.switchOn = facts.paymentMethodsModule;
        store.rows.append(payments);
        // The settings row exists only while the module is on. With a restaurant held, the section
        // then has three rows, and two when the module is off.
        if (facts.paymentMethodsModule) {
            CompanyDataRow configure = companyRow(CompanyDataAction::openPaymentMethods,
                                                  QStringLiteral("Configurar formas de pagamento"));
            configure.indented = true;
            store.rows.append(configure);
        }
        out.append(store);
    }

    // The device's name itself serves as the row title; the general label stands in while no name
    // is set.
    const QString deviceTitle =
        facts.deviceName.isEmpty() ? QStringLiteral("Nome do dispositivo") : facts.deviceName;
    out.append({QStringLiteral("Este aparelho"),
                {companyRow(CompanyDataAction::editDeviceName, deviceTitle)}});

    CompanyDataSection account{QStringLiteral("Conta"), {}};
    CompanyDataRow password = companyRow(CompanyDataAction::changePassword,
                                         Messages::text(QStringLiteral("change_password")));
    // This row and the next carry a route besides their action; the other rows leave it empty.
    password.route = changePasswordRoute;
    account.rows.append(password);
    CompanyDataRow edit =
        companyRow(CompanyDataAction::editProfile, Messages::text(QStringLiteral("edit_profile")));
    edit.route = editProfileRoute;
    account.rows.append(edit);
    if (!facts.isEmployee) {
        account.rows.append(companyRow(CompanyDataAction::deleteAccount,
                                       Messages::text(QStringLiteral("delete_account"))));
    }
    out.append(account);
    return out;
}

// The argument is the switch state before the change, so the question names the opposite state:
// true, a closed store, asks about opening.
QString closedStoreQuestionKey(bool switchOn) {
    return switchOn ? QStringLiteral("are_you_sure_to_open_restaurant")
                    : QStringLiteral("are_you_sure_to_close_restaurant");
}

}  // namespace CompanyData
