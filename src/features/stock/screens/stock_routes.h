#pragma once

#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/screens/stock_entry_screen_deps.h"
#include "features/stock/screens/stock_screen_deps.h"

// What the stock screens are given, from the container.
StockScreenDeps stockScreenDeps();
// What the stock count screens are given, from the container.
StockBalanceScreenDeps stockBalanceScreenDeps();
// What the stock entry screen is given, from the container.
StockEntryScreenDeps stockEntryScreenDeps();
// The routes "/stock" (the levels), "/stock-entry" (goods received), "/stock-history" (the
// movements), "/stock-balance" (the counts), "/stock-balance-create" (a count typed or edited) and
// "/stock-balance-summary" (a count's summary), the last two with an optional "id".
void registerStockRoutes();
