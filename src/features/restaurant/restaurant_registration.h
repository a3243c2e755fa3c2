#pragma once

// The product catalogue: its repository and service under their interfaces and
// RestaurantController, each for its first lookup (the wiring builds the repository and the
// service at start); the controller also answers ProductActionsInterface. Needs the ApiClient
// registered.
void registerRestaurant();
