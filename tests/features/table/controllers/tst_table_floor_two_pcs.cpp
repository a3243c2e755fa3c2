#include <QtTest>

#include <QElapsedTimer>
#include <QMap>

#include "features/table/table_test_support.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "util/clock.h"

namespace TableFloorTwoPcsTest {
// How one push of each PC is cut off.
enum class Cut { none, beforeStored, afterStored };
// Which of two PCs' steps reaches the server first.
enum class First { line, grouping, neither };
}  // namespace TableFloorTwoPcsTest

Q_DECLARE_METATYPE(TableFloorTwoPcsTest::Cut)
Q_DECLARE_METATYPE(TableFloorTwoPcsTest::First)

namespace TableFloorTwoPcsTest {

using namespace TableTestSupport;

namespace {

const QString settingsPath = AppConstants::tableSettingsUri;

// Product id → whether the line is marked removed, over every table of a floor.
using Lines = QMap<qint64, bool>;

Lines linesOfFloor(const Json& document) {
    Lines out;
    for (const Json& table : document["tables_data"]) {
        if (table["current_order"].is_null()) continue;
        for (const Json& item : table["current_order"]["items"])
            out.insert(item["product_id"].get<qint64>(), item.value("removed", false));
    }
    return out;
}

Lines linesOfFloor(const TableController& controller) {
    const QByteArray body = controller.settingsBody();
    return linesOfFloor(Json::parse(body.constBegin(), body.constEnd()));
}

int pushesFrom(BackendDouble& backend, const QByteArray& token) {
    int n = 0;
    for (const RecordedRequest& r : backend.requestsTo(settingsPath))
        if (r.method == "POST" && r.header("Authorization") == "Bearer " + token) ++n;
    return n;
}

std::shared_ptr<TableOrderData> round(qint64 table, qint64 product, int at) {
    return order(table, {line(product, 1, 10.0, placedAt(at))});
}

int positionOf(const TableController& controller, qint64 tableId, qint64 productId) {
    const auto table = controller.getTable(tableId);
    if (!table || !table->currentOrder) return -1;
    const auto& items = table->currentOrder->items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->productId == productId) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Two PCs of one restaurant, each with its own store and client, working one floor of the
// double whose reads take as long as over the internet: pushes at the same moment overlap,
// both read before either writes, and still nothing either PC made is lost.
class TestTableFloorTwoPcs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }

    void roundsAtTheSameMomentLoseNothing_data() {
        QTest::addColumn<bool>("sameTable");
        QTest::addColumn<Cut>("cut");
        QTest::newRow("different tables") << false << Cut::none;
        QTest::newRow("same table") << true << Cut::none;
        QTest::newRow("different tables, a push cut before it was stored")
            << false << Cut::beforeStored;
        QTest::newRow("same table, a push cut before it was stored") << true << Cut::beforeStored;
        QTest::newRow("different tables, a push cut after it was stored")
            << false << Cut::afterStored;
        QTest::newRow("same table, a push cut after it was stored") << true << Cut::afterStored;
    }
    void roundsAtTheSameMomentLoseNothing() {
        QFETCH(bool, sameTable);
        QFETCH(Cut, cut);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        TableFloorDouble::setReadDelay(server.backend, 150, 300);
        if (cut != Cut::none) {
            TableFloorDouble::cutPush(server.backend, QStringLiteral("pc-a"), 3,
                                      cut == Cut::afterStored);
            TableFloorDouble::cutPush(server.backend, QStringLiteral("pc-b"), 6,
                                      cut == Cut::afterStored);
        }
        const qint64 tableOfA = 1;
        const qint64 tableOfB = sameTable ? 1 : 2;

        Lines expected;
        for (int n = 0; n < 10; ++n) {
            const int pushesOfA = pushesFrom(server.backend, "pc-a");
            const int pushesOfB = pushesFrom(server.backend, "pc-b");
            if (n == 5) {
                // B, having loaded A's first round, takes it off on purpose while A places its
                // next one.
                QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant()), 60'000));
                const int position = positionOf(*b.controller, tableOfA, 100);
                QVERIFY(position >= 0);
                auto onA =
                    startTask(a.controller->addTableOrder(tableOfA, round(tableOfA, 105, n)));
                auto onB = startTask(b.controller->removeOrderLine(tableOfA, position));
                QVERIFY(onA.wait(60'000));
                QVERIFY(onB.wait(60'000));
                QVERIFY(onB.result());
                expected.insert(105, false);
                expected.insert(100, true);
            } else {
                auto onA =
                    startTask(a.controller->addTableOrder(tableOfA, round(tableOfA, 100 + n, n)));
                auto onB =
                    startTask(b.controller->addTableOrder(tableOfB, round(tableOfB, 200 + n, n)));
                QVERIFY(onA.wait(60'000));
                QVERIFY(onB.wait(60'000));
                if (!expected.contains(100 + n)) expected.insert(100 + n, false);
                expected.insert(200 + n, false);
            }
            // Each PC's push of the round went out before the next round is placed.
            QTRY_VERIFY_WITH_TIMEOUT(pushesFrom(server.backend, "pc-a") > pushesOfA &&
                                         pushesFrom(server.backend, "pc-b") > pushesOfB,
                                     60'000);
        }
        QVERIFY(a.settle(120'000));
        QVERIFY(b.settle(120'000));

        QCOMPARE(linesOfFloor(TableFloorDouble::floorOf(server.backend, 10)), expected);
        for (FloorPc* pc : {&a, &b}) {
            QVERIFY(awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()), 60'000));
            QVERIFY(pc->settle(120'000));
            QCOMPARE(linesOfFloor(*pc->controller), expected);
            for (const auto& table : pc->controller->tables()) QVERIFY(!table->syncError);
        }
        QCOMPARE(linesOfFloor(TableFloorDouble::floorOf(server.backend, 10)), expected);
        // The removed line counts no more in the table's total.
        const auto first = a.controller->getTable(tableOfA);
        QVERIFY(first && first->currentOrder);
        QCOMPARE(first->currentOrder->subtotal, 10.0 * (sameTable ? 18 : 9));
    }

    // One PC joins two tables for a party while the other, not knowing yet, puts a round on the
    // joined table: whichever reaches the server first, the party stays joined, its bill (the
    // leader's order) holds every line of both tables once, the new round with them, and the
    // member holds none of its own that the closing of the bill would drop.
    void aTableJoinedToAPartyKeepsTheLinesPutOnItMeanwhile_data() {
        QTest::addColumn<First>("first");
        QTest::newRow("the round first") << First::line;
        QTest::newRow("the grouping first") << First::grouping;
        QTest::newRow("at the same moment") << First::neither;
    }
    void aTableJoinedToAPartyKeepsTheLinesPutOnItMeanwhile() {
        QFETCH(First, first);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        // Reads as slow as over the internet from the start, so each PC's wait before it
        // confirms a push is measured on such reads.
        if (first == First::neither) TableFloorDouble::setReadDelay(server.backend, 150, 300);
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(a.controller->addTableOrder(3, round(3, 30, 0)))));
        QVERIFY(awaitTask(ended(a.controller->addTableOrder(4, round(4, 40, 1)))));
        QVERIFY(a.settle(60'000));
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(b.settle(60'000));

        const auto roundOnB = [&b] { return b.controller->addTableOrder(4, round(4, 41, 2)); };
        const auto groupOnA = [&a] { return a.controller->groupTables(3, {4}); };
        if (first == First::line) {
            QVERIFY(awaitTask(ended(roundOnB())));
            QVERIFY(b.settle(60'000));
            QVERIFY(awaitTask(ended(groupOnA()), 60'000));
        } else if (first == First::grouping) {
            QVERIFY(awaitTask(ended(groupOnA()), 60'000));
            QVERIFY(a.settle(60'000));
            QVERIFY(awaitTask(ended(roundOnB())));
        } else {
            auto grouping = startTask(groupOnA());
            auto adding = startTask(roundOnB());
            QVERIFY(grouping.wait(60'000));
            QVERIFY(adding.wait(60'000));
        }
        QVERIFY(a.settle(120'000));
        QVERIFY(b.settle(120'000));

        const QStringList party{"30x1", "40x1", "41x1"};
        const auto sorted = [](QStringList lines) {
            lines.sort();
            return lines;
        };
        // Pushed at the same moment, the grouping may be written over by the other PC's push
        // landing after the confirming read: the next read of the PC that joined them finds the
        // member holding the leader's lines again, and joins them once more.
        for (FloorPc* pc : {&a, &b, &a}) {
            QVERIFY(awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()), 60'000));
            QVERIFY(pc->settle(120'000));
        }
        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(sorted(linesOf(held, 3)), party);
        QVERIFY(linesOf(held, 4).isEmpty());
        for (FloorPc* pc : {&a, &b}) {
            QVERIFY(awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()), 60'000));
            QVERIFY(pc->settle(120'000));
            const auto leader = pc->controller->getTable(3);
            const auto member = pc->controller->getTable(4);
            QCOMPARE(leader->groupedTableIds, QList<qint64>{4});
            QCOMPARE(member->groupedWithTableId, std::optional<qint64>(3));
            QCOMPARE(sorted(linesOf(leader)), party);
            QVERIFY(!member->currentOrder);
            QCOMPARE(leader->currentOrder->total, 30.0);
            QVERIFY(!leader->syncError);
        }

        // The bill closed on the leader frees both tables with nothing left on either.
        QVERIFY(awaitTask(ended(b.controller->completeTableOrder(3)), 60'000));
        QVERIFY(b.settle(120'000));
        // Past the client's short-lived copy of the floor it read a moment ago.
        Clock::set(Clock::now().addSecs(60));
        const bool loaded =
            awaitTask(ended(a.controller->loadTablesForCurrentRestaurant()), 60'000);
        Clock::reset();
        QVERIFY(loaded);
        QVERIFY(a.settle(120'000));
        for (const qint64 id : {3, 4}) {
            QCOMPARE(a.controller->getTable(id)->status, TableStatus::free);
            QVERIFY(linesOf(a.controller->getTable(id)).isEmpty());
        }
    }

    // One PC moves a line to another table while the other, not having seen the move, puts a
    // round on the line's first table: the line stands on its new table only, the round on the
    // first, on the server and on both PCs.
    void aLineMovedByOnePcLeavesTheTableTheOtherServes_data() {
        QTest::addColumn<bool>("sameMoment");
        QTest::newRow("the move first") << false;
        QTest::newRow("at the same moment") << true;
    }
    void aLineMovedByOnePcLeavesTheTableTheOtherServes() {
        QFETCH(bool, sameMoment);
        FloorServer server;
        QVERIFY(server.ready);
        server.backend.respond("POST", AppConstants::transferTableUri,
                               ScriptedResponse::json(200, {{"message", "ok"}}));
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(a.controller->addTableOrder(
            1, order(1, {line(10, 1, 20.0, placedAt(0)), line(11, 1, 7.5, placedAt(1))})))));
        QVERIFY(a.settle(60'000));
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(b.settle(60'000));

        const auto move = [&a] {
            return a.controller->transferOrder(
                1, 2,
                QList<TableController::ItemPtr>{
                    a.controller->getTable(1)->currentOrder->items.first()});
        };
        if (sameMoment) {
            TableFloorDouble::setReadDelay(server.backend, 150, 300);
            auto moving = startTask(move());
            auto adding = startTask(b.controller->addTableOrder(1, round(1, 20, 2)));
            QVERIFY(moving.wait(60'000));
            QVERIFY(adding.wait(60'000));
            QCOMPARE(moving.result(), TransferOutcome::moved);
        } else {
            QCOMPARE(awaitTask(move(), 60'000), TransferOutcome::moved);
            QVERIFY(a.settle(60'000));
            QVERIFY(awaitTask(ended(b.controller->addTableOrder(1, round(1, 20, 2)))));
        }
        QVERIFY(a.settle(120'000));
        QVERIFY(b.settle(120'000));

        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(linesOf(held, 1), (QStringList{"11x1", "20x1"}));
        QCOMPARE(linesOf(held, 2), QStringList{"10x1"});
        for (FloorPc* pc : {&a, &b}) {
            QVERIFY(awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()), 60'000));
            QVERIFY(pc->settle(120'000));
            QCOMPARE(linesOf(pc->controller->getTable(1)), (QStringList{"11x1", "20x1"}));
            QCOMPARE(linesOf(pc->controller->getTable(2)), QStringList{"10x1"});
            QCOMPARE(pc->controller->getTable(1)->currentOrder->total, 17.5);
        }
    }

    // A move the back end refuses is taken back on this PC after its push had brought in the
    // round another PC put on the line's table meanwhile: the round stays, on the server as here.
    void aMoveTakenBackKeepsTheRoundAnotherPcPutOnTheTable() {
        FloorServer server;
        QVERIFY(server.ready);
        server.backend.respond(
            "POST", AppConstants::transferTableUri,
            ScriptedResponse::json(
                422, {{"errors", {{{"code", "table"}, {"message", "Mesa ocupada."}}}}}));
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc a(server.backend, QStringLiteral("pc-a"));
        FloorPc b(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(a.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(a.controller->addTableOrder(
            1, order(1, {line(10, 1, 20.0, placedAt(0)), line(11, 1, 7.5, placedAt(1))})))));
        a.controller->confirmOrderCreated(1, 777);
        QVERIFY(a.settle(60'000));
        QVERIFY(awaitTask(ended(b.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(b.controller->addTableOrder(1, round(1, 20, 2)))));
        QVERIFY(b.settle(60'000));

        QCOMPARE(awaitTask(a.controller->transferOrder(
                               1, 2,
                               QList<TableController::ItemPtr>{
                                   a.controller->getTable(1)->currentOrder->items.first()}),
                           60'000),
                 TransferOutcome::refused);
        QVERIFY(a.settle(120'000));

        const QStringList all{"10x1", "11x1", "20x1"};
        const auto sorted = [](QStringList lines) {
            lines.sort();
            return lines;
        };
        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(sorted(linesOf(held, 1)), all);
        QVERIFY(linesOf(held, 2).isEmpty());
        QCOMPARE(sorted(linesOf(a.controller->getTable(1))), all);
        QCOMPARE(a.controller->getTable(1)->currentOrder->total, 37.5);
        QCOMPARE(a.controller->getTable(1)->orderId, std::optional<qint64>(777));
        QCOMPARE(a.controller->getTable(2)->status, TableStatus::free);
    }

    // A move the back end refused is taken back, after its push was confirmed; pressed again at
    // once, it places the same line on the same table. A push of another PC that writes the
    // new move over must have it pushed again: the server's holding it once, before the
    // take-back, confirms nothing of the new try.
    void aMovePressedAgainAfterItsRefusalIsPushedAgainWhenWrittenOver() {
        FloorServer server;
        QVERIFY(server.ready);
        int transfers = 0;
        server.backend.on(
            "POST", AppConstants::transferTableUri, [&transfers](const RecordedRequest&) {
                if (++transfers > 1) return ScriptedResponse::json(200, {{"message", "ok"}});
                // Answered once the move's own push has been confirmed.
                ScriptedResponse refused = ScriptedResponse::json(
                    422, {{"errors", {{{"code", "table"}, {"message", "Mesa ocupada."}}}}});
                refused.delayed(1'000);
                return refused;
            });
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(pc.controller->addTableOrder(
            1, order(1, {line(10, 1, 20.0, placedAt(0)), line(11, 1, 7.5, placedAt(1))})))));
        pc.controller->confirmOrderCreated(1, 777);
        QVERIFY(pc.settle(60'000));
        const Json before = TableFloorDouble::floorOf(server.backend, 10);
        const auto pizza = [&pc] {
            return QList<TableController::ItemPtr>{
                pc.controller->getTable(1)->currentOrder->items.first()};
        };
        QCOMPARE(awaitTask(pc.controller->transferOrder(1, 2, pizza()), 60'000),
                 TransferOutcome::refused);
        // The next push to land is the new move's, and another PC's late push writes it over.
        int posts = 0;
        bool writtenOver = false;
        server.backend.on("POST", settingsPath,
                          [&server, &posts, &writtenOver, before](const RecordedRequest& r) {
                              ++posts;
                              const Json body = r.json();
                              const bool moved = linesOf(body, 2) == QStringList{"10x1"};
                              TableFloorDouble::setFloor(server.backend, 10,
                                                         moved && !writtenOver ? before : body);
                              writtenOver = writtenOver || moved;
                              return ScriptedResponse::json(200, Json{{"message", "ok"}});
                          });
        QCOMPARE(awaitTask(pc.controller->transferOrder(1, 2, pizza()), 60'000),
                 TransferOutcome::moved);
        QVERIFY(pc.settle(120'000));
        QVERIFY(writtenOver);

        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(linesOf(held, 1), QStringList{"11x1"});
        QCOMPARE(linesOf(held, 2), QStringList{"10x1"});
        QCOMPARE(linesOf(pc.controller->getTable(2)), QStringList{"10x1"});
    }

    // A push of another PC that read the floor before this PC's grouping landed may come after
    // the grouping was confirmed: the member holds the leader's lines again, out of the party,
    // and the grouping goes back. A party another PC took apart leaves the member free, and
    // stays apart.
    void aGroupingWrittenOverLaterIsPushedAgain_data() {
        QTest::addColumn<bool>("apartThere");
        QTest::newRow("written over late") << false;
        QTest::newRow("taken apart on the other PC") << true;
    }
    void aGroupingWrittenOverLaterIsPushedAgain() {
        QFETCH(bool, apartThere);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(pc.controller->addTableOrder(3, round(3, 30, 0)))));
        QVERIFY(awaitTask(ended(pc.controller->addTableOrder(4, round(4, 40, 1)))));
        QVERIFY(pc.settle(60'000));
        const Json before = TableFloorDouble::floorOf(server.backend, 10);
        QVERIFY(awaitTask(ended(pc.controller->groupTables(3, {4})), 60'000));
        QVERIFY(pc.settle(60'000));

        FloorPc other(server.backend, QStringLiteral("pc-b"));
        if (apartThere) {
            QVERIFY(awaitTask(ended(other.controller->loadTablesForCurrentRestaurant())));
            QVERIFY(awaitTask(ended(other.controller->ungroupTables(3)), 60'000));
            QVERIFY(other.settle(60'000));
        } else {
            TableFloorDouble::setFloor(server.backend, 10, before);
        }
        Clock::set(Clock::now().addSecs(60));
        const bool loaded =
            awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant()), 60'000);
        Clock::reset();
        QVERIFY(loaded);
        QVERIFY(pc.settle(60'000));

        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        // Apart, the member's line stays on the leader's order, where the party left it.
        const QStringList leaderLines{"30x1", "40x1"};
        QCOMPARE(linesOf(held, 3), leaderLines);
        QVERIFY(linesOf(held, 4).isEmpty());
        QCOMPARE(pc.controller->getTable(3)->isGroupLeader(), !apartThere);
        QCOMPARE(pc.controller->getTable(4)->groupedWithTableId.has_value(), !apartThere);
        QCOMPARE(linesOf(pc.controller->getTable(3)), leaderLines);
        QVERIFY(!pc.controller->getTable(4)->currentOrder);
    }

    // Another PC's push that read the floor before this PC's grouping landed writes the tables
    // back apart: the confirming read misses the grouping, and it is pushed again, the line the
    // member brought counted once.
    void aGroupingWrittenOverIsPushedAgain() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(4, order(4, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        const Json apart = TableFloorDouble::floorOf(server.backend, 10);
        int posts = 0;
        server.backend.on("POST", settingsPath, [&server, &posts, apart](const RecordedRequest& r) {
            TableFloorDouble::setFloor(server.backend, 10, ++posts == 1 ? apart : r.json());
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        });
        QVERIFY(awaitTask(ended(pc.controller->groupTables(3, {4}))));
        QVERIFY(pc.settle(60'000));
        QVERIFY2(posts >= 2, qPrintable(QString::number(posts)));

        FloorPc other(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(other.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(other.settle(60'000));
        QCOMPARE(other.controller->getTable(3)->groupedTableIds, QList<qint64>{4});
        QCOMPARE(other.controller->getTable(4)->groupedWithTableId, std::optional<qint64>(3));
        int lines = 0;
        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        for (const Json& table : held["tables_data"])
            if (!table["current_order"].is_null())
                lines += int(table["current_order"]["items"].size());
        QCOMPARE(lines, 1);
        QVERIFY(!pc.controller->getTable(3)->syncError);
    }

    // The same for a line moved to another table: written back onto its first table by the
    // other PC's push, it is moved again, and stands on one table only.
    void aMoveWrittenOverIsPushedAgain() {
        FloorServer server;
        QVERIFY(server.ready);
        server.backend.respond("POST", AppConstants::transferTableUri,
                               ScriptedResponse::json(200, {{"message", "ok"}}));
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        auto pizza = line(10, 1, 20.0, placedAt(0));
        QVERIFY(awaitTask(ended(
            pc.controller->addTableOrder(1, order(1, {pizza, line(11, 1, 7.5, placedAt(1))})))));
        QVERIFY(pc.settle(60'000));
        const Json before = TableFloorDouble::floorOf(server.backend, 10);
        int posts = 0;
        server.backend.on(
            "POST", settingsPath, [&server, &posts, before](const RecordedRequest& r) {
                TableFloorDouble::setFloor(server.backend, 10, ++posts == 1 ? before : r.json());
                return ScriptedResponse::json(200, Json{{"message", "ok"}});
            });
        QCOMPARE(awaitTask(pc.controller->transferOrder(
                     1, 2,
                     QList<TableController::ItemPtr>{
                         pc.controller->getTable(1)->currentOrder->items.first()})),
                 TransferOutcome::moved);
        QVERIFY(pc.settle(60'000));
        QVERIFY2(posts >= 2, qPrintable(QString::number(posts)));

        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(linesOf(held, 1), QStringList{"11x1"});
        QCOMPARE(linesOf(held, 2), QStringList{"10x1"});
        QCOMPARE(linesOf(pc.controller->getTable(1)), QStringList{"11x1"});
        QVERIFY(!pc.controller->getTable(2)->syncError);
    }

    // A push of another PC that read the floor before this PC's line landed may come however
    // late, even once this PC is closed: a line the server held once and lacks now while its
    // order still stands on its table was written over, and goes back; a bill closed on the other
    // PC takes the line with it.
    void aLineHeldOnceIsPushedAgainWhileItsOrderStands_data() {
        QTest::addColumn<bool>("closedThere");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("written over later") << false << false;
        QTest::newRow("the bill closed on the other PC") << true << false;
        QTest::newRow("written over while the program was closed") << false << true;
        QTest::newRow("the bill closed while the program was closed") << true << true;
    }
    void aLineHeldOnceIsPushedAgainWhileItsOrderStands() {
        QFETCH(bool, closedThere);
        QFETCH(bool, restarted);
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(1, order(1, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        const Json firstRound = TableFloorDouble::floorOf(server.backend, 10);
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(1, order(1, {line(11, 2, 5.0, placedAt(1))})))));
        QVERIFY(pc.settle(60'000));
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 1),
                 (QStringList{"10x1", "11x2"}));

        TableFloorDouble::setFloor(server.backend, 10, closedThere ? floorOfTables(4) : firstRound);
        if (restarted) pc.restart();
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant()), 60'000));
        QVERIFY(pc.settle(60'000));
        const QStringList expected = closedThere ? QStringList{} : QStringList{"10x1", "11x2"};
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 1), expected);
        QCOMPARE(linesOf(pc.controller->getTable(1)), expected);
        QVERIFY(!pc.controller->getTable(1)->syncError);
    }

    // The link of a table's order to its back-end order, written over by a late push of another
    // PC, goes back as well: the bill is closed against that order.
    void aLinkToTheBackEndOrderWrittenOverIsPushedAgain() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        const Json unlinked = TableFloorDouble::floorOf(server.backend, 10);
        pc.controller->confirmOrderCreated(2, 4242);
        QVERIFY(pc.settle(60'000));
        const auto linkOnServer = [&server] {
            const Json floor = TableFloorDouble::floorOf(server.backend, 10);
            for (const Json& table : floor["tables_data"])
                if (table["id"] == 2) return table.value("order_id", Json());
            return Json();
        };
        QCOMPARE(linkOnServer(), Json(4242));

        TableFloorDouble::setFloor(server.backend, 10, unlinked);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant()), 60'000));
        QVERIFY(pc.settle(60'000));
        QCOMPARE(linkOnServer(), Json(4242));
        QCOMPARE(pc.controller->getTable(2)->orderId, std::optional<qint64>(4242));
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 2), QStringList{"10x1"});
    }

    // A line served while the platform was out is in the store when the program is closed; the
    // program started again pushes it into the floor the server holds, with the other PC's line.
    void aLineNotPushedBeforeTheProgramClosedIsPushedAtItsStart() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        server.backend.respond("GET", settingsPath, ScriptedResponse::json(503, Json::object()));
        server.backend.respond("POST", settingsPath, ScriptedResponse::json(503, Json::object()));
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        QVERIFY(linesOf(TableFloorDouble::floorOf(server.backend, 10), 2).isEmpty());

        TableFloorDouble::install(server.backend);
        FloorPc other(server.backend, QStringLiteral("pc-b"));
        QVERIFY(awaitTask(ended(other.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(
            ended(other.controller->addTableOrder(3, order(3, {line(20, 1, 8.0, placedAt(5))})))));
        QVERIFY(other.settle(60'000));

        pc.restart();
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant()), 60'000));
        QVERIFY(pc.settle(60'000));
        const Json held = TableFloorDouble::floorOf(server.backend, 10);
        QCOMPARE(linesOf(held, 2), QStringList{"10x1"});
        QCOMPARE(linesOf(held, 3), QStringList{"20x1"});
        QCOMPARE(linesOf(pc.controller->getTable(2)), QStringList{"10x1"});
        QCOMPARE(linesOf(pc.controller->getTable(3)), QStringList{"20x1"});

        // Once held it is pending no more: a bill closed elsewhere does not bring it back.
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(4));
        pc.restart();
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant()), 60'000));
        QVERIFY(pc.settle(60'000));
        QVERIFY(linesOf(TableFloorDouble::floorOf(server.backend, 10), 2).isEmpty());
        QVERIFY(linesOf(pc.controller->getTable(2)).isEmpty());
    }

    // A server that never keeps this PC's line (every push is answered and then lost by another
    // PC's overwrite): after a few rounds the table says so, and the line is still kept here.
    void aLineTheServerKeepsLosingShowsTheSyncError() {
        FloorServer server;
        QVERIFY(server.ready);
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(2));
        const Json lost = floorOfTables(2);
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        server.backend.on("POST", settingsPath, [&server, lost](const RecordedRequest&) {
            TableFloorDouble::setFloor(server.backend, 10, lost);
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        });
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        const int posts = pushesFrom(server.backend, "pc-1");
        QVERIFY2(posts > 1 && posts <= TableControllerOptions().pushRounds,
                 qPrintable(QString::number(posts)));
        QCOMPARE(pc.controller->getTable(2)->syncError,
                 QStringLiteral("Itens desta mesa não chegaram ao servidor — confira a mesa."));
        QCOMPARE(linesOf(pc.controller->getTable(2)), QStringList{"10x1"});

        // The server keeps it again: the next load pushes it, and once held the error goes.
        TableFloorDouble::install(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QVERIFY(pc.settle(60'000));
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 2), QStringList{"10x1"});
        QVERIFY(!pc.controller->getTable(2)->syncError);
    }

    // Another PC that pushes about as often as this one, its rounds in step with this PC's
    // tries: it read before each push of this PC and writes just before a confirming read that
    // comes after the settling time, so the same wait before every try would be written over
    // every time. Pushed again, the next wait grows by a share (here the longest one), and the
    // try falls out of the other PC's step and is kept.
    void aPushWrittenOverInStepWithAnotherPcIsKeptOnceItsTriesFallOutOfStep() {
        constexpr qint64 settleMs = 1'000;
        FloorServer server;
        QVERIFY(server.ready);
        const Json otherPcsFloor = floorOfTables(2);
        TableFloorDouble::setFloor(server.backend, 10, otherPcsFloor);
        TableControllerOptions options;
        options.confirmSettleMs = settleMs;
        options.confirmSettleMaxMs = settleMs;
        options.retrySpreadMs = [](qint64 bound) { return bound; };
        FloorPc pc(server.backend, QStringLiteral("pc-1"), ApiFixture::fastOptions(), options);
        QVERIFY(awaitTask(ended(pc.controller->loadTablesForCurrentRestaurant())));
        QElapsedTimer sinceLastPush;
        int writtenOver = 0;
        server.backend.on("POST", settingsPath, [&](const RecordedRequest& request) {
            TableFloorDouble::setFloor(server.backend, 10, request.json());
            sinceLastPush.start();
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        });
        server.backend.on("GET", settingsPath, [&](const RecordedRequest&) {
            // A try after the settling time alone falls in the other PC's step, however late a
            // busy machine fires its timer, short of a second; a try that waited the longest
            // share on top does not.
            if (sinceLastPush.isValid() && sinceLastPush.elapsed() < 2 * settleMs - 50) {
                TableFloorDouble::setFloor(server.backend, 10, otherPcsFloor);
                ++writtenOver;
            }
            return ScriptedResponse::json(200, TableFloorDouble::floorOf(server.backend, 10));
        });
        QVERIFY(awaitTask(
            ended(pc.controller->addTableOrder(2, order(2, {line(10, 1, 12.0, placedAt(0))})))));
        QVERIFY(pc.settle(60'000));
        QVERIFY(writtenOver >= 1);
        QCOMPARE(pushesFrom(server.backend, "pc-1"), writtenOver + 1);
        QCOMPARE(linesOf(TableFloorDouble::floorOf(server.backend, 10), 2), QStringList{"10x1"});
        QVERIFY(!pc.controller->getTable(2)->syncError);
    }
};

}  // namespace TableFloorTwoPcsTest

QTEST_GUILESS_MAIN(TableFloorTwoPcsTest::TestTableFloorTwoPcs)
#include "tst_table_floor_two_pcs.moc"
