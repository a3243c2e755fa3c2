#include "features/caixa/caixa_registration.h"

#include <stdexcept>

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_printing.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/caixa/domain/repositories/caixa_repository.h"
#include "features/caixa/domain/services/caixa_service.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace {

std::optional<qint64> caixaRestaurantId() {
    if (const ProfileController* profile = Get::tryFind<ProfileController>()) {
        const std::optional<ProfileModel>& model = profile->profileModel();
        if (model && model->restaurants) {
            if (model->restaurants->isEmpty())
                throw std::runtime_error("o perfil não tem restaurantes");
            if (model->restaurants->first().id) return model->restaurants->first().id;
        }
    }
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth ? auth->getEmployeeRestaurantId() : std::nullopt;
}

QCoro::Task<std::optional<qint64>> currentEmployeeId() {
    try {
        AuthController* auth = Get::tryFind<AuthController>();
        if (!auth || auth->getUserType() != AccountType::employee) co_return std::nullopt;
        PreferencesStore* store = Get::tryFind<PreferencesStore>();
        const std::optional<QString> email =
            store ? store->getString(AppConstants::employeeEmailKey) : std::nullopt;
        if (!email || email->isEmpty()) co_return std::nullopt;
        EmployeeController* employees = Get::tryFind<EmployeeController>();
        if (!employees) co_return std::nullopt;
        if (!employees->employeeList()) co_await employees->getEmployeeList();
        if (!employees->employeeList()) co_return std::nullopt;
        for (const EmployeeModel& employee : *employees->employeeList())
            if (employee.email == *email) co_return employee.id;
    } catch (const std::exception&) {
        // An employee that cannot be found sells without a name on the order.
    }
    co_return std::nullopt;
}

CaixaControllerDeps caixaDeps() {
    CaixaControllerDeps deps;
    deps.printing = [] { return Get::tryFind<CaixaPrinting>(); };
    deps.orderTaking = [] { return Get::tryFind<CaixaOrderTaking>(); };
    deps.creditSales = [] { return Get::tryFind<CaixaCreditSales>(); };
    deps.restaurantId = caixaRestaurantId;
    deps.currentEmployeeId = currentEmployeeId;
    return deps;
}

}  // namespace

void registerCaixa() {
    Get::lazyPut<CaixaRepositoryInterface>(
        [] { return std::make_shared<CaixaRepository>(Get::find<ApiClient>(), caixaRestaurantId); },
        Startup::repositories);
    Get::lazyPut<CaixaServiceInterface>(
        [] { return std::make_shared<CaixaService>(Get::find<CaixaRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<CaixaController>([] {
        return std::make_shared<CaixaController>(Get::find<CaixaServiceInterface>(), caixaDeps());
    });
    Get::alias<CashRegisterGate, CaixaController>();
    Get::alias<CashSessionCheck, CaixaController>();
    Get::lazyPut<CaixaReportRepository>(
        [] { return std::make_shared<CaixaReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CaixaReportController>([] {
        return std::make_shared<CaixaReportController>(Get::find<CaixaReportRepository>(),
                                                       Clock::now());
    });
}
