#pragma once

// The product catalogue: its repository and service under their interfaces, created at once, and
// RestaurantController for its first lookup, which also answers ProductActionsInterface. The
// ApiClient must be registered first.
void registerRestaurant();
