#pragma once

class AccessControlController;
class ApiClient;
class AuthController;
class DeliveryManController;
class ExternalBrowser;
class OrderController;
class OrderPrinting;
class ProfileController;

// What the order screens, sheets and dialogs work with. Everything but the order controller may
// be absent: a step whose owner is missing is skipped.
struct OrderScreenDependencies {
    OrderController* orders = nullptr;
    ProfileController* profile = nullptr;
    AuthController* auth = nullptr;
    AccessControlController* accessControl = nullptr;
    // The requests that go around the order controller (the iFood cancellation).
    ApiClient* api = nullptr;
    DeliveryManController* deliveryMen = nullptr;
    OrderPrinting* printing = nullptr;
    // Telephone and maps addresses.
    ExternalBrowser* opener = nullptr;

    // What the container holds now.
    static OrderScreenDependencies fromContainer();
};
