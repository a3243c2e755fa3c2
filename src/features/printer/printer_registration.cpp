/*
 * Registers the printer feature with the Get container: factories for the repository, the
 * availability helper and the controller, and two interfaces answered by that controller. The
 * controller's factory obtains one set of platform layers, shares it between transport and
 * discovery, and passes callbacks that look up other objects at the moment they are called. The
 * helper and the controller reach each other only through such callbacks, so neither is a
 * constructor argument of the other.
 */
#include "features/printer/printer_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/printer/controllers/platform_print_transport.h"
#include "features/printer/controllers/print_notice_sink.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/domain/repositories/printer_repository.h"
#include "features/printer/helpers/printer_availability_helper.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/device_session_registry.h"
#include "interface/printer_start_hooks.h"
#include "platform/print_queue.h"
#include "platform/printer_discovery.h"
#include "platform/usb_printer_ports.h"
#include "util/preferences_store.h"

namespace {

PrintNoticeSink* noticeSink() {
    return Get::tryFind<PrintNoticeSink>();
}

QString firstRestaurantName() {
    // Any missing link, whether the controller, its model, the restaurant or its name, ends in an
    // empty string.
    const ProfileController* profile = Get::tryFind<ProfileController>();
    if (!profile || !profile->profileModel()) return QString();
    const std::optional<Restaurant> restaurant = profile->profileModel()->currentRestaurant();
    return restaurant ? restaurant->name.value_or(QString()) : QString();
}

// The platform's spooler and USB layers as the composition root registered them; the platform's
// own ones where it did not (a tool, a test's wiring without them).
struct PlatformLayers {
    std::unique_ptr<PrintQueue> ownQueue;
    std::unique_ptr<UsbPrinterPorts> ownPorts;
    // Each points either at the container's object or at the owned one above; platformLayers
    // assigns both before handing the struct on.
    PrintQueue* queue = nullptr;
    UsbPrinterPorts* ports = nullptr;
};

std::shared_ptr<PlatformLayers> platformLayers() {
    auto layers = std::make_shared<PlatformLayers>();
    layers->queue = Get::tryFind<PrintQueue>();
    // The inner assignment stores the new object in ownQueue first and get() then reads its
    // address from there, so the struct owns what the pointer refers to.
    if (!layers->queue) layers->queue = (layers->ownQueue = PrintQueue::createDefault()).get();
    layers->ports = Get::tryFind<UsbPrinterPorts>();
    if (!layers->ports) layers->ports = (layers->ownPorts = UsbPrinterPorts::createDefault()).get();
    return layers;
}

// An object over the layers that keeps them alive with it.
template <class Base, class Made>
std::shared_ptr<Base> keepingLayers(std::shared_ptr<Made> made,
                                    std::shared_ptr<PlatformLayers> layers) {
    Base* base = made.get();
    // The deleter deletes nothing directly: it holds the real owner and the layers. The object
    // goes first because it was built on references into the layers; the explicit resets fix that
    // order, which the destruction of lambda captures would not guarantee.
    return std::shared_ptr<Base>(base, [made, layers](Base*) mutable {
        made.reset();
        layers.reset();
    });
}

std::shared_ptr<PrintTransport> platformTransport(const std::shared_ptr<PlatformLayers>& layers) {
    return keepingLayers<PrintTransport>(
        std::make_shared<PlatformPrintTransport>(*layers->queue, *layers->ports), layers);
}

std::shared_ptr<PrinterDiscovery> printerDiscovery(const std::shared_ptr<PlatformLayers>& layers) {
    return keepingLayers<PrinterDiscovery>(
        std::shared_ptr<PrinterDiscovery>(
            PrinterDiscovery::createDefault(*layers->queue, *layers->ports)),
        layers);
}

}  // namespace

void registerPrinter() {
    Get::lazyPut<PrinterRepository>(
        [] {
            return std::make_shared<PrinterRepository>(Get::find<ApiClient>(),
                                                       Get::find<PreferencesStore>());
        },
        Startup::printer);
    Get::lazyPut<PrinterAvailabilityHelper>([] {
        PrinterAvailabilityHelper::Deps deps;
        // A callback instead of a pointer, so the repository is looked up at each use and may be
        // absent.
        deps.repository = [] { return Get::tryFind<PrinterRepository>(); };
        deps.controller = [] { return Get::tryFind<PrinterController>(); };
        deps.deviceId = []() -> std::optional<QString> {
            DeviceSessionRegistry* sessions = Get::tryFind<DeviceSessionRegistry>();
            if (!sessions) return std::nullopt;
            return sessions->deviceUuid();
        };
        deps.sink = noticeSink;
        // True once the navigator holds at least one view.
        deps.hasNavigationContext = [] { return Navigation::depth() > 0; };
        return std::make_shared<PrinterAvailabilityHelper>(std::move(deps));
    });
    Get::lazyPut<PrinterController>(
        [] {
            PrinterControllerDeps deps;
            // One set serves both objects, so they work on the same queue and ports. After the
            // factory returns, the two deleters made by keepingLayers hold the layers, which last
            // until both have run.
            const std::shared_ptr<PlatformLayers> layers = platformLayers();
            deps.transport = platformTransport(layers);
            deps.discovery = printerDiscovery(layers);
            deps.tcp = std::make_shared<SocketTcpConnector>();
            deps.noticeSink = noticeSink;
            deps.isForeground = [] { return AppLifecycle::instance().isForeground(); };
            deps.restaurantName = firstRestaurantName;
            // The lambda captures nothing, so the coroutine does not depend on the lambda object
            // staying alive. Without a helper it finishes at once.
            deps.warnIfNeeded = []() -> QCoro::Task<> {
                if (PrinterAvailabilityHelper* helper = Get::tryFind<PrinterAvailabilityHelper>())
                    co_await helper->warnIfNeeded();
            };
            deps.afterStart = [] {
                if (PrinterStartHooks* hooks = Get::tryFind<PrinterStartHooks>())
                    hooks->afterPrinterStart();
            };
            deps.onClose = [] {
                if (PrinterStartHooks* hooks = Get::tryFind<PrinterStartHooks>())
                    hooks->onPrinterClose();
            };
            auto controller = std::make_shared<PrinterController>(Get::find<PrinterRepository>(),
                                                                  std::move(deps));
            if (auto* auth = Get::tryFind<AuthController>()) {
                PrinterController* printer = controller.get();
                // The controller is also the connection's context object, so its destruction drops
                // the connection and the raw pointer is not used afterwards. The printers are
                // reloaded at each sign-in, not only at start.
                QObject::connect(auth, &AuthController::signedIn, printer, [printer] {
                    runDetached(printer->reloadFromServer(),
                                QStringLiteral("impressoras após o login"));
                });
            }
            // Runs last, when the dependencies are in place and the sign-in connection has been
            // made.
            controller->onInit();
            return controller;
        },
        Startup::printer);
    Get::alias<PrintPointAssignment, PrinterController>();
    Get::alias<PrintPointsRefresh, PrinterController>();
}
