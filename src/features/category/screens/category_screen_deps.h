#pragma once

#include <functional>
#include <memory>

class AuthController;
class CategoryController;
class DebounceTimer;
class RestaurantController;

// What the category screens are given, built from the container by the feature's routes: the
// category tree, the catalogue whose products a category lists (absent, that entry is not
// offered), who may change the tree (an owner, or an employee whose role holds "food"; no sign-in
// owner counts as the owner), and the wait the name dialog keeps before it asks for suggestions.
struct CategoryScreenDeps final {
    CategoryController* categories = nullptr;
    RestaurantController* products = nullptr;
    AuthController* auth = nullptr;
    std::function<std::unique_ptr<DebounceTimer>()> makeTimer;
};
