#pragma once

#include "features/order/widgets/order_screen_deps.h"

// What the order screens work with, as the container holds it now.
OrderScreenDeps orderScreenDeps();

// The order board in the dashboard's "home" slot, the order history as the page of
// "/order-history" and as the dashboard's "orders" slot, and the order details screen's route,
// "/order-details".
void registerOrderRoutes();
