#pragma once

// The order details screen's route, "/order-details".
void registerOrderDetailsRoutes();
