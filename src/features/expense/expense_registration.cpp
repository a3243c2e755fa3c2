/*
 * Registers the expense feature's repositories, service and controllers with the Get registry.
 * Each entry passes a lambda that builds the object, so this function constructs none of them
 * itself. The repositories and the service also name a startup stage; the two controllers do not.
 */
#include "features/expense/expense_registration.h"

#include "api/api_client.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/controllers/expense_controller.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "features/expense/domain/repositories/expense_repository.h"
#include "features/expense/domain/services/expense_service.h"
#include "helper/get_di.h"
#include "util/clock.h"

void registerExpense() {
    Get::lazyPut<ExpenseRepositoryInterface>(
        [] { return std::make_shared<ExpenseRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<ExpenseServiceInterface>([] { return std::make_shared<ExpenseService>(); },
                                          Startup::services);
    Get::lazyPut<ExpenseController>([] { return std::make_shared<ExpenseController>(); });
    Get::lazyPut<DespesaReportRepository>(
        [] { return std::make_shared<DespesaReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The clock is read when the lambda runs, not at registration, and that moment becomes the end
    // of the report's first period. The controller keeps both repositories as plain references, so
    // they must outlive it.
    Get::lazyPut<DespesaReportController>([] {
        return std::make_shared<DespesaReportController>(Get::find<DespesaReportRepository>(),
                                                         Get::find<CaixaReportRepository>(),
                                                         Clock::now());
    });
}
