/*
 * Registers factories for the staff feature's repository, service and controller. Each factory
 * looks up its dependency when it runs, so the chain resolves from controller to service to
 * repository to ApiClient.
 */
#include "features/employee/employee_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/repositories/employee_repository.h"
#include "features/employee/domain/services/employee_service.h"
#include "helper/get_di.h"

void registerEmployee() {
    Get::lazyPut<EmployeeRepositoryInterface>(
        [] { return std::make_shared<EmployeeRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<EmployeeServiceInterface>(
        [] { return std::make_shared<EmployeeService>(Get::find<EmployeeRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<EmployeeController>([] {
        auto controller =
            std::make_shared<EmployeeController>(Get::find<EmployeeServiceInterface>());
        // Without a registered AuthController the controller is still created, only without the
        // sign-out link.
        if (auto* auth = Get::tryFind<AuthController>()) {
            // Naming the controller as receiver lets Qt drop the connection when it is destroyed;
            // the connection does not keep it alive.
            QObject::connect(auth, &AuthController::signedOut, controller.get(),
                             &EmployeeController::clearData);
        }
        return controller;
    });
}
