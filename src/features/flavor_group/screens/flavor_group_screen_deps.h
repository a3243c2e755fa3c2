#pragma once

class AuthController;
class CategoryController;
class FlavorGroupController;
class ProductCommandController;
class ProfileController;
class RestaurantController;

// What the "Multi Sabor" screens are given, built from the container by the feature's routes.
struct FlavorGroupScreenDeps final {
    FlavorGroupController* groups = nullptr;
    // The products that serve as flavours, and the multi-flavour products among them.
    RestaurantController* catalogue = nullptr;
    // The multi-flavour products' commands.
    ProductCommandController* products = nullptr;
    CategoryController* categories = nullptr;
    // Who may change them; absent, nobody may.
    AuthController* auth = nullptr;
    ProfileController* profile = nullptr;
};
