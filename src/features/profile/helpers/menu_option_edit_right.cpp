/*
 * Decides the edit right from the employee's module or, for anyone else, from the current
 * restaurant.
 */
#include "features/profile/helpers/menu_option_edit_right.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"

bool menuOptionEditRight(const QString& employeeModule, const AuthController* auth,
                         const ProfileController* profile) {
    // Returning here keeps a held profile from affecting an employee's answer.
    if (auth && auth->isEmployee()) return auth->canAccess(employeeModule);
    if (!profile) return false;
    const std::optional<Restaurant> restaurant = profile->currentRestaurant();
    return restaurant && restaurant->foodSection.value_or(false);
}
