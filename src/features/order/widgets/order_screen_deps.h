#pragma once

class AccessControlController;
class AuthController;
class BusySourceRegistry;
class DeliveryCheckout;
class DeliveryManController;
class DeliveryOrderEditor;
class ExternalBrowser;
class HomeViewPreferenceController;
class NetworkImageLoader;
class NotificationController;
class OrderController;
class OrderPrinting;
class PixPaymentSheet;
class ProfileController;
class SplashController;
class TableFloor;
class ThemeController;
class Vibrator;

// What the order screens, sheets and dialogs work with, built in the order routes. Everything but
// the order controller may be absent: a step whose owner is missing is skipped.
struct OrderScreenDeps {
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
    // The proof photos shown large.
    NetworkImageLoader* images = nullptr;
    // The slide-to-confirm's touch.
    Vibrator* vibrator = nullptr;
    // What keeps the dialogs' buttons busy while a change runs.
    BusySourceRegistry* busy = nullptr;
    // The dine-in floor, whose groups the table block names.
    TableFloor* tables = nullptr;
    // The feed whose unseen notifications the board's bell marks.
    NotificationController* notifications = nullptr;
    // The PIX charge of an order to be paid so.
    PixPaymentSheet* pix = nullptr;
    // The payment sheet that finalises a delivered or handed-over order.
    DeliveryCheckout* checkout = nullptr;
    // The editor of a placed delivery or take-away order.
    DeliveryOrderEditor* editor = nullptr;
    // The page colour the kanban's status texts stay legible on.
    const ThemeController* theme = nullptr;
};
