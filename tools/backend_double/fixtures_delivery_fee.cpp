#include "fixtures.h"

#include "features/delivery_fee/delivery_fee_backend_double.h"

void installDeliveryFeeFixtures(BackendDouble& backend) {
    std::shared_ptr<DeliveryFeeBackendDouble::State> state =
        DeliveryFeeBackendDouble::install(backend);
    // The neighbourhoods of the double's own delivery orders, one switched off, and a long name
    // holding a short one.
    const struct {
        const char* name;
        double fee;
        bool active;
    } table[] = {{"Vila Mariana", 7.0, true},    {"Centro", 5.0, true},   {"Pinheiros", 9.5, true},
                 {"Moema", 8.0, false},          {"São José", 6.0, true}, {"José", 4.0, true},
                 {"Jardim Paulista", 10.0, true}};
    for (const auto& row : table)
        state->fees.push_back(
            DeliveryFeeBackendDouble::fee(state->nextId++, row.name, row.fee, row.active));
}
