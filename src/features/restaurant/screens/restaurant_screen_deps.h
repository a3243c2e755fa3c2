#pragma once

class AuthController;
class CategoryDirectory;
class CuisineSelection;
class ProductCommandController;
class ProfileController;
class RestaurantController;
class StoreSettingsController;

// What the catalogue's screens work with, built from the container by the feature's routes.
struct RestaurantScreenDeps final {
    // The product list and the loading flag.
    RestaurantController* catalogue = nullptr;
    // The switches, the reviews and the loading of a product for the form.
    ProductCommandController* products = nullptr;
    // The product list names its tiles' categories; the details page needs none.
    CategoryDirectory* categories = nullptr;
    // The current restaurant's food section, without which the owner cannot change the menu;
    // absent, nothing may be changed.
    ProfileController* profile = nullptr;
    // The store form's state and commands, and its cuisines as the shared picker reads them.
    StoreSettingsController* store = nullptr;
    CuisineSelection* cuisines = nullptr;
    // An employee changes the menu only with the products module of the role; the employee's
    // restaurant is the one whose reviews the store page shows when no profile names one.
    AuthController* auth = nullptr;
};
