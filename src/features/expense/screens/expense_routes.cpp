/*
 * Registers how the expense report's route builds its page: each run of the builder makes a new
 * screen around the registered controller and period picker.
 */
#include "features/expense/screens/expense_routes.h"

#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/screens/expense_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/date_range_picker.h"

void registerExpenseRoutes() {
    RouteHelper::registerRoute(RouteHelper::expense,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   ExpenseScreenDeps deps;
                                   deps.controller = &Get::find<DespesaReportController>();
                                   // The screen accepts a null picker, but it dereferences the
                                   // controller as soon as it is constructed.
                                   deps.periodPicker = Get::tryFind<DateRangePicker>();
                                   return new ExpenseScreen(deps);
                               });
}
