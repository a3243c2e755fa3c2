/*
 * Wires the cash register feature into the program's object registry. registerCaixa stores
 * factories that look up their own dependencies when they run, so building a controller pulls in
 * its service, repository and API client in turn. The helpers above it fill the dependency structs
 * with functions that search the registry at each call, which lets a neighbour be registered later
 * or be absent. They also work out which restaurant and which employee the register acts for.
 */
#include "features/caixa/caixa_registration.h"

#include <stdexcept>

#include "api/api_client.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_movimento_exclusao.h"
#include "features/caixa/controllers/caixa_pendencias_controller.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/controllers/pedido_sale_cancellation.h"
#include "features/caixa/domain/repositories/caixa_pendencias_repository.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/caixa/domain/repositories/caixa_repository.h"
#include "features/caixa/domain/services/caixa_service.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "helper/get_di.h"
#include "interface/caixa_printing.h"
#include "interface/sale_finishing.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace {

// The profile comes first: its first restaurant's id wins. A profile that is missing, has no
// restaurant list, or whose first restaurant has no id falls through to the restaurant id of the
// signed-in employee, and without an AuthController the answer is empty.
std::optional<qint64> caixaRestaurantId() {
    if (const ProfileController* profile = Get::tryFind<ProfileController>()) {
        const std::optional<ProfileModel>& model = profile->profileModel();
        if (model && model->restaurants) {
            // A list that is present but empty is an error and not a reason to fall back, so
            // callers of this lookup must expect an exception as well as an empty answer.
            if (model->restaurants->isEmpty())
                throw std::runtime_error("o perfil não tem restaurantes");
            if (model->restaurants->first().id) return model->restaurants->first().id;
        }
    }
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth ? auth->getEmployeeRestaurantId() : std::nullopt;
}

// Finds the employee by matching the e-mail kept in the preferences against the employee list, and
// the first exact match gives the id. Accounts of another type, a missing neighbour, an empty
// e-mail or no match all give an empty answer.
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
        // The list is fetched only when none is held yet. It is tested again after the wait
        // because the load may have brought nothing, and the loop below dereferences it.
        if (!employees->employeeList()) co_await employees->getEmployeeList();
        if (!employees->employeeList()) co_return std::nullopt;
        for (const EmployeeModel& employee : *employees->employeeList())
            if (employee.email == *email) co_return employee.id;
    } catch (const std::exception&) {
        // An employee that cannot be found sells without a name on the order.
    }
    co_return std::nullopt;
}

// Each lookup is a function and not a pointer taken now, so creating the controller does not
// require these neighbours to exist. The controller has to test every answer for null.
CaixaControllerDeps caixaDeps() {
    CaixaControllerDeps deps;
    deps.printing = [] { return Get::tryFind<CaixaPrinting>(); };
    deps.orderTaking = [] { return Get::tryFind<CaixaOrderTaking>(); };
    deps.creditAccounts = [] { return Get::tryFind<CreditAccounts>(); };
    deps.saleFinishing = [] { return Get::tryFind<SaleFinishing>(); };
    deps.restaurantId = caixaRestaurantId;
    deps.currentEmployeeId = currentEmployeeId;
    return deps;
}

// The "vendas" lookup finds the CaixaSaleCancellation that registerCaixa registers, so deleting a
// movement can reach the cancellation of its sale without either class naming the other here.
CaixaExclusaoDeps exclusaoDeps() {
    CaixaExclusaoDeps deps;
    deps.fiscal = [] { return Get::tryFind<SaleDocumentCancellation>(); };
    deps.vendas = [] { return Get::tryFind<CaixaSaleCancellation>(); };
    deps.prompts = [] { return Get::tryFind<CaixaExclusaoPrompts>(); };
    deps.authorize = [](QStringList modules, QString actionKey) -> QCoro::Task<bool> {
        AccessControlController* access = Get::tryFind<AccessControlController>();
        // Without access control nobody can grant the permission, so the answer is a refusal and
        // not a silent pass.
        if (!access) co_return false;
        co_return co_await access->authorizeUnlessPermitted(std::move(modules),
                                                            std::move(actionKey));
    };
    return deps;
}

// Gives the sale cancellation its three steps: cancelling the order, voiding its commission and
// voiding its service fee. A step whose controller is missing answers false, so it is never
// reported as done.
PedidoSaleCancellation::Deps saleCancellationDeps() {
    PedidoSaleCancellation::Deps deps;
    deps.cancelarPedido = [](qint64 orderId, QString motivo) -> QCoro::Task<bool> {
        OrderController* orders = Get::tryFind<OrderController>();
        if (!orders) co_return false;
        OrderController::StatusChange change;
        change.back = false;
        change.popOnComplete = false;
        change.reason = motivo;
        co_return co_await orders->updateOrderStatus(orderId, OrderStatus::canceled, change);
    };
    deps.anularComissao = [](qint64 orderId) -> QCoro::Task<bool> {
        CommissionController* commissions = Get::tryFind<CommissionController>();
        if (!commissions) co_return false;
        co_return co_await commissions->voidByOrderId(orderId);
    };
    deps.anularTaxaServico = [](qint64 orderId) -> QCoro::Task<bool> {
        ServiceFeeController* fees = Get::tryFind<ServiceFeeController>();
        if (!fees) co_return false;
        co_return co_await fees->voidByOrderId(orderId);
    };
    return deps;
}

}  // namespace

void registerCaixa() {
    // The function caixaRestaurantId itself is passed, not its result: the repository can ask
    // again later, when the profile or the sign-in has changed.
    Get::lazyPut<CaixaRepositoryInterface>(
        [] { return std::make_shared<CaixaRepository>(Get::find<ApiClient>(), caixaRestaurantId); },
        Startup::repositories);
    Get::lazyPut<CaixaServiceInterface>(
        [] { return std::make_shared<CaixaService>(Get::find<CaixaRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<CaixaController>([] {
        return std::make_shared<CaixaController>(Get::find<CaixaServiceInterface>(), caixaDeps());
    });
    // Both interfaces must resolve to the one CaixaController. A second instance would hold its
    // own session state and could report the register closed while it is open.
    Get::alias<CashRegisterGate, CaixaController>();
    Get::alias<CashSessionCheck, CaixaController>();
    Get::lazyPut<CaixaReportRepository>(
        [] { return std::make_shared<CaixaReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The time is taken when the controller is first made, not when the program registers it, so
    // the report starts from the moment it is first needed.
    Get::lazyPut<CaixaReportController>([] {
        return std::make_shared<CaixaReportController>(Get::find<CaixaReportRepository>(),
                                                       Clock::now());
    });
    Get::lazyPut<CaixaPendenciasRepository>(
        [] { return std::make_shared<CaixaPendenciasRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CaixaPendenciasController>([] {
        return std::make_shared<CaixaPendenciasController>(Get::find<CaixaPendenciasRepository>());
    });
    // Registered under its interface, which is the name the deletion dependencies look up. It
    // shares the CaixaController with the movement deletion below, so both see the same open
    // session.
    Get::lazyPut<CaixaSaleCancellation>([] {
        return std::make_shared<PedidoSaleCancellation>(Get::find<CaixaController>(),
                                                        saleCancellationDeps());
    });
    Get::lazyPut<CaixaMovimentoExclusao>([] {
        return std::make_shared<CaixaMovimentoExclusao>(Get::find<CaixaController>(),
                                                        exclusaoDeps());
    });
}
