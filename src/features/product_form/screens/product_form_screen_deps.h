#pragma once

class AddonController;
class AddonGroupController;
class AuthController;
class CategoryController;
class PrintPointAssignment;
class ProductFormController;
class ProfileController;
class RestaurantController;

// What the product form works with, built from the container by the feature's routes. The form's
// own controller, the catalogue and the categories are always there; a neighbour that is not
// built into the program is absent, and what it offers is left out.
struct ProductFormScreenDeps final {
    ProductFormController* form = nullptr;
    // Its loading flag shows the save running.
    RestaurantController* catalogue = nullptr;
    CategoryController* categories = nullptr;
    AddonController* addons = nullptr;
    AddonGroupController* addonGroups = nullptr;
    // Who may edit: the owner, or an employee whose role holds "food".
    AuthController* auth = nullptr;
    // The store's halal switch.
    ProfileController* profile = nullptr;
    PrintPointAssignment* printPoints = nullptr;
};
