#include "features/print_job/print_job_registration.h"

#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/helpers/dispatched_caixa_printing.h"
#include "features/print_job/helpers/routed_order_printing.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/printer_availability_helper.h"
#include "helper/get_di.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/fiscal_settings_source.h"

namespace {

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

}  // namespace

void registerPrintJob() {
    Get::lazyPut<FiscalSettingsSource>([] { return std::make_shared<HeldFiscalSettings>(); });
    Get::lazyPut<PrintRouting>([] {
        PrintRouting::Dependencies dependencies;
        dependencies.sectionsFor =
            [](const QString& modelKey) -> std::optional<QList<PrintSectionDef>> {
            const PrintTemplateController* templates = Get::tryFind<PrintTemplateController>();
            if (!templates) return std::nullopt;
            return templates->sectionsFor(modelKey);
        };
        // The fiscal neighbours are looked up at each print: they may be registered later.
        dependencies.fiscalSettings = [] { return Get::tryFind<FiscalSettingsSource>(); };
        dependencies.fiscalDocuments = [] { return Get::tryFind<FiscalDocumentLookup>(); };
        dependencies.warnIfNeeded = []() -> QCoro::Task<> {
            if (PrinterAvailabilityHelper* helper = Get::tryFind<PrinterAvailabilityHelper>())
                co_await helper->warnIfNeeded();
        };
        // A closing receipt prints the session as the history holds it once it is closed.
        dependencies.caixaSessions = []() -> QCoro::Task<QList<CaixaSessionModel>> {
            CaixaReportRepository* history = Get::tryFind<CaixaReportRepository>();
            if (!history) co_return {};
            co_return co_await history->getSessoes();
        };
        return std::make_shared<PrintRouting>(Get::find<PrinterController>(),
                                              std::move(dependencies), PrintRouting::Options{});
    });
    Get::lazyPut<OrderPrinting>([] {
        return std::make_shared<RoutedOrderPrinting>(
            Get::find<PrintRouting>(), Get::find<PrinterController>(),
            [] { return Get::tryFind<FiscalPrintGuard>(); });
    });
    Get::lazyPut<CaixaPrinting>([] { return std::make_shared<DispatchedCaixaPrinting>(); });
}
