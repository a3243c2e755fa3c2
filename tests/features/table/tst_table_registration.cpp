/*
 * Checks that registerTable() puts the table floor into the container so that the dashboard's
 * refresh loop can reach it. The one case looks up a refresh step before the registration, then
 * registers, creates the start objects and runs the steps found through the container against the
 * back end double.
 */
#include <QtTest>

#include "features/dashboard/controllers/dashboard_refresh_loop.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "interface/table_floor.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

namespace TableRegistrationTest {

// The floor as the program wires it: made at start, found by the dashboard's refresh loop, which
// polls the waiters' requests and loads the floor through it.
class TestTableRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFloorIsMadeAtStartAndReachedByTheRefreshLoop() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token-1"));
        TableFloorDouble::install(wiring.backend());
        TableFloorDouble::setFloor(wiring.backend(), TableFloorDouble::defaultRestaurantId,
                                   {{"tables_enabled", true}, {"table_count", 3}});
        // Has to be empty here, which shows that the operation found further down comes from
        // registerTable() and not from the fixture.
        QVERIFY(!DashboardRefreshLoop::fromContainer(RefreshStep::tables));
        registerTable();
        Get::createStartObjects();
        const auto& made = Get::creationLog();
        // Read before this case looks the controller up, so the entry cannot stem from a lookup
        // made here.
        QVERIFY(std::find(made.begin(), made.end(), std::type_index(typeid(TableController))) !=
                made.end());
        // One object behind both lookups: a second floor behind the interface would have another
        // address.
        QCOMPARE(static_cast<TableFloor*>(&Get::find<TableController>()),
                 Get::tryFind<TableFloor>());

        const RefreshOperation tables = DashboardRefreshLoop::fromContainer(RefreshStep::tables);
        const RefreshOperation notes =
            DashboardRefreshLoop::fromContainer(RefreshStep::waiterPaymentNotes);
        QVERIFY(tables && notes);
        QVERIFY(awaitTask(ended(notes(false))));
        QVERIFY(awaitTask(ended(tables(false))));
        QCOMPARE(Get::find<TableController>().tables().size(), 3);
        QCOMPARE(wiring.backend().requestsTo(AppConstants::waiterPaymentPendingUri).size(), 1);
        QVERIFY(wiring.settle());
    }
};

}  // namespace TableRegistrationTest

QTEST_GUILESS_MAIN(TableRegistrationTest::TestTableRegistration)
#include "tst_table_registration.moc"
