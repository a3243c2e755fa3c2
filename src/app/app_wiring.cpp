/*
 * Fills the Get container and the route table at the start of the program. init() runs the steps
 * in the order they depend on one another: preferences store, platform layers, API client, feature
 * objects, routes, and last the translation table, which it hands back for the window to install.
 * After the platform step nothing is passed along as an argument: what a later step needs it finds
 * in the container, so a step moved forward would look for objects that are not registered yet.
 */
#include "app/app_wiring.h"

#include <QFileInfo>

#include "api/api_registration.h"
#include "api/auth_token_store.h"
#include "common/controllers/theme_registration.h"
#include "common/screens/payment_routes.h"
#include "common/widgets/alert_banner_widget_factory.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/screens/access_control_routes.h"
#include "features/addon/addon_registration.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/screens/addon_group_routes.h"
#include "features/auth/auth_registration.h"
#include "features/auth/screens/auth_routes.h"
#include "features/business/screens/business_routes.h"
#include "features/caixa/caixa_registration.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/campaign/campaign_registration.h"
#include "features/campaign/screens/campaign_routes.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/category/category_registration.h"
#include "features/category/screens/category_routes.h"
#include "features/chat/chat_registration.h"
#include "features/chat/screens/chat_routes.h"
#include "features/commission/commission_registration.h"
#include "features/coupon/coupon_registration.h"
#include "features/coupon/screens/coupon_routes.h"
#include "features/crediario/crediario_registration.h"
#include "features/crediario/screens/crediario_routes.h"
#include "features/customer/customer_registration.h"
#include "features/customer_register/screens/customer_register_routes.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/dashboard/screens/dashboard_routes.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_fee/screens/delivery_fee_routes.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/deliveryman/deliveryman_registration.h"
#include "features/deliveryman/screens/delivery_man_routes.h"
#include "features/device_session/device_session_registration.h"
#include "features/device_session/screens/device_session_routes.h"
#include "features/disbursement/disbursement_registration.h"
#include "features/disbursement/screens/disbursement_routes.h"
#include "features/employee/employee_registration.h"
#include "features/employee/screens/employee_routes.h"
#include "features/expense/expense_registration.h"
#include "features/expense/screens/expense_routes.h"
#include "features/fiscal/fiscal_registration.h"
#include "features/fiscal/screens/fiscal_routes.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/flavor_group/screens/flavor_group_routes.h"
#include "features/forgot_password/forgot_password_registration.h"
#include "features/forgot_password/screens/forgot_password_routes.h"
#include "features/home/home_registration.h"
#include "features/html/screens/html_routes.h"
#include "features/ifood/ifood_registration.h"
#include "features/ifood/screens/ifood_routes.h"
#include "features/language/language_registration.h"
#include "features/language/screens/language_routes.h"
#include "features/location/location_registration.h"
#include "features/menu/screens/menu_routes.h"
#include "features/neighborhood_report/neighborhood_report_registration.h"
#include "features/notification/notification_registration.h"
#include "features/notification/screens/notification_routes.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_routes.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/payment_feature_routes.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/pos_routes.h"
#include "features/print_job/print_job_registration.h"
#include "features/print_job/screens/print_job_routes.h"
#include "features/print_template/print_template_registration.h"
#include "features/print_template/screens/print_template_routes.h"
#include "features/printer/printer_registration.h"
#include "features/printer/screens/printer_routes.h"
#include "features/product_form/product_form_registration.h"
#include "features/product_form/screens/product_form_routes.h"
#include "features/profile/profile_registration.h"
#include "features/profile/screens/profile_routes.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/reports_routes.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/review/screens/review_routes.h"
#include "features/service_fee/service_fee_registration.h"
#include "features/splash/screens/splash_routes.h"
#include "features/splash/splash_registration.h"
#include "features/stock/screens/stock_routes.h"
#include "features/stock/stock_registration.h"
#include "features/table/screens/table_routes.h"
#include "features/table/table_registration.h"
#include "features/update/screens/update_routes.h"
#include "features/update/update_registration.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "platform/audio_player_loader.h"
#include "platform/code_signature.h"
#include "platform/connectivity.h"
#include "platform/device_info.h"
#include "platform/external_browser.h"
#include "platform/in_app_browser_process.h"
#include "platform/print_queue.h"
#include "platform/process_launcher.h"
#include "platform/secret_store.h"
#include "platform/usb_printer_ports.h"
#include "platform/vibrator.h"
#include "platform/widgets/desktop_share_sheet.h"
#include "platform/widgets/dialog_date_picker.h"
#include "platform/widgets/dialog_time_picker.h"
#include "platform/widgets/file_dialog_document_picker.h"
#include "platform/widgets/file_dialog_file_picker.h"
#include "platform/widgets/file_dialog_image_picker.h"
#include "platform/widgets/file_dialog_save_file_dialog.h"
#include "util/preferences_store.h"

namespace AppWiring {

// Of the store only the file path is used here, to find the directory for the secrets: settings at
// /home/ana/app/settings.ini give /home/ana/app. A relative path is resolved against the working
// directory, so that must not change between starts if the same secrets are to be found again.
void registerPlatform(PreferencesStore& store) {
    // Credentials live beside the settings, never inside them; the sign-in token is read and
    // written through the one token store over them.
    SecretStore& secrets = Get::put<SecretStore>(std::shared_ptr<SecretStore>(
        SecretStore::createDefault(QFileInfo(store.filePath()).absolutePath())));
    // The token store receives a plain pointer, so the secret store has to be registered first and
    // must stay in the container for as long as the token store is used.
    Get::putNew<AuthTokenStore>(&secrets);
    // From here on most layers are handed over as a factory instead of a finished object. Where an
    // interface has createDefault(), the explicit shared_ptr takes ownership of its result and
    // gives the lambda the interface type, so no concrete class is named here.
    Get::lazyPut<Connectivity>(
        [] { return std::shared_ptr<Connectivity>(Connectivity::createDefault()); });
    Get::lazyPut<CodeSignature>(
        [] { return std::shared_ptr<CodeSignature>(CodeSignature::createDefault()); });
    Get::lazyPut<ProcessLauncher>(
        [] { return std::shared_ptr<ProcessLauncher>(ProcessLauncher::createDefault()); });
    // One class serves both this interface and the next, but through two factories that each make
    // an object of their own. State kept in one picker is therefore not seen by the other.
    Get::lazyPut<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    Get::lazyPut<MultiImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    Get::lazyPut<FilePicker>([] { return std::make_shared<FileDialogFilePicker>(); });
    Get::lazyPut<DocumentPicker>([] { return std::make_shared<FileDialogDocumentPicker>(); });
    Get::lazyPut<TimePicker>([] { return std::make_shared<DialogTimePicker>(); });
    Get::lazyPut<DatePicker>([] { return std::make_shared<DialogDatePicker>(); });
    Get::lazyPut<SaveFileDialog>([] { return std::make_shared<FileDialogSaveFileDialog>(); });
    Get::lazyPut<ShareSheet>([] { return std::make_shared<DesktopShareSheet>(); });
    // What is registered is a maker of browsers, not a browser: code that wants a page opened asks
    // this object for one. The web engine stays out of this process, as main() relies on when it
    // skips the engine's start-up settings.
    Get::lazyPut<InAppBrowserFactory>(
        [] { return std::make_shared<InAppBrowserProcessFactory>(); });
    Get::lazyPut<ExternalBrowser>([] { return std::make_shared<DesktopExternalBrowser>(); });
    Get::lazyPut<DeviceInfo>(
        [] { return std::shared_ptr<DeviceInfo>(DeviceInfo::createDefault()); });
    Get::lazyPut<AudioPlayerFactory>([] { return std::make_shared<AudioPlayerLoader>(); });
    Get::lazyPut<PrintQueue>(
        [] { return std::shared_ptr<PrintQueue>(PrintQueue::createDefault()); });
    Get::lazyPut<UsbPrinterPorts>(
        [] { return std::shared_ptr<UsbPrinterPorts>(UsbPrinterPorts::createDefault()); });
    Get::lazyPut<Vibrator>([] { return std::shared_ptr<Vibrator>(Vibrator::createDefault()); });
    Get::lazyPut<AlertBannerFactory>([] { return std::make_shared<AlertBannerWidgetFactory>(); });
    // Registered under its own class, with no interface between, unlike the replaceable layers
    // above.
    Get::putNew<BusySourceRegistry>();
}

// Works in two phases: the hooks only describe what exists, then createStartObjects() makes what
// they marked for the start. A new feature's hook belongs above that call; placed after it, its
// marks would come too late for this start. The place in the list matters too, because objects of
// the same stage follow the order of the features.
void registerObjects() {
    // One hook per feature, in the order of the start: each registers its repository and service
    // under their interfaces, its controllers with the events they follow, and the stage of the
    // start at which each object it makes at start comes into being.
    registerAuth();
    registerLocation();
    registerAddon();
    registerAddonGroup();
    registerFlavorGroup();
    registerProfile();
    registerSplash();
    registerUpdate();
    registerCategory();
    registerDeliveryMan();
    registerCoupon();
    registerCampaign();
    registerEmployee();
    registerAccessControl();
    registerPrinter();
    registerPrintTemplate();
    registerPrintJob();
    registerTable();
    registerStock();
    registerCaixa();
    registerExpense();
    registerCrediario();
    registerCustomer();
    registerDeliveryFee();
    registerPos();
    registerFiscal();
    registerPayment();
    registerDisbursement();
    registerServiceFee();
    registerNeighborhoodReport();
    registerCommission();
    // MyApp looks up the LocalizationController after the wiring is done. When none is registered
    // the window still opens, with the fallback locale and a warning in the log.
    registerLanguage();
    registerOrder();
    registerNotification();
    registerChat();
    // The one hook in this list that comes from the common code and not from a feature. MyApp
    // treats a missing ThemeController as it does a missing LocalizationController: it logs a
    // warning and uses the default theme.
    registerTheme();
    registerRestaurant();
    registerIfood();
    registerForgotPassword();
    registerDashboard();
    registerHome();
    registerDeviceSession();
    registerProductForm();
    registerReports();

    // The repositories exist from here on, then the services, in the order of the features (the
    // first repository's lookup makes the ApiClient), then the objects that live from the start,
    // each initialised before the next is made.
    Get::createStartObjects();
}

// Objects and routes are separate lists, and a feature may stand in only one of them: location and
// commission register objects but no routes, html and review routes but no objects. A new feature
// with screens of its own therefore needs a line in both functions.
void registerRoutes() {
    // The options must be complete before registerDashboardRoutes() takes them. The menu has no
    // route of its own in this list; the dashboard gets the function that opens it.
    DashboardScreenOptions dashboard;
    dashboard.openMenu = &abrirMenuSheet;
    // A shorter interval lets a test watch many runs of the loop in a few seconds; a missing or
    // unusable value keeps the normal one.
    if (const PreferencesStore* prefs = Get::tryFind<PreferencesStore>()) {
        // A missing value becomes 0, which the test below rejects, so it needs no branch of its
        // own.
        const qint64 interval = prefs->getInt(dashboardRefreshIntervalKey).value_or(0);
        // Both ends are checked before the value is narrowed: 500 is taken, 3600000 is still
        // taken, while 0, -5 and 3600001 leave the default in place. The upper limit is far inside
        // the range of an int, so the cast loses nothing.
        if (interval > 0 && interval <= maxDashboardRefreshIntervalMs)
            dashboard.refresh.intervalMs = static_cast<int>(interval);
    }
    // The options are moved away here and must not be read afterwards.
    registerDashboardRoutes(std::move(dashboard));
    registerSplashRoutes();
    registerAuthRoutes();
    registerDeviceSessionRoutes();
    registerForgotPasswordRoutes();
    registerAccessControlRoutes();
    registerEmployeeRoutes();
    registerProfileRoutes();
    registerUpdateRoutes();
    registerHtmlRoutes();
    registerLanguageRoutes();
    // Payments have two sets of routes: this one belongs to the screens shared by the features,
    // the next to the payment feature itself.
    registerPaymentRoutes();
    registerPaymentFeatureRoutes();
    registerBusinessRoutes();
    registerDisbursementRoutes();
    registerRestaurantRoutes();
    registerReviewRoutes();
    registerCatalogoOnlineRoutes();
    registerIfoodRoutes();
    registerAddonGroupRoutes();
    registerFlavorGroupRoutes();
    registerOrderRoutes();
    registerNotificationRoutes();
    registerChatRoutes();
    registerCaixaRoutes();
    registerCrediarioRoutes();
    registerCustomerRegisterRoutes();
    registerStockRoutes();
    registerCategoryRoutes();
    registerProductFormRoutes();
    registerPrinterRoutes();
    registerPrintJobRoutes();
    registerPrintTemplateRoutes();
    registerPosRoutes();
    registerDeliveryOrderRoutes();
    registerDeliveryManRoutes();
    registerDeliveryFeeRoutes();
    registerCouponRoutes();
    registerCampaignRoutes();
    registerTableRoutes();
    registerFiscalRoutes();
    registerReportsRoutes();
    registerExpenseRoutes();
}

// To be called once, after the QApplication exists, since start objects are created inside it. The
// caller gives up its share of the store; main() therefore lets the push core read its settings
// before this call.
TranslationTable init(std::shared_ptr<PreferencesStore> store) {
    // The parameter is empty after the move, so the rest works with the reference to the
    // registered store.
    PreferencesStore& prefs = Get::put<PreferencesStore>(std::move(store));
    registerPlatform(prefs);
    // Has to come before registerObjects(): creating the start objects looks up the first
    // repository, and that lookup makes the ApiClient.
    registerApi();
    registerObjects();
    registerRoutes();
    // Loaded but not installed: the table travels through main() to the constructor of MyApp,
    // which installs it. The start objects have already been created by then, so their
    // constructors cannot count on its texts.
    return Messages::loadTable();
}

}  // namespace AppWiring
