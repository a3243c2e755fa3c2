#pragma once

#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/screens/stock_screen_deps.h"

// What the stock screens are given, from the container.
StockScreenDeps stockScreenDeps();
// What the stock count screens are given, from the container.
StockBalanceScreenDeps stockBalanceScreenDeps();
// The routes "/stock" (the levels), "/stock-history" (the movements), "/stock-balance" (the
// counts), "/stock-balance-create" (a count typed or edited) and "/stock-balance-summary" (a
// count's summary), the last two with an optional "id".
void registerStockRoutes();
