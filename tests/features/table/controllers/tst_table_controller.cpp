/*
 * Runs one or more simulated PCs, each with its own controller and store, against a scripted
 * server that holds a floor document per restaurant. A load GETs the document and falls back to
 * the PC's store when the answer is unusable; a local change is saved and then pushed by a POST,
 * with a fresh GET before it to merge what others wrote. Most scenarios change something, wait for
 * the task, then call settle() so that the background push has ended before the server's floor or
 * the recorded requests are checked. That order matters, since a controller task can finish before
 * its push does.
 */
#include <QtTest>

#include "features/table/table_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/clock.h"

namespace TableControllerTest {

using namespace TableTestSupport;

namespace {

// Loads and pushes share this one path and differ just by method, which is why the tests count
// requests by method.
const QString settingsPath = AppConstants::tableSettingsUri;

// Keeps the controller's order, so comparing the result checks the sorting as well as which tables
// are present.
QList<qint64> idsOf(const QList<TableController::TablePtr>& tables) {
    QList<qint64> ids;
    for (const auto& t : tables) ids.append(t->id);
    return ids;
}

int requestsOf(BackendDouble& backend, const QByteArray& method) {
    int n = 0;
    for (const RecordedRequest& r : backend.requestsTo(settingsPath))
        if (r.method == method) ++n;
    return n;
}

}  // namespace

// The floor kept in this PC's store and in step with the back end's document that every PC of
// the restaurant shares, run against the double's floor.
class TestTableController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so a clock set by one case
    // can't leak into the next.
    void cleanup() { Clock::reset(); }

    // A count of 12 with an empty list makes the load generate tables 1 to 12, both in memory and
    // in the store. Filling in the tables is not a local change, so no POST may follow it.
    void anEmptyServerFloorGeneratesItsTablesAndIsNotPushedBack() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(
            server.backend, 10,
            {{"tables_enabled", true}, {"table_count", 12}, {"tables_data", Json::array()}});
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QCOMPARE(pc.controller->tables().size(), 12);
        QCOMPARE(pc.controller->tables().last()->number, 12);
        QCOMPARE(pc.controller->freeTables(), 12);
        QCOMPARE(pc.stored("tables_data").size(), 12u);
        QVERIFY(pc.store().getBool(QStringLiteral("restaurant_10_tables_enabled")).value_or(false));
        // Waiting first gives a wrongly queued push the time to show up in the count below.
        QVERIFY(pc.settle());
        QCOMPARE(requestsOf(server.backend, "POST"), 0);
    }

    // Holds a load's answer on the server while an order is placed, to pin down which floor wins.
    // The document in flight is older than the local change, so applying it would wipe the order
    // from table 3.
    void aLateLoadAnswerIsDroppedAfterALocalChange() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        ApiClientOptions noCopies = ApiFixture::fastOptions();
        // With an age of 0 the second load can't be served from the copy the first one left, so
        // its GET really reaches the handler that holds it.
        noCopies.pollingCacheAgeMs = 0;
        FloorPc pc(server.backend, QStringLiteral("pc-1"), noCopies);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(pc.settle());
        // The server's floor changes behind this PC's back, and the next GETs are held.
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(2));
        bool holding = true;
        // The handler reads `holding` through a reference at each request, so the test can change
        // its behaviour midway. The floor is also read at request time, so the held answer carries
        // two tables against the four this PC has.
        server.backend.on("GET", settingsPath, [&server, &holding](const RecordedRequest&) {
            ScriptedResponse answer =
                ScriptedResponse::json(200, TableFloorDouble::floorOf(server.backend, 10));
            if (holding) answer.held();
            return answer;
        });
        // Started without waiting, since the load can't end while its answer is held. Waiting for
        // one held request proves the GET is on its way before the order is placed.
        auto load = startTask(pc.controller->loadTablesForCurrentRestaurant());
        QVERIFY(server.backend.waitForHeld(1));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(3, order(3, {line(10, 1, 12.0, placedAt(0))})))));
        // The oldest held request is the load's own; a GET made by the order's push came after it
        // and stays held.
        QVERIFY(server.backend.releaseOldestHeld());
        QVERIFY(load.wait());
        // The local floor won: four tables, the order on table 3.
        QCOMPARE(pc.controller->tables().size(), 4);
        // A line reads as product and quantity: line(10, 1, 12.0, ...) gives "10x1".
        QCOMPARE(linesOf(pc.controller->getTable(3)), QStringList{"10x1"});
        // The push of the order merges with the server's floor read afresh, then goes out.
        holding = false;
        // The flag has to be down before this release, or a further GET would be held again and
        // the push would never go out.
        server.backend.releaseHeld();
        // The push runs on its own after the order's task has ended, so the count is polled until
        // it arrives.
        QTRY_COMPARE(TableFloorDouble::pushesOf(server.backend).size(), 1);
        const Json pushed = TableFloorDouble::pushesOf(server.backend).last();
        QCOMPARE(linesOf(pushed, 3), QStringList{"10x1"});
        QVERIFY(pc.settle());
    }

    // Makes several kinds of change from a PC that starts with an empty store, then looks at the
    // last push. It must hold the whole document, not just the latest change, with its keys in a
    // fixed order.
    void aPushSendsTheWholeDocumentInItsOrder() {
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(pc.controller->toggleTablesEnabled(true))));
        QCOMPARE(awaitTask(pc.controller->addTableRange(1, 3)), 3);
        QVERIFY(awaitTask(ended(pc.controller->addTableFee(QStringLiteral(" Couvert "), true,
                                                           TableFeeType::value, 5.0))));
        QVERIFY(pc.settle());
        // The last push is the one that carries all three changes: the switch, tables 1 to 3 and
        // the fee.
        const Json pushed = TableFloorDouble::pushesOf(server.backend).last();
        QStringList keys;
        for (auto it = pushed.begin(); it != pushed.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"tables_enabled", "table_count", "tables_data", "table_fees"}));
        QCOMPARE(pushed["table_count"], 3);
        QCOMPARE(pushed["tables_data"].size(), 3u);
        // The fee was entered as " Couvert ", so the blanks around it are cut before it is sent.
        QCOMPARE(pushed["table_fees"][0]["name"], "Couvert");
        // Hiding grouped members is a setting of one PC and must not reach the others through the
        // shared document.
        QVERIFY(!pushed.contains("hide_grouped_members"));
        // Every push was read afresh just before: a GET before each POST.
        QStringList methods;
        for (const RecordedRequest& r : server.backend.requestsTo(settingsPath))
            methods.append(QString::fromLatin1(r.method));
        QCOMPARE(methods.first(), QStringLiteral("GET"));
        // The one GET over the number of POSTs is the load at the start. For example, three pushes
        // give four GETs.
        QCOMPARE(methods.count(QStringLiteral("GET")), methods.count(QStringLiteral("POST")) + 1);
    }

    // Two of the rows answer 200 with well-formed JSON whose fields have the wrong type: a number
    // for the switch, a text for the count. Such a document is refused as a whole, just like a
    // server error.
    void theStoreIsReadWhenTheServerFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"errors": []})");
        QTest::newRow("switch as 1")
            << 200 << QByteArray(R"({"tables_enabled": 1, "table_count": 3})");
        QTest::newRow("count as text")
            << 200 << QByteArray(R"({"tables_enabled": true, "table_count": "3"})");
    }
    void theStoreIsReadWhenTheServerFails() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        // The stored count is 2 where the answers say 3, so the number of tables tells which
        // source was used.
        pc.store().setBool(QStringLiteral("restaurant_10_tables_enabled"), true);
        pc.store().setInt(QStringLiteral("restaurant_10_table_count"), 2);
        server.backend.respond("GET", settingsPath,
                               ScriptedResponse::json(status, Json::parse(body.toStdString())));
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(pc.controller->tablesEnabled());
        // No table list was stored, so tables 1 and 2 are generated from the stored count.
        QCOMPARE(idsOf(pc.controller->tables()), (QList<qint64>{1, 2}));
        QVERIFY(pc.settle());
        // Falling back to the store is no local change either: pushing here would put the PC's
        // older floor over the server's.
        QCOMPARE(requestsOf(server.backend, "POST"), 0);
    }

    // The server always fails here, so the store decides. A missing list and an empty list mean
    // different things: the first generates the 8 tables of the count, the second is a floor
    // without tables. In the last row the one stored table wins over the count of 8.
    void storedFloors_data() {
        QTest::addColumn<QString>("storedTables");
        QTest::addColumn<int>("tables");
        QTest::newRow("no key generates the count") << QString() << 8;
        QTest::newRow("an empty list stays empty") << QStringLiteral("[]") << 0;
        QTest::newRow("stored tables")
            << QStringLiteral(R"([{"id": 5, "number": 5, "status": "reserved"}])") << 1;
    }
    void storedFloors() {
        QFETCH(QString, storedTables);
        QFETCH(int, tables);
        FloorServer server;
        QVERIFY(server.ready);
        server.backend.respond("GET", settingsPath, ScriptedResponse::json(500, Json::object()));
        FloorPc pc(server.backend);
        pc.store().setBool(QStringLiteral("restaurant_10_tables_enabled"), true);
        pc.store().setInt(QStringLiteral("restaurant_10_table_count"), 8);
        // A null QString stands for a key never written. "[]" is not null and is stored, which
        // keeps the first two rows apart.
        if (!storedTables.isNull())
            pc.store().setString(QStringLiteral("restaurant_10_tables_data"), storedTables);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QCOMPARE(pc.controller->tables().size(), tables);
    }

    // Loads a document with gaps and odd entries over stored data, to fix what each part falls
    // back to.
    void theServerFloorReplacesTheLocalOne() {
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        // The stored list also holds a bare 3, which is dropped when the fees are read; that
        // leaves the one fee checked at the end.
        pc.store().setString(QStringLiteral("restaurant_10_table_fees"),
                             QStringLiteral(R"([{"id": "fee_1", "name": "Couvert"}, 3])"));
        // No fees key: the stored fees stay; an entry that is a number is a free table 0; the
        // count is taken as given.
        TableFloorDouble::setFloor(server.backend, 10,
                                   Json::parse(R"({"tables_enabled": true, "table_count": 9,
                            "tables_data": [7, {"id": 2, "number": 2, "status": "occupied"}]})"));
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        // The count stays 9 although the list holds two entries: it is not recomputed from the
        // tables on a load.
        QCOMPARE(pc.controller->tableCount(), 9);
        QCOMPARE(idsOf(pc.controller->tables()), (QList<qint64>{0, 2}));
        QCOMPARE(pc.controller->tables().first()->status, TableStatus::free);
        QCOMPARE(pc.controller->tableFees().size(), 1);
        QCOMPARE(pc.controller->tableFees().first().name, QStringLiteral("Couvert"));
    }

    // The prefix keeps the store's keys of different restaurants apart. The profile's restaurant
    // comes before the employee's, so 12 and 7 together give 12, and with neither set the number
    // is 0.
    void theRestaurantPrefix_data() {
        QTest::addColumn<std::optional<qint64>>("profile");
        QTest::addColumn<std::optional<qint64>>("employee");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("owner") << std::optional<qint64>(12) << std::optional<qint64>(7)
                               << "restaurant_12_";
        QTest::newRow("employee") << std::optional<qint64>() << std::optional<qint64>(7)
                                  << "restaurant_7_";
        QTest::newRow("nobody") << std::optional<qint64>() << std::optional<qint64>()
                                << "restaurant_0_";
    }
    void theRestaurantPrefix() {
        QFETCH(std::optional<qint64>, profile);
        QFETCH(std::optional<qint64>, employee);
        QFETCH(QString, prefix);
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        pc.restaurantId = profile;
        pc.employeeRestaurantId = employee;
        QCOMPARE(pc.controller->restaurantPrefix(), prefix);
        // Writing a setting and reading it back under the expected key shows that the prefix is
        // used for storing, not just returned by its getter.
        QVERIFY(awaitTask(ended(pc.controller->toggleFloatingCalc(true))));
        QVERIFY(pc.store().getBool(prefix + QStringLiteral("show_floating_calc")).value_or(false));
    }

    // Two PCs of one restaurant place orders; whichever pushes first, the server ends with every
    // order and every line, and each PC sees them at its next load.
    void twoPcsLoseNothing_data() {
        // The four rows cross two questions: whether B orders at A's table, and who pushes first.
        // Table 1 makes the merge join lines within one order, table 2 makes it join changes to
        // separate tables.
        QTest::addColumn<qint64>("tableOfB");
        QTest::addColumn<bool>("bFirst");
        QTest::newRow("different tables, A first") << qint64(2) << false;
        QTest::newRow("different tables, B first") << qint64(2) << true;
        QTest::newRow("same table, A first") << qint64(1) << false;
        QTest::newRow("same table, B first") << qint64(1) << true;
    }
    void twoPcsLoseNothing() {
        QFETCH(qint64, tableOfB);
        QFETCH(bool, bFirst);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(3));
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        // Both loaded within the client's 2-second copy: the reads before the pushes must not
        // take it.
        auto placeOnA = [&] {
            // The order's task covers the local change; settle() then waits for its push. Both PCs
            // thus push one after the other, the second from a floor loaded before the first one's
            // push.
            QVERIFY(awaitTask(ended(a.controller->addTableOrder(
                1, order(1, {line(10, 1, 12.0, placedAt(0)), line(11, 2, 5.0, placedAt(0))})))));
            QVERIFY(a.settle());
        };
        auto placeOnB = [&] {
            QVERIFY(awaitTask(ended(b.controller->addTableOrder(
                tableOfB, order(tableOfB, {line(20, 3, 7.0, placedAt(30))})))));
            QVERIFY(b.settle());
        };
        if (bFirst) {
            placeOnB();
            placeOnA();
        } else {
            placeOnA();
            placeOnB();
        }
        const Json onServer = TableFloorDouble::floorOf(server.backend, 10);
        QStringList expectedOnOne{"10x1", "11x2"};
        if (tableOfB == 1) expectedOnOne.append("20x3");
        // Lines may arrive in a different order depending on who pushed first, so they are sorted
        // before being compared with the expected list, which is already in sorted order.
        QStringList lines = linesOf(onServer, 1);
        lines.sort();
        QCOMPARE(lines, expectedOnOne);
        if (tableOfB == 2) QCOMPARE(linesOf(onServer, 2), QStringList{"20x3"});
        // The PC that pushed first sees the other's lines at its next load.
        FloorPc& first = bFirst ? b : a;
        QVERIFY(awaitTask(ended(first.controller->loadTablesForCurrentRestaurant())));
        QStringList seen = linesOf(first.controller->getTable(1));
        seen.sort();
        QCOMPARE(seen, expectedOnOne);
        // The subtotal must follow the merged lines. A's order is 1 x 12 + 2 x 5 = 22; with B's 3
        // x 7 at the same table it is 43.
        QCOMPARE(first.controller->getTable(1)->currentOrder->subtotal,
                 tableOfB == 1 ? 12.0 + 10.0 + 21.0 : 22.0);
    }

    // Freeing a table clears the lines this PC knew, not whatever the server holds by then. A
    // closes table 1 without having seen B's second round, and that round must stay on the server
    // to be paid.
    void aTableFreedHereWhileAnotherPcAddedKeepsTheNewLines() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(2));
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(
            ended(a.controller->addTableOrder(1, order(1, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(a.settle());
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        // B adds a round; A, not knowing it, closes the table it knew.
        QVERIFY(awaitTask(
            ended(b.controller->addTableOrder(1, order(1, {line(30, 2, 8.0, placedAt(90))})))));
        QVERIFY(b.settle());
        QVERIFY(awaitTask(ended(a.controller->freeTable(1))));
        QVERIFY(a.settle());
        const Json onServer = TableFloorDouble::floorOf(server.backend, 10);
        // Product 10 must not come back through the merge, and B's two of product 30 must not go
        // with it.
        QCOMPARE(linesOf(onServer, 1), QStringList{"30x2"});
    }

    // The switch is a flag beside the tables, so turning the module off must not empty the floor,
    // here or on another PC that turns it on again.
    void theModuleSwitchedOffKeepsTheFloor() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(3));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(awaitTask(pc.controller->criarPedidoAvulso(QStringLiteral("Rui"))));
        QVERIFY(awaitTask(ended(pc.controller->toggleTablesEnabled(false))));
        QVERIFY(pc.settle());
        Json onServer = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(onServer["tables_enabled"], false);
        // Three numbered tables and the walk-in order made for Rui, which lives in the same list
        // as an entry of its own.
        QCOMPARE(onServer["tables_data"].size(), 4u);
        QCOMPARE(linesOf(onServer, 2), QStringList{"10x1"});

        // This PC starts with a store of its own, so the order it shows after switching the module
        // on can only have come from the server.
        FloorPc other(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(other.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(!other.controller->tablesEnabled());
        QVERIFY(awaitTask(ended(other.controller->toggleTablesEnabled(true))));
        QVERIFY(other.settle());
        QVERIFY(other.controller->tablesEnabled());
        QCOMPARE(linesOf(other.controller->getTable(2)), QStringList{"10x1"});
        QCOMPARE(other.controller->avulsoCount(), 1);
        onServer = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(onServer["tables_enabled"], true);
        QCOMPARE(linesOf(onServer, 2), QStringList{"10x1"});
    }

    // Follows one PC from restaurant 10 to restaurant 20. Between the change of account and the
    // first load of the new floor, a push could write one restaurant's tables into the other, so
    // none may be sent.
    void aRestaurantChangePushesNothingOfTheOldFloor() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(3));
        TableFloorDouble::setFloor(server.backend, 20, floorOfTables(1));
        FloorPc pc(server.backend, QStringLiteral("pc-a"));
        TableFloorDouble::bindToken(server.backend, QStringLiteral("pc-a"), 10);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(3, order(3, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle());
        // Kept as a baseline, because the order at table 3 has already been pushed to restaurant
        // 10.
        const int pushesBefore = TableFloorDouble::pushesOf(server.backend, 10).size();

        // Another account signs in on this PC: its token reaches restaurant 20.
        TableFloorDouble::bindToken(server.backend, QStringLiteral("pc-a"), 20);
        // The token decides which floor the server answers with, and this id decides which one the
        // controller believes it has. Both change before checkRestaurant(), which notices the new
        // id and empties the floor.
        pc.restaurantId = 20;
        pc.controller->checkRestaurant();
        QVERIFY(pc.controller->tables().isEmpty());
        // A change before the new floor loaded pushes nothing anywhere.
        QCOMPARE(awaitTask(pc.controller->addTableRange(5, 6)), 2);
        QVERIFY(pc.settle());
        QCOMPARE(TableFloorDouble::pushesOf(server.backend, 20).size(), 0);
        QCOMPARE(TableFloorDouble::pushesOf(server.backend, 10).size(), pushesBefore);
        // Once the new floor loaded, the tables added meanwhile join it and it is pushed.
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        // Table 1 comes from restaurant 20's own floor, 5 and 6 from the change made before it
        // loaded. Tables 2 and 3 of the old restaurant are gone.
        QCOMPARE(idsOf(pc.controller->tables()), (QList<qint64>{1, 5, 6}));
        QVERIFY(!pc.controller->getTable(3));
        QVERIFY(awaitTask(ended(pc.controller->requestPayment(1))));
        QVERIFY(pc.settle());
        const Json pushed = TableFloorDouble::pushesOf(server.backend, 20).last();
        QCOMPARE(pushed["tables_data"].size(), 3u);
        QVERIFY(linesOf(pushed, 3).isEmpty());
        QCOMPARE(pushed["tables_data"][0]["status"], "awaiting_payment");
        // The old restaurant's floor is as this PC left it.
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 3), QStringList{"10x1"});
    }

    // The mark that an order failed to reach the server belongs to this PC alone. It has to
    // outlive a reload, whose document knows nothing of it, and a restart, and end when the order
    // is confirmed.
    void aSyncErrorSurvivesAReloadUntilTheOrderIsConfirmed() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(2));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        pc.controller->markOrderSyncFailed(2);
        const QString failure =
            QStringLiteral("Falha ao criar o pedido no servidor — reenvie pela mesa.");
        QCOMPARE(pc.controller->getTable(2)->syncError, failure);
        QVERIFY(pc.settle());
        // Never sent: the pushed table carries no such key.
        QVERIFY(
            !TableFloorDouble::floorOf(server.backend, 10)["tables_data"][1].contains("syncError"));
        // The server's copy of table 2 has no such mark, so the load must carry it over from the
        // local floor.
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QCOMPARE(pc.controller->getTable(2)->syncError, failure);
        // Read back from the store (a restart with the server down) it is still there.
        FloorPc restarted(server.backend);
        // A new PC begins with an empty store, so the old one's is copied by hand. The marks have
        // a key of their own beside the tables; without the second copy the restarted PC would
        // show the order but not its failure.
        restarted.store().setString(
            QStringLiteral("restaurant_10_tables_data"),
            *pc.store().getString(QStringLiteral("restaurant_10_tables_data")));
        restarted.store().setString(
            QStringLiteral("restaurant_10_table_sync_errors"),
            *pc.store().getString(QStringLiteral("restaurant_10_table_sync_errors")));
        // A failing GET forces the restarted controller to read the store just filled.
        server.backend.respond("GET", settingsPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(restarted.controller->loadTablesForCurrentRestaurant())));
        QCOMPARE(restarted.controller->getTable(2)->syncError, failure);
        QVERIFY(restarted.settle());

        // Puts the double's usual answers back in place of the scripted 500, so that the push
        // after the confirmation can read the floor again.
        TableFloorDouble::install(server.backend);
        pc.controller->confirmOrderCreated(2, 555);
        QVERIFY(!pc.controller->getTable(2)->syncError);
        QVERIFY(pc.settle());
        // Index 1 is table 2. The number given at confirmation travels with the table, so other
        // PCs can find the order.
        QCOMPARE(TableFloorDouble::floorOf(server.backend, 10)["tables_data"][1]["order_id"], 555);
    }

    // After a refused push the order exists on this PC only. The next load must keep it and send
    // it again, with no further change by the user.
    void aFailedPushIsNotUndoneByTheNextLoad() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(2));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        server.backend.respond("POST", settingsPath, ScriptedResponse::json(503, Json::object()));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(1, order(1, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle());
        // The server is back; the load must not put the server's older floor over the order.
        TableFloorDouble::install(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(pc.settle());
        QCOMPARE(linesOf(pc.controller->getTable(1)), QStringList{"10x1"});
        // Only a repeated push can have brought the order here, since the first one was answered
        // with 503.
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 1), QStringList{"10x1"});
    }
};

}  // namespace TableControllerTest

// Generates a main() with an event loop but no GUI, enough for the network and timer work here.
// The moc file has to be included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TableControllerTest::TestTableController)
#include "tst_table_controller.moc"
