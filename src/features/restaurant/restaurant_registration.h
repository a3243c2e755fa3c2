#pragma once

// The product catalogue: its repository and service under their interfaces, RestaurantController
// (the product list), ProductCommandController (the commands on one product, which also answers
// ProductActionsInterface) and StoreSettingsController, each for its first lookup (the wiring
// builds the repository and the service at start). Needs the ApiClient registered.
void registerRestaurant();
