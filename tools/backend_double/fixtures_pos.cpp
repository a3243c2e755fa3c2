#include "fixtures.h"

#include "features/pos/pos_backend_double.h"

void installPosFixtures(BackendDouble& backend) {
    std::shared_ptr<PosBackendDouble::State> state = PosBackendDouble::install(backend);
    // An order placed at the counter joins the running orders, so the board and the order's
    // screens find it as they find the others.
    state->placed = [&backend](const Json& order) {
        Json& orders = backend.state()["orders"];
        if (orders.is_array()) orders.push_back(PosBackendDouble::orderRecord(order));
    };
}
