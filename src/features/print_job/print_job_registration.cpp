#include "features/print_job/print_job_registration.h"

#include "features/print_job/controllers/print_routing.h"
#include "features/print_job/helpers/routed_order_printing.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/printer_availability_helper.h"
#include "helper/get_di.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/fiscal_print_guard.h"
#include "interface/fiscal_settings_source.h"

void registerPrintJob() {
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
        // caixaSessions is the cash register's report repository (its getSessoes), given where
        // the cash register is wired; until then a closing answers false and logs why.
        return std::make_shared<PrintRouting>(Get::find<PrinterController>(),
                                              std::move(dependencies), PrintRouting::Options{});
    });
    Get::lazyPut<OrderPrinting>([] {
        return std::make_shared<RoutedOrderPrinting>(
            Get::find<PrintRouting>(), Get::find<PrinterController>(),
            [] { return Get::tryFind<FiscalPrintGuard>(); });
    });
}
