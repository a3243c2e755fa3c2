#pragma once

class AccessControlController;
class AuthController;
class DeliveryManController;
class ExternalBrowser;
class HomeViewPreferenceController;
class OrderController;
class OrderPrinting;
class ProfileController;
class SplashController;

// What the order screens, sheets and dialogs work with, built in the order routes. Everything but
// the order controller may be absent: a step whose owner is missing is skipped.
struct OrderScreenDependencies {
    OrderController* orders = nullptr;
    ProfileController* profile = nullptr;
    AuthController* auth = nullptr;
    AccessControlController* accessControl = nullptr;
    DeliveryManController* deliveryMen = nullptr;
    OrderPrinting* printing = nullptr;
    // Telephone and maps addresses.
    ExternalBrowser* opener = nullptr;
    // The board's layout, standard or kanban.
    HomeViewPreferenceController* viewMode = nullptr;
    // The board's title follows the configuration the splash screen loads.
    SplashController* splash = nullptr;
};
