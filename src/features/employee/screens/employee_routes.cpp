/*
 * Registers how the staff list and the employee form are built when their routes open. Each
 * builder looks its controllers up as it runs, not at registration, and the form's builder first
 * reads the employee out of the route's "data" parameter.
 */
#include "features/employee/screens/employee_routes.h"

#include "features/access_control/controllers/access_control_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/screens/add_employee_screen.h"
#include "features/employee/screens/employee_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/json_reader.h"

void registerEmployeeRoutes() {
    RouteHelper::registerRoute(RouteHelper::employee, [](const RouteParams&, const QVariant&) {
        return new EmployeeScreen(Get::find<EmployeeController>());
    });
    RouteHelper::registerRoute(
        RouteHelper::addEmployee, [](const RouteParams& params, const QVariant&) -> QWidget* {
            std::optional<EmployeeModel> employee;
            try {
                employee = RouteHelper::readObjectAs<EmployeeModel>(params, QStringLiteral("data"));
            } catch (const std::exception&) {
                // A record that does not read opens nothing rather than an empty form that
                // would add a new employee in its place.
                return nullptr;
            }
            EmployeeScreenDeps deps;
            deps.employees = &Get::find<EmployeeController>();
            // Looked up with tryFind and passed on as a pointer, since the form can do without it:
            // null leaves out the access-control section.
            deps.accessControl = Get::tryFind<AccessControlController>();
            return new AddEmployeeScreen(deps, employee);
        });
}
