#include "fixtures.h"

#include "features/stock/stock_backend_double.h"

void installStockFixtures(BackendDouble& backend) {
    const std::shared_ptr<StockBackendDouble::State> state = StockBackendDouble::install(backend);
    // A restaurant's size: every food, add-on and option of a large menu, a few months of
    // movements and the suppliers it buys from; made at the first stock request, not at start.
    state->onFirstUse = [](StockBackendDouble::State& s) {
        StockBackendDouble::seedItems(s, 1500);
        StockBackendDouble::seedMovements(s, 5000);
        StockBackendDouble::seedSuppliers(s, 40);
    };
}
