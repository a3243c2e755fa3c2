#pragma once

// The order history as the page of "/order-history" and as the dashboard's "orders" slot.
void registerOrderHistoryRoutes();
