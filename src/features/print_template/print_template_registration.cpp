/*
 * Registers factories for the print template repository, service and controller, where each of the
 * later two looks up what the earlier ones provide. The controller also receives a TestPrinter,
 * two callbacks through which it reaches the printer feature without holding its controller.
 */
#include "features/print_template/print_template_registration.h"

#include "api/api_client.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "features/print_template/domain/repositories/print_template_repository.h"
#include "features/print_template/domain/services/print_template_service.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerPrintTemplate() {
    Get::lazyPut<PrintTemplateRepositoryInterface>(
        [] {
            return std::make_shared<PrintTemplateRepository>(Get::find<ApiClient>(),
                                                             Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<PrintTemplateServiceInterface>(
        [] {
            return std::make_shared<PrintTemplateService>(
                Get::find<PrintTemplateRepositoryInterface>());
        },
        Startup::services);
    Get::lazyPut<PrintTemplateController>(
        [] {
            PrintTemplateController::TestPrinter printer;
            // Looks the printer up at call time, so a default printer chosen later is picked up.
            // No printer controller and no default printer give the same answer, nullopt.
            printer.defaultPrinterPaper = []() -> std::optional<QString> {
                const PrinterController* printers = Get::tryFind<PrinterController>();
                const std::optional<SavedPrinter> chosen =
                    printers ? printers->defaultPrinter() : std::nullopt;
                if (!chosen) return std::nullopt;
                return chosen->paperSize;
            };
            // text is taken by value so that it lives in the coroutine while the sending is
            // awaited. The check on chosen also covers a null printers, since that leaves chosen
            // empty.
            printer.sendRawText = [](QString text) -> QCoro::Task<bool> {
                PrinterController* printers = Get::tryFind<PrinterController>();
                const std::optional<SavedPrinter> chosen =
                    printers ? printers->defaultPrinter() : std::nullopt;
                if (!chosen) co_return false;
                co_return co_await printers->sendTextToPrinter(*chosen, std::move(text), false);
            };
            auto controller = std::make_shared<PrintTemplateController>(
                Get::find<PrintTemplateServiceInterface>(),
                Get::find<PrintTemplateRepositoryInterface>(), PrintTemplateController::Notice{},
                std::move(printer));
            // Runs before the controller is handed out, so whoever receives it from this factory
            // gets it initialised.
            controller->onInit();
            return controller;
        },
        Startup::printer);
}
