#pragma once

#include "features/stock/screens/stock_screen_deps.h"

// What the stock screens are given, from the container.
StockScreenDeps stockScreenDeps();
// The routes "/stock" (the levels) and "/stock-history" (the movements).
void registerStockRoutes();
