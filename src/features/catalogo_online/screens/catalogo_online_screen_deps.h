#pragma once

#include <QString>

class AuthController;
class CategoryDirectory;
class ExternalBrowser;
class PaymentMethodsModule;
class ProfileController;
class RestaurantController;
class StoreSettingsController;
class TimePicker;

// What the online catalogue's screens work with, built from the container by the feature's
// routes. The catalogue keeps nothing of its own: its state is the store record's, its products
// the catalogue's list, its commands the store settings'.
struct CatalogoOnlineScreenDeps final {
    // The current restaurant; absent, the hub shows the catalogue on and links the employee's
    // restaurant, and the option screens wait.
    ProfileController* profile = nullptr;
    // The switch's flip and the restaurant an employee signed in to.
    AuthController* auth = nullptr;
    // The whole product list the choice walks.
    RestaurantController* catalogue = nullptr;
    // The store's commands: visibility, order options, opening periods, the store update.
    StoreSettingsController* store = nullptr;
    // The category chips; absent, none show.
    CategoryDirectory* categories = nullptr;
    // The payment entry switches the module on and reloads the methods; absent, it only opens.
    PaymentMethodsModule* paymentMethods = nullptr;
    ExternalBrowser* browser = nullptr;
    // The opening-period dialog's time fields.
    TimePicker* timePicker = nullptr;
    // The public catalogue site, before "/restaurant?id=".
    QString siteAddress;
};
