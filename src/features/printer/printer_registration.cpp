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
#include "platform/print_queue.h"
#include "platform/usb_printer_ports.h"
#include "util/preferences_store.h"

namespace {

PrintNoticeSink* noticeSink() {
    return Get::tryFind<PrintNoticeSink>();
}

QString firstRestaurantName() {
    const ProfileController* profile = Get::tryFind<ProfileController>();
    if (!profile || !profile->profileModel()) return QString();
    const std::optional<Restaurant> restaurant = profile->profileModel()->currentRestaurant();
    return restaurant ? restaurant->name.value_or(QString()) : QString();
}

// The platform's spooler and USB layers as the composition root registered them; the platform's
// own ones where it did not (a tool, a test's wiring without them).
std::shared_ptr<PrintTransport> platformTransport() {
    struct Owned {
        std::unique_ptr<PrintQueue> queue;
        std::unique_ptr<UsbPrinterPorts> ports;
    };
    auto owned = std::make_shared<Owned>();
    PrintQueue* queue = Get::tryFind<PrintQueue>();
    if (!queue) queue = (owned->queue = PrintQueue::createDefault()).get();
    UsbPrinterPorts* ports = Get::tryFind<UsbPrinterPorts>();
    if (!ports) ports = (owned->ports = UsbPrinterPorts::createDefault()).get();
    auto transport = std::make_shared<PlatformPrintTransport>(*queue, *ports);
    // The transport keeps the layers it was given alive with it.
    return std::shared_ptr<PrintTransport>(transport.get(),
                                           [transport, owned](PrintTransport*) mutable {
                                               transport.reset();
                                               owned.reset();
                                           });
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
        PrinterAvailabilityHelper::Dependencies dependencies;
        dependencies.repository = [] { return Get::tryFind<PrinterRepository>(); };
        dependencies.controller = [] { return Get::tryFind<PrinterController>(); };
        dependencies.deviceId = []() -> std::optional<QString> {
            DeviceSessionRegistry* sessions = Get::tryFind<DeviceSessionRegistry>();
            if (!sessions) return std::nullopt;
            return sessions->deviceUuid();
        };
        dependencies.sink = noticeSink;
        dependencies.hasNavigationContext = [] { return Navigation::depth() > 0; };
        return std::make_shared<PrinterAvailabilityHelper>(std::move(dependencies));
    });
    Get::lazyPut<PrinterController>(
        [] {
            PrinterControllerDependencies dependencies;
            dependencies.transport = platformTransport();
            dependencies.tcp = std::make_shared<SocketTcpConnector>();
            dependencies.noticeSink = noticeSink;
            dependencies.isForeground = [] { return AppLifecycle::instance().isForeground(); };
            dependencies.restaurantName = firstRestaurantName;
            dependencies.warnIfNeeded = []() -> QCoro::Task<> {
                if (PrinterAvailabilityHelper* helper = Get::tryFind<PrinterAvailabilityHelper>())
                    co_await helper->warnIfNeeded();
            };
            auto controller = std::make_shared<PrinterController>(Get::find<PrinterRepository>(),
                                                                  std::move(dependencies));
            if (auto* auth = Get::tryFind<AuthController>()) {
                PrinterController* printer = controller.get();
                QObject::connect(auth, &AuthController::signedIn, printer, [printer] {
                    runDetached(printer->reloadFromServer(),
                                QStringLiteral("impressoras após o login"));
                });
            }
            controller->onInit();
            return controller;
        },
        Startup::printer);
    Get::alias<PrintPointAssignment, PrinterController>();
    Get::alias<PrintPointsRefresh, PrinterController>();
}
