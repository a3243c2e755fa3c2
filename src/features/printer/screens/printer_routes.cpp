/*
 * Connects the printer screens to the rest of the app: it gathers what they need from the service
 * registry, decides who may open them and registers their routes. Lookups go through tryFind, and
 * a missing service is met with a fallback or passed on as null. The controllers are looked up
 * once, when a screen's dependencies are built, while answers wrapped in functions are worked out
 * at each call and follow later changes. registerPrinterRoutes has to run before one of these
 * routes is opened.
 */
#include "features/printer/screens/printer_routes.h"

#include "common/controllers/theme_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/printer_availability_helper.h"
#include "features/printer/screens/comprovantes_settings_screen.h"
#include "features/printer/screens/print_notice_presenter.h"
#include "features/printer/screens/print_points_screen.h"
#include "features/printer/screens/printer_tabs_screen.h"
#include "features/printer/widgets/table_reprint_prompt.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/print_queue.h"
#include "platform/share_sheet.h"
#include "platform/usb_printer_ports.h"

namespace {

// True only with a controller, the tables feature on and at least one table: enabled with a count
// of 0 gives false.
bool tablesInUse() {
    const TableController* tables = Get::tryFind<TableController>();
    return tables && tables->tablesEnabled() && tables->tableCount() > 0;
}

PrinterDeviceLists readDeviceLists() {
    // These own the fallback objects until the function returns, so they outlast both reads below.
    // They stay empty when the registry supplies the service, which is then just borrowed.
    std::unique_ptr<PrintQueue> ownQueue;
    std::unique_ptr<UsbPrinterPorts> ownPorts;
    PrintQueue* queue = Get::tryFind<PrintQueue>();
    if (!queue) queue = (ownQueue = PrintQueue::createDefault()).get();
    UsbPrinterPorts* ports = Get::tryFind<UsbPrinterPorts>();
    if (!ports) ports = (ownPorts = UsbPrinterPorts::createDefault()).get();
    PrinterDeviceLists lists;
    lists.usb = WindowsUsbDevices(*ports, *queue).listConnectedUsbPrintersWithPorts();
    lists.queues = WindowsPrinters(*queue).listWindowsSpoolerPrinters();
    return lists;
}

}  // namespace

PrinterScreenDeps printerScreenDeps() {
    PrinterScreenDeps deps;
    deps.printers = Get::tryFind<PrinterController>();
    // The function is stored, not its result, so a screen gets a fresh answer each time it asks.
    deps.tablesInUse = tablesInUse;
    deps.readDeviceLists = readDeviceLists;
    return deps;
}

PrintPointScreenDeps printPointScreenDeps() {
    PrintPointScreenDeps deps;
    deps.printer = printerScreenDeps();
    deps.restaurant = Get::tryFind<RestaurantController>();
    deps.categories = Get::tryFind<CategoryController>();
    // Without an auth controller this grants the change, while isEmployee below answers false:
    // both then treat the user as one without an employee's limits.
    deps.mayChangePoints = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return !auth || auth->canAccess(QStringLiteral("print_points"));
    };
    deps.isEmployee = [] {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth && auth->isEmployee();
    };
    // With no helper registered the task completes at once and nobody is warned.
    deps.warnIfNeeded = []() -> QCoro::Task<> {
        if (PrinterAvailabilityHelper* helper = Get::tryFind<PrinterAvailabilityHelper>())
            co_await helper->warnIfNeeded();
    };
    return deps;
}

// The route builders ask this each time they run, so a changed right counts from the next opening.
bool mayOpenPrinterSettings() {
    const AuthController* auth = Get::tryFind<AuthController>();
    return !auth || auth->canAccess(QStringLiteral("printer"));
}

void registerPrinterRoutes() {
    // The tables floor asks where a reprint goes through its own seam.
    Get::lazyPut<TableReprintPrompt>(
        [] { return std::make_shared<DestinationSheetReprintPrompt>(); });
    // The theme and the share sheet are passed as lookups, so the presenter can be made before
    // either is registered.
    Get::lazyPut<PrintNoticePresenter>([] {
        return std::make_shared<PrintNoticePresenter>(
            []() -> const ThemeController* { return Get::tryFind<ThemeController>(); },
            [] { return Get::tryFind<ShareSheet>(); });
    });
    // Both sink types are aliases of the presenter registered just above, not registrations of
    // their own.
    Get::alias<PrintNoticeSink, PrintNoticePresenter>();
    Get::alias<FinalizacaoVendaSink, PrintNoticePresenter>();
    // A refused user gets the navigator's empty page.
    RouteHelper::registerRoute(RouteHelper::printerManagement,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   if (!mayOpenPrinterSettings()) return nullptr;
                                   return new PrinterTabsScreen(printerScreenDeps());
                               });
    RouteHelper::registerRoute(
        RouteHelper::comprovantesSettings, [](const RouteParams&, const QVariant&) -> QWidget* {
            if (!mayOpenPrinterSettings()) return nullptr;
            return new ComprovantesSettingsScreen(printerScreenDeps());
        });
    // The product form's choice of a point is no change of the printer settings: it opens for
    // whoever edits the product; the list itself is the settings screen.
    RouteHelper::registerRoute(
        RouteHelper::printPoints, [](const RouteParams& params, const QVariant&) -> QWidget* {
            const bool selection = RouteHelper::readBool(params, QStringLiteral("selection"));
            if (!selection && !mayOpenPrinterSettings()) return nullptr;
            return new PrintPointsScreen(printPointScreenDeps(), selection,
                                         RouteHelper::readText(params, QStringLiteral("selected")));
        });
}
