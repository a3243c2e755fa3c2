#pragma once

#include "features/stock/screens/stock_screen_dependencies.h"

// What the stock screens are given, from the container.
StockScreenDependencies stockScreenDependencies();
// The routes "/stock" (the levels) and "/stock-history" (the movements).
void registerStockRoutes();
