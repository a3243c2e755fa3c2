/*
 * Drives the placing of a cart on a table from end to end, with scripted back end answers and a
 * real local socket in place of the kitchen printer. Each test builds its own Placement, checks
 * that it is ready, sets how the POS double should answer, and calls place(). Placing returns
 * before the server has answered, so later effects are polled for with the QTRY macros or
 * waitForJobs(). The services live in the global Get registry, which cleanup() empties so that one
 * test's objects do not reach the next.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/print_job/print_job_registration.h"
#include "features/print_template/print_template_registration.h"
#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/printer_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/table_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/print_listener.h"
#include "support/table_floor_double.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace TableOrderPlacementTest {

namespace {

const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

// Tables are numbered from 1 to count inclusive, since the tests look them up by number. The fee
// list is empty, so no fee enters the totals.
Json floorOfTables(qint64 count) {
    Json tables = Json::array();
    for (qint64 n = 1; n <= count; ++n)
        tables.push_back(RestaurantTableModel::freeTable(n).toJson());
    return {{"tables_enabled", true},
            {"table_count", count},
            {"tables_data", tables},
            {"table_fees", Json::array()}};
}

// Two units at 40 with no discount make 80. With the 10 % tax of the scripted profile, one placing
// comes to 88, the total the tests expect.
CartModel feijoada() {
    CartModel line;
    line.product = Product::fromJson(Json{{"id", 3}, {"name", "Feijoada"}, {"price", 40}});
    line.price = 40;
    line.discounted_price = 40;
    line.quantity = 2;
    return line;
}

// The program's wiring for order taking against the double, a kitchen print point listening on
// this machine for product 3, and table 1 free on the floor.
struct Placement {
    // Declared before the wiring so that it is destroyed after it: members go in reverse order,
    // and the listener outlasts whatever might still be sending to it.
    PrintListener kitchen;
    WiringFixture wiring;
    std::shared_ptr<PosBackendDouble::State> pos;
    // Stays false when the constructor gives up early, in which case pos is null and the services
    // are not registered. A test must check it before using anything else here.
    bool ready = false;

    Placement() {
        // The listener has to be up first, because the port it was given goes into the stored
        // print point below.
        if (!kitchen.listen() || !wiring.ready()) return;
        wiring.signIn(QStringLiteral("token-pos"));
        // The fakes go into the registry ahead of the feature registrations and the start objects,
        // so they are already there when something asks for a queue or ports.
        Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        Get::putNew<BusySourceRegistry>();
        PrintPointModel point;
        point.id = QStringLiteral("cozinha");
        point.printerName = QStringLiteral("Cozinha");
        point.connectionType = PrinterConnectionType::wifi;
        point.address = QStringLiteral("127.0.0.1");
        point.port = QString::number(kitchen.port());
        // Must match the product id in feijoada(), or the print point would not be the one for
        // that dish.
        point.productIds = {3};
        point.beepOnPrint = false;
        // Stored before the start objects are created, so the print point can be found from the
        // first read on.
        wiring.store().setString(AppConstants::printPointsKey,
                                 json::toText(json::list(QList<PrintPointModel>{point})));
        // The tax of 10 is what turns 80 into 88, and the id 10 is the restaurant_id expected in
        // the order body.
        wiring.backend().respond(
            "GET", profilePath,
            ScriptedResponse::json(
                200, Json{{"f_name", "Maria"},
                          {"l_name", "Souza"},
                          {"restaurants", Json::array({{{"id", 10}, {"tax", 10}}})}}));
        wiring.backend().respond("GET", QStringLiteral("/api/v1/vendor/print-templates"),
                                 ScriptedResponse::json(200, Json{{"data", Json::object()}}));
        TableFloorDouble::install(wiring.backend());
        TableFloorDouble::setFloor(wiring.backend(), TableFloorDouble::defaultRestaurantId,
                                   floorOfTables(3));
        pos = PosBackendDouble::install(wiring.backend());
        registerAuth();
        registerProfile();
        registerPrinter();
        registerPrintTemplate();
        registerPrintJob();
        registerTable();
        registerPos();
        // Runs after all doubles and registrations are in place, since the objects created here
        // may already make requests. The profile is then awaited before the tables, which are
        // loaded for the current restaurant.
        Get::createStartObjects();
        awaitTask(Get::find<ProfileController>().getProfile());
        awaitTask(Get::find<TableController>().loadTablesForCurrentRestaurant());
        // A floor that loaded without table 1 counts as not ready, so a test stops at its first
        // check.
        ready = wiring.settle() && Get::find<TableController>().getTable(1) != nullptr;
    }

    TableController& tables() { return Get::find<TableController>(); }
    PosController& cart() { return Get::find<PosController>(); }

    // The table must exist on the floor, as the lookup is dereferenced. Each call adds a fresh
    // line to the cart before placing it. The awaited task covers the placing on this side; the
    // order may still be on its way to the server when this returns.
    void place(qint64 tableId, const QString& note = QString(), bool navigateToTables = false) {
        cart().addToCart(feijoada());
        TableCartPlacement::PlacementOptions options;
        options.generalNote = note;
        options.navigateToTables = navigateToTables;
        awaitTask(
            Get::find<TableCartPlacement>().placeCartOnTable(*tables().getTable(tableId), options));
    }
};

}  // namespace

// A cart placed on a table through the program's wiring: the floor shows it at once, the POS
// order reaches the back end in the background and the kitchen ticket the print point.
class TestTableOrderPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, when the local Placement has already been
    // destroyed. It also runs after a failed check.
    void cleanup() {
        Get::reset();
        RouteHelper::clearRoutes();
    }

    void theTableShowsTheOrderBeforeTheServerAnswers() {
        Placement p;
        QVERIFY(p.ready);
        // Set before placing, so the answer cannot arrive ahead of the checks on the table's first
        // state.
        p.pos->holdPlaceOrder = true;
        p.place(1, QStringLiteral(" aniversário "), true);
        // Back on the dashboard's tables page, with nothing beneath it.
        QCOMPARE(p.wiring.navigator().stack, QStringList{QStringLiteral("/main?page=1")});
        const auto table = p.tables().getTable(1);
        QVERIFY(table->currentOrder);
        QCOMPARE(table->status, TableStatus::occupied);
        QCOMPARE(table->currentOrder->total, 88.0);
        QVERIFY(p.cart().cartList().isEmpty());
        // The order is on the table but has no server id yet; that arrives only once the held
        // answer is released.
        QVERIFY(!table->orderId);
        QCOMPARE(p.wiring.snackbars().custom.last().message,
                 QStringLiteral("table_order_placed - table 1"));
        QVERIFY(!p.wiring.snackbars().custom.last().isError);
        // The request leaves in the background, hence the polling. While it is held, the kitchen
        // must have received nothing.
        QTRY_COMPARE(p.wiring.backend().heldCount(), 1);
        QVERIFY(p.kitchen.jobs().isEmpty());

        p.wiring.backend().releaseHeld();
        // The macro repeats the whole expression, so the table is looked up anew at each try
        // instead of through the pointer taken earlier.
        QTRY_COMPARE(p.tables().getTable(1)->orderId, std::optional<qint64>(5001));
        const Json& sent = p.pos->placedOrders.first();
        QCOMPARE(json::toQString(sent["order_note"]), QStringLiteral("[MESA 1] aniversário"));
        QCOMPARE(sent["order_amount"].get<double>(), 88.0);
        QCOMPARE(sent["restaurant_id"].get<qint64>(), 10);
        QCOMPARE(p.tables().getTable(1)->tableNote, QStringLiteral("aniversário"));
        QVERIFY(p.kitchen.waitForJobs(1));
        QVERIFY(p.kitchen.jobs().first().contains("Feijoada"));
        // Background work is allowed to finish before the local Placement is torn down. The other
        // tests end or pause on the same call for that reason.
        QVERIFY(p.wiring.settle());
    }

    void aRefusedOrderLeavesTheSyncErrorAndSaysSo() {
        Placement p;
        QVERIFY(p.ready);
        // The double answers the order with status 422. The order must stay on the table so it can
        // be sent again, and no kitchen ticket may come out.
        p.pos->refusePlaceOrder = 422;
        p.place(2);
        QTRY_VERIFY(p.tables().getTable(2)->syncError.has_value());
        QCOMPARE(*p.tables().getTable(2)->syncError,
                 QStringLiteral("Falha ao criar o pedido no servidor — reenvie pela mesa."));
        QVERIFY(p.tables().getTable(2)->currentOrder);
        // Other notices may come in between (the print queue's poll asks this double for routes
        // it does not serve): the refusal's own must be among them, as an error.
        const QString refusal =
            QStringLiteral("Pedido da mesa 2 não chegou ao servidor — reenvie pela mesa.");
        // Gives the error flag of the first notice with this text, and false while there is none,
        // so it can be polled.
        const auto refusalShownAsError = [&] {
            for (const auto& shown : p.wiring.snackbars().custom)
                if (shown.message == refusal) return shown.isError;
            return false;
        };
        QTRY_VERIFY(refusalShownAsError());
        QVERIFY(p.wiring.settle());
        QVERIFY(p.kitchen.jobs().isEmpty());
    }

    void aTableWithAServerOrderPrintsAtOnceAndSendsNothing() {
        Placement p;
        QVERIFY(p.ready);
        p.place(3);
        // The server id has to be on the table before the second placing, since that is the case
        // being tested.
        QTRY_VERIFY(p.tables().getTable(3)->orderId.has_value());
        QVERIFY(p.kitchen.waitForJobs(1));
        QVERIFY(p.wiring.settle());
        p.place(3);
        // The count covers both placings: one ticket after the server's answer, one at once for
        // the addition.
        QVERIFY(p.kitchen.waitForJobs(2));
        QCOMPARE(p.pos->placedOrders.size(), 1);
        // The new lines merge into the open order.
        QCOMPARE(p.tables().getTable(3)->currentOrder->total, 176.0);
        QVERIFY(p.wiring.settle());
    }
};

}  // namespace TableOrderPlacementTest

QTEST_GUILESS_MAIN(TableOrderPlacementTest::TestTableOrderPlacement)
#include "tst_table_order_placement.moc"
