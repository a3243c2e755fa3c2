#include "features/print_job/print_job_registration.h"

#include <QTimer>

#include "api/api_client.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/print_job/controllers/claimed_job_printing.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/controllers/sale_finishing_flow.h"
#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "features/print_job/helpers/dispatched_caixa_printing.h"
#include "features/print_job/helpers/dispatched_table_printing.h"
#include "features/print_job/helpers/routed_order_printing.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/printer/controllers/finalizacao_venda_sink.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/printer_availability_helper.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "interface/device_session_registry.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/fiscal_settings_source.h"
#include "interface/printer_start_hooks.h"
#include "platform/print_queue.h"
#include "platform/share_sheet.h"
#include "platform/usb_printer_ports.h"
#include "util/debounce_timer.h"
#include "util/preferences_store.h"

namespace {

// The live section list of a template model, as the print templates hold it now.
std::optional<QList<PrintSectionDef>> templateSections(const QString& modelKey) {
    const PrintTemplateController* templates = Get::tryFind<PrintTemplateController>();
    if (!templates) return std::nullopt;
    return templates->sectionsFor(modelKey);
}

// The XML of an order's NFC-e as the fiscal documents keep it; none without them.
QCoro::Task<std::optional<QString>> fiscalXml(qint64 orderId) {
    FiscalReportServiceInterface* fiscal = Get::tryFind<FiscalReportServiceInterface>();
    if (!fiscal) co_return std::nullopt;
    co_return co_await fiscal->getXml(orderId);
}

// The end of a sale and the shared receipt, for the counter, the delivery checkout and the fiscal
// documents; the table prints with the closing, for the tables floor and the table payment sheet.
void registerSaleFinishing() {
    Get::lazyPut<SaleFinishingFlow>([] {
        SaleFinishingFlow::Deps deps;
        deps.orderService = [] { return Get::tryFind<OrderServiceInterface>(); };
        deps.orders = [] { return Get::tryFind<OrderController>(); };
        deps.fiscalSettings = [] { return Get::tryFind<FiscalSettingsSource>(); };
        deps.fiscalDocuments = [] { return Get::tryFind<FiscalDocumentLookup>(); };
        deps.sink = [] { return Get::tryFind<FinalizacaoVendaSink>(); };
        deps.shareSheet = [] { return Get::tryFind<ShareSheet>(); };
        deps.sectionsFor = templateSections;
        deps.xmlDoPedido = fiscalXml;
        return std::make_shared<SaleFinishingFlow>(Get::find<PrinterController>(), std::move(deps),
                                                   SaleFinishingFlow::Options{});
    });
    Get::alias<SaleFinishing, SaleFinishingFlow>();
    Get::lazyPut<TablePrinting>(
        [] { return std::make_shared<DispatchedTablePrinting>(Get::find<SaleFinishingFlow>()); });
}

// What printing reads of the fiscal controller's current record; without the fiscal feature
// emission counts as off.
class HeldFiscalSettings final : public FiscalSettingsSource {
public:
    std::optional<FiscalSettingsView> currentFiscalSettings() const override {
        const FiscalController* fiscal = Get::tryFind<FiscalController>();
        if (!fiscal) return std::nullopt;
        const FiscalSettingsModel& held = fiscal->settings();
        return FiscalSettingsView{held.enabled, held.ambienteHomologacao};
    }
};

QCoro::Task<bool> printClaimedJob(PrintJobModel job) {
    ClaimedJobPrinting* printing = Get::tryFind<ClaimedJobPrinting>();
    if (!printing) co_return false;
    co_return co_await printing->handleClaimedPrintJob(std::move(job));
}

// The bridge's writer over the platform's spooler and USB layers as the composition root
// registered them, or the platform's own where it did not.
struct BridgeWriter {
    std::unique_ptr<PrintQueue> ownQueue;
    std::unique_ptr<UsbPrinterPorts> ownPorts;
    std::unique_ptr<PrintTargetWriter> writer;
    std::unique_ptr<BridgeConfigRepository> repository;
};

std::shared_ptr<PrintBridgeService> makeBridge() {
    auto parts = std::make_shared<BridgeWriter>();
    PrintQueue* queue = Get::tryFind<PrintQueue>();
    if (!queue) queue = (parts->ownQueue = PrintQueue::createDefault()).get();
    UsbPrinterPorts* ports = Get::tryFind<UsbPrinterPorts>();
    if (!ports) ports = (parts->ownPorts = UsbPrinterPorts::createDefault()).get();
    parts->writer = std::make_unique<PrintTargetWriter>(*ports, *queue);
    parts->repository = std::make_unique<BridgeConfigRepository>(Get::find<PreferencesStore>());
    auto* service = new PrintBridgeService(*parts->repository, *parts->writer);
    // The writer and the stored list go with the service, after it.
    return std::shared_ptr<PrintBridgeService>(service, [parts](PrintBridgeService* made) mutable {
        delete made;
        parts.reset();
    });
}

// The printer controller's start opens the bridge's ports and starts the queue's polling with
// the claimed jobs printed here. Both wait for the first turn of the event loop: the start
// builds its objects in a fixed order, and the queue's first loads reach the device session.
class PrintQueueStart final : public PrinterStartHooks {
public:
    void afterPrinterStart() override {
        QTimer::singleShot(0, [] {
            if (PrintBridgeService* bridge = Get::tryFind<PrintBridgeService>())
                runDetached(bridge->autoStart(), QStringLiteral("início da bridge"));
            PrintJobController* jobs = Get::tryFind<PrintJobController>();
            if (!jobs) return;
            jobs->setClaimedJobHandler(printClaimedJob);
            jobs->startPolling();
        });
    }
    void onPrinterClose() override {
        if (PrintJobController* jobs = Get::tryFind<PrintJobController>()) jobs->stopPolling();
    }
};

void registerQueueAndBridge() {
    Get::lazyPut<PrintJobRepository>(
        [] { return std::make_shared<PrintJobRepository>(Get::find<ApiClient>()); });
    Get::lazyPut<PrintJobController>(
        [] {
            PrintJobController::Deps deps;
            deps.deviceUuid = [] {
                DeviceSessionRegistry* sessions = Get::tryFind<DeviceSessionRegistry>();
                return sessions ? sessions->deviceUuid() : QString();
            };
            deps.jobTimer = std::make_unique<QtDebounceTimer>();
            deps.requestTimer = std::make_unique<QtDebounceTimer>();
            deps.store = Get::tryFind<PreferencesStore>();
            return std::make_shared<PrintJobController>(Get::find<PrintJobRepository>(),
                                                        AppLifecycle::instance(), std::move(deps));
        },
        Startup::printer);
    Get::lazyPut<ClaimedJobPrinting>([] {
        ClaimedJobPrinting::Deps deps;
        deps.printer = [] { return Get::tryFind<PrinterController>(); };
        deps.routing = [] { return Get::tryFind<PrintRouting>(); };
        deps.orders = [] { return Get::tryFind<PrintJobRepository>(); };
        deps.refreshTemplates = []() -> QCoro::Task<> {
            if (PrintTemplateController* templates = Get::tryFind<PrintTemplateController>())
                co_await templates->refreshFromServer();
        };
        return std::make_shared<ClaimedJobPrinting>(std::move(deps));
    });
    Get::lazyPut<PrintBridgeService>(makeBridge);
    // The gateway screen's jobs of the day and the print-job report's jobs of a period.
    Get::lazyPut<PrintJobActivity>(
        [] { return std::make_shared<PrintJobActivity>(Get::find<PrintJobRepository>()); });
    Get::lazyPut<PrinterStartHooks>([] { return std::make_shared<PrintQueueStart>(); });
}

}  // namespace

void registerPrintJob() {
    registerQueueAndBridge();
    Get::lazyPut<FiscalSettingsSource>([] { return std::make_shared<HeldFiscalSettings>(); });
    Get::lazyPut<PrintRouting>([] {
        PrintRouting::Deps deps;
        deps.sectionsFor = templateSections;
        // The fiscal neighbours are looked up at each print: they may be registered later.
        deps.fiscalSettings = [] { return Get::tryFind<FiscalSettingsSource>(); };
        deps.fiscalDocuments = [] { return Get::tryFind<FiscalDocumentLookup>(); };
        deps.warnIfNeeded = []() -> QCoro::Task<> {
            if (PrinterAvailabilityHelper* helper = Get::tryFind<PrinterAvailabilityHelper>())
                co_await helper->warnIfNeeded();
        };
        // A closing receipt prints the session as the history holds it once it is closed.
        deps.caixaSessions = []() -> QCoro::Task<QList<CaixaSessionModel>> {
            CaixaReportRepository* history = Get::tryFind<CaixaReportRepository>();
            if (!history) co_return {};
            co_return co_await history->getSessoes();
        };
        return std::make_shared<PrintRouting>(Get::find<PrinterController>(), std::move(deps),
                                              PrintRouting::Options{});
    });
    Get::lazyPut<OrderPrinting>([] {
        return std::make_shared<RoutedOrderPrinting>(
            Get::find<PrintRouting>(), Get::find<PrinterController>(),
            [] { return Get::tryFind<FiscalPrintGuard>(); });
    });
    Get::lazyPut<CaixaPrinting>([] { return std::make_shared<DispatchedCaixaPrinting>(); });
    registerSaleFinishing();
}
