#include "features/table/table_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/repositories/table_repository.h"
#include "helper/get_di.h"
#include "interface/cash_register_gate.h"
#include "interface/profile_loader.h"
#include "interface/table_printing.h"
#include "util/preferences_store.h"

namespace {

TableControllerDeps tableDeps() {
    TableControllerDeps deps;
    deps.profileRestaurantId = []() -> std::optional<qint64> {
        const ProfileLoader* profile = Get::tryFind<ProfileLoader>();
        if (!profile) return std::nullopt;
        const std::optional<ProfileRestaurantLink> link = profile->firstRestaurantLink();
        if (!link) return std::nullopt;
        return link->id;
    };
    deps.employeeRestaurantId = []() -> std::optional<qint64> {
        const AuthController* auth = Get::tryFind<AuthController>();
        return auth ? auth->getEmployeeRestaurantId() : std::nullopt;
    };
    deps.cashRegisterOpen = [] {
        const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
        return gate && gate->hasOpenSession();
    };
    // Registered by the printing, which comes later in the start.
    deps.printing = [] { return Get::tryFind<TablePrinting>(); };
    return deps;
}

}  // namespace

void registerTable() {
    Get::lazyPut<TableRepository>(
        [] {
            return std::make_shared<TableRepository>(Get::find<ApiClient>(),
                                                     Get::find<PreferencesStore>());
        },
        Startup::tableFloor);
    Get::lazyPut<TableController>(
        [] {
            auto controller =
                std::make_shared<TableController>(Get::find<TableRepository>(), tableDeps());
            TableController* floor = controller.get();
            // A change of account drops the other restaurant's floor at once; every operation of
            // the floor checks it too. The profile is not looked up here: it is made at its own
            // first lookup, not at start.
            if (auto* auth = Get::tryFind<AuthController>()) {
                QObject::connect(auth, &AuthController::signedOut, floor,
                                 [floor] { floor->checkRestaurant(); });
                QObject::connect(auth, &AuthController::signedIn, floor,
                                 [floor] { floor->checkRestaurant(); });
            }
            return controller;
        },
        Startup::tableFloor);
    Get::alias<TableFloor, TableController>();
}
