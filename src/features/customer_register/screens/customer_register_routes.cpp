/*
 * Registers two routes, each with a factory that builds its screen and takes what the screen needs
 * from the Get container at the moment it is called. The list gets only the credit controller,
 * while the form gets a bundle of dependencies and, for an edit, the customer.
 */
#include "features/customer_register/screens/customer_register_routes.h"

#include "features/crediario/controllers/crediario_controller.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/customer_register/screens/add_customer_screen.h"
#include "features/customer_register/screens/customer_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/image_picker.h"

void registerCustomerRegisterRoutes() {
    RouteHelper::registerRoute(RouteHelper::customer, [](const RouteParams&, const QVariant&) {
        return new CustomerScreen(Get::find<CrediarioController>());
    });
    RouteHelper::registerRoute(
        RouteHelper::addCustomer, [](const RouteParams&, const QVariant& argument) {
            // The form takes nothing from the route's "data": the customer to edit is the
            // navigation argument.
            std::optional<CrediarioCliente> cliente;
            // Only an argument of exactly this type means an edit. With no argument, or one of
            // another type, cliente stays empty and the form opens without a customer.
            if (argument.metaType() == QMetaType::fromType<CrediarioCliente>())
                cliente = argument.value<CrediarioCliente>();
            AddCustomerScreenDeps deps;
            deps.crediario = &Get::find<CrediarioController>();
            // These three are optional: tryFind may give null, unlike the register above.
            deps.customers = Get::tryFind<CustomerController>();
            deps.addressSearch = Get::tryFind<AddressSearchService>();
            deps.imagePicker = Get::tryFind<ImagePicker>();
            return new AddCustomerScreen(deps, cliente);
        });
}
