#pragma once

// The catalogue's screens: the product list in the dashboard's "produtos" slot and behind the
// menu's entry, the product details page ("/product-details") and the name step ("/product").
void registerRestaurantRoutes();
