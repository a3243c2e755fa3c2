/*
 * Registers the printer sharing and cloud gateway routes and assembles what each screen needs at
 * the moment it is opened. Controllers are looked up with tryFind and passed on as plain pointers,
 * null when none is registered. Device access goes through a shared holder that the sharing
 * callbacks keep alive, while viewer facts and today's date are handed over as functions, so they
 * are read at each call.
 */
#include "features/print_job/screens/print_job_routes.h"

#include <memory>

#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/screens/impressoras_web_screen.h"
#include "features/print_job/screens/printer_sharing_screen.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/windows_printers.h"
#include "features/printer/screens/printer_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/print_queue.h"
#include "platform/usb_printer_ports.h"
#include "util/clock.h"

namespace {

// The spooler and USB layers as the composition root registered them, else the platform's own.
struct SharingDeviceLayers {
    // The owning pointers are filled only for layers created here and stay empty for registered
    // ones. Code should use queue and ports, which are set in both cases.
    std::unique_ptr<PrintQueue> ownQueue;
    std::unique_ptr<UsbPrinterPorts> ownPorts;
    PrintQueue* queue = nullptr;
    UsbPrinterPorts* ports = nullptr;
};

std::shared_ptr<SharingDeviceLayers> sharingDeviceLayers() {
    auto layers = std::make_shared<SharingDeviceLayers>();
    layers->queue = Get::tryFind<PrintQueue>();
    // The assignment stores the new object in ownQueue first, and get() then reads the raw pointer
    // from it, so the holder owns what queue points to.
    if (!layers->queue) layers->queue = (layers->ownQueue = PrintQueue::createDefault()).get();
    layers->ports = Get::tryFind<UsbPrinterPorts>();
    if (!layers->ports) layers->ports = (layers->ownPorts = UsbPrinterPorts::createDefault()).get();
    return layers;
}

PrinterSharingDeps sharingDeps() {
    PrinterSharingDeps deps;
    deps.bridge = Get::tryFind<PrintBridgeService>();
    const std::shared_ptr<SharingDeviceLayers> layers = sharingDeviceLayers();
    deps.readDevices = [layers]() -> QCoro::Task<BridgeDeviceLists> {
        // Captures live in the lambda object, not in the coroutine frame. This local copy keeps
        // the layers alive across the co_await below even if the std::function is destroyed
        // meanwhile.
        std::shared_ptr<SharingDeviceLayers> kept = layers;
        BridgeDeviceLists lists;
        lists.usb =
            WindowsUsbDevices(*kept->ports, *kept->queue).listConnectedUsbPrintersWithPorts();
        WindowsPrinters queues(*kept->queue);
        lists.queues = co_await queues.getWindowsPrinters();
        co_return lists;
    };
    deps.labelForTarget = [layers](const QString& target) {
        return PrintTargetWriter(*layers->ports, *layers->queue).labelForPrintTarget(target);
    };
    return deps;
}

// Fields whose controller, profile or restaurant is absent keep the defaults of
// GatewayViewerFacts, so a partly filled result is normal.
GatewayViewerFacts viewerFacts() {
    GatewayViewerFacts facts;
    if (const AuthController* auth = Get::tryFind<AuthController>()) {
        facts.employee = auth->isEmployee();
        facts.employeeFirstName = auth->getEmployeeFirstName();
        facts.employeeLastName = auth->getEmployeeLastName();
        facts.employeeRoleName = auth->getEmployeeRoleName();
        facts.linkedVendorName = auth->getLinkedVendorName();
    }
    if (const ProfileController* profile = Get::tryFind<ProfileController>()) {
        if (const auto& model = profile->profileModel()) {
            facts.ownerFirstName = model->fName;
            facts.ownerLastName = model->lName;
            if (const std::optional<Restaurant> first = model->currentRestaurant())
                facts.ownerRestaurantName = first->name;
        }
    }
    if (const NavCustomizationController* nav = Get::tryFind<NavCustomizationController>())
        facts.deviceName = nav->deviceName();
    return facts;
}

ImpressorasWebDeps gatewayDeps() {
    ImpressorasWebDeps deps;
    deps.jobs = Get::tryFind<PrintJobController>();
    deps.activity = Get::tryFind<PrintJobActivity>();
    deps.printers = Get::tryFind<PrinterController>();
    // The function itself is stored, not its result, so a later sign-in or profile change shows up
    // at the next call.
    deps.viewer = viewerFacts;
    // The day is taken after conversion to local time: 01:30 UTC on the 2nd, at UTC-3, is 22:30 on
    // the 1st.
    deps.today = [] { return Clock::now().toLocalTime().date(); };
    return deps;
}

}  // namespace

void registerPrintJobRoutes() {
    RouteHelper::registerRoute(RouteHelper::printerSharing,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   // Access is checked at each opening rather than at
                                   // registration, and before any dependency is built; a refusal
                                   // yields no widget.
                                   if (!mayOpenPrinterSettings()) return nullptr;
                                   return new PrinterSharingScreen(sharingDeps());
                               });
    RouteHelper::registerRoute(RouteHelper::impressorasWeb,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   if (!mayOpenPrinterSettings()) return nullptr;
                                   return new ImpressorasWebScreen(gatewayDeps());
                               });
}
