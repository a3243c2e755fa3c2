#pragma once

class AddonController;
class AddonGroupController;
class AuthController;
class CategoryController;
class ProfileController;
class StockTypeChoice;

// What the add-on screens are given, built from the container by the feature's routes.
struct AddonGroupScreenDeps final {
    AddonController* addons = nullptr;
    AddonGroupController* groups = nullptr;
    // The sub-categories that offer a group.
    CategoryController* categories = nullptr;
    // The kind of stock the add-on sheet shares with the product form.
    StockTypeChoice* stockTypes = nullptr;
    // Who may change the add-ons (menuOptionEditRight); absent, nobody may.
    AuthController* auth = nullptr;
    ProfileController* profile = nullptr;
};
