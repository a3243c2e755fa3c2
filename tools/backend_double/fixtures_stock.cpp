#include "fixtures.h"
#include "fixtures_common.h"

#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/stock_backend_double.h"
#include "features/stock/stock_balance_backend_double.h"
#include "features/stock/stock_entry_backend_double.h"
#include "util/clock.h"
#include "util/json.h"

void installStockFixtures(BackendDouble& backend) {
    const std::shared_ptr<StockBackendDouble::State> state = StockBackendDouble::install(backend);
    // A restaurant's size: every food, add-on and option of a large menu, a few months of
    // movements and the suppliers it buys from; made at the first stock request, not at start.
    state->onFirstUse = [](StockBackendDouble::State& s) {
        StockBackendDouble::seedItems(s, 1500);
        StockBackendDouble::seedMovements(s, 5000);
        StockBackendDouble::seedSuppliers(s, 40);
    };
    // The single entries and the purchase invoices read from their XML, booked on the foods.
    StockEntryBackendDouble::install(backend, state);
    // Years of receipts typed in by hand, one a day back from the first request; the products
    // made during an entry stay the catalogue's, which the menu's own products also use.
    const std::shared_ptr<ManualEntryBackendDouble::State> entries =
        ManualEntryBackendDouble::install(backend);
    entries->onFirstUse = [](ManualEntryBackendDouble::State& s) {
        ManualEntryBackendDouble::seed(s, 2000, Clock::now());
    };
    // The catalogue's products as the counts see them, each with the stock the catalogue gives it
    // and its category's name, and two months of counts, one every three days back from the first
    // request.
    const std::shared_ptr<StockBalanceBackendDouble::State> counts =
        StockBalanceBackendDouble::install(backend);
    counts->onFirstUse = [&backend](StockBalanceBackendDouble::State& s) {
        for (const Json& p : fixture::catalogueProducts(backend))
            StockBalanceBackendDouble::addProduct(
                s, p.value("id", qint64(0)), p.value("name", std::string()),
                p.value("item_stock", Json(0)),
                fixture::categoryName(backend, p.value("category_id", qint64(0))));
        StockBalanceBackendDouble::seed(s, 20, Clock::now());
    };
}
