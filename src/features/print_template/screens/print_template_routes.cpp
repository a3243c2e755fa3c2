/*
 * Gathers what the template screen needs from the registered controllers and ties the screen to
 * its route. Without a template controller the route's builder returns nullptr instead of a
 * screen.
 */
#include "features/print_template/screens/print_template_routes.h"

#include "features/print_template/controllers/print_template_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

PrintTemplateScreenDeps printTemplateScreenDeps() {
    PrintTemplateScreenDeps deps;
    deps.templates = Get::tryFind<PrintTemplateController>();
    // A function and not a stored value, because the screen asks again on each rebuild and tables
    // may have been switched on or added since.
    deps.tablesInUse = [] {
        const TableController* tables = Get::tryFind<TableController>();
        return tables && tables->tablesEnabled() && tables->tableCount() > 0;
    };
    return deps;
}

void registerPrintTemplateRoutes() {
    RouteHelper::registerRoute(RouteHelper::printTemplate,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   PrintTemplateScreenDeps deps = printTemplateScreenDeps();
                                   if (!deps.templates) return nullptr;
                                   return new PrintTemplateScreen(std::move(deps));
                               });
}
