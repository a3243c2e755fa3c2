/*
 * Answers whether access is granted: an employee needs access to the named module, while for
 * others the restaurant's food section must be on; without a profile controller or restaurant the
 * answer is no.
 */
#include "features/addon/helpers/menu_option_edit_right.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"

bool menuOptionEditRight(const QString& employeeModule) {
    const AuthController* auth = Get::tryFind<AuthController>();
    if (auth && auth->isEmployee()) return auth->canAccess(employeeModule);
    const ProfileController* profile = Get::tryFind<ProfileController>();
    if (!profile) return false;
    const std::optional<Restaurant> restaurant = profile->currentRestaurant();
    return restaurant && restaurant->foodSection.value_or(false);
}
