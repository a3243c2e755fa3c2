#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a row of the company data screen does when it is tapped.
enum class CompanyDataAction {
    openIssuerData,
    toggleRestaurantClosed,
    togglePaymentMethods,
    openPaymentMethods,
    editDeviceName,
    changePassword,
    editProfile,
    deleteAccount,
};

// One row of the company data screen. A row with a switch shows `switchOn`.
struct CompanyDataRow final {
    CompanyDataAction action = CompanyDataAction::openIssuerData;
    // Shown as written: translated where the screen translates.
    QString title;
    bool hasSwitch = false;
    bool switchOn = false;
    // Drawn under the row before it (the payment methods' settings under their switch).
    bool indented = false;
    // The route the row opens, when it opens one.
    QString route;

    bool operator==(const CompanyDataRow&) const = default;
};

struct CompanyDataSection final {
    QString title;
    QList<CompanyDataRow> rows;

    bool operator==(const CompanyDataSection&) const = default;
};

// What the company data screen shows, read from the controllers that own each value.
struct CompanyDataFacts final {
    bool isEmployee = false;
    // The held profile has at least one restaurant.
    bool hasRestaurant = false;
    // The current restaurant's "active"; none when the profile does not say (open).
    std::optional<bool> restaurantActive;
    // The payment-methods module switch.
    bool paymentMethodsModule = false;
    // This PC's device name; empty when none is set.
    QString deviceName;
};

// The rows of the company data screen by who is signed in, free of widgets: an owner sees
// everything, an employee only what concerns the employee and this PC.
namespace CompanyData {

inline const QString changePasswordRoute =
    QStringLiteral("/reset-password?phone=&token=&page=password-change");
inline const QString editProfileRoute = QStringLiteral("/update-profile");

// "Meus dados" for an employee, "Dados da empresa" otherwise; the profile hub and the main menu
// use the same title.
QString titleFor(bool isEmployee);

QList<CompanyDataSection> sections(const CompanyDataFacts& facts);

// The text of the closed-store confirmation: opening asks "are_you_sure_to_open_restaurant" while
// the switch is on (the store is closed), closing "are_you_sure_to_close_restaurant".
QString closedStoreQuestionKey(bool switchOn);

}  // namespace CompanyData
