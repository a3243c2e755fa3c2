#include "fixtures.h"

#include "features/expense/expense_backend_double.h"

void installExpenseFixtures(BackendDouble& backend, const QDateTime& started) {
    const std::shared_ptr<ExpenseBackendDouble::State> state =
        ExpenseBackendDouble::install(backend);
    // Yesterday's shift is the first session of the cash register's fixture.
    ExpenseBackendDouble::fill(*state, 3000, started, 1);
}
