#include "features/employee/employee_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/repositories/employee_repository.h"
#include "features/employee/domain/services/employee_service.h"
#include "helper/get_di.h"

void registerEmployee() {
    auto& repository = Get::put<EmployeeRepositoryInterface>(
        std::make_shared<EmployeeRepository>(Get::find<ApiClient>()));
    auto& service =
        Get::put<EmployeeServiceInterface>(std::make_shared<EmployeeService>(repository));
    Get::lazyPut<EmployeeController>([&service] {
        auto controller = std::make_shared<EmployeeController>(service);
        if (auto* auth = Get::tryFind<AuthController>()) {
            QObject::connect(auth, &AuthController::signedOut, controller.get(),
                             &EmployeeController::clearData);
        }
        return controller;
    });
}
