/*
 * Hands the table floor's routes and state over to TableFloorDouble.
 */
#include "fixtures.h"

#include "support/table_floor_double.h"

void installTableFixtures(BackendDouble& backend) {
    TableFloorDouble::install(backend);
}
