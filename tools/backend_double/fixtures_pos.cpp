#include "fixtures.h"

#include "features/pos/pos_backend_double.h"

void installPosFixtures(BackendDouble& backend) {
    PosBackendDouble::install(backend);
}
