#pragma once

#include "features/restaurant/screens/restaurant_screen_deps.h"

// The catalogue's screens: the product list in the dashboard's "produtos" slot and behind the
// menu's entry, the product details page ("/product-details") and the name step ("/product").
void registerRestaurantRoutes();

// What the catalogue's screens are given, as the container holds it when a screen is made.
RestaurantScreenDeps restaurantScreenDeps();
