/*
 * Runs the table controller against a scripted back end and checks what its order, state, grouping
 * and transfer commands leave behind. Each test builds its own loaded floor, awaits the commands
 * one after another, and then reads the tables, the in-memory log, the requests the back end
 * recorded and the floor pushed to it. A table gets its back-end order id from
 * confirmOrderCreated(), so a test that needs an id calls it after the order is added. Saving runs
 * beside the commands, which is why settle() comes before any look at the stored floor. Replies to
 * cancel and transfer requests are scripted before the command that sends them.
 */
#include <QtTest>

#include "features/table/table_test_support.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace TableControllerOrdersTest {

using namespace TableTestSupport;

namespace {

// Keeps the order of the list it is given, so comparisons against the result check the sorting as
// well as the members.
QList<qint64> idsOf(const QList<TableController::TablePtr>& tables) {
    QList<qint64> ids;
    for (const auto& t : tables) ids.append(t->id);
    return ids;
}

// Looks for the whole message, not a part of it, and the level has to match too: a warning is not
// found unless the caller asks for LogLevel::warning.
bool logged(const QString& message, LogLevel level = LogLevel::info) {
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.message == message && e.level == level && e.category == LogCategory::table)
            return true;
    return false;
}

// A PC whose floor holds tables 1 to `count`, loaded from the double.
struct OpenFloor {
    // Declared before `pc` because the PC is built on this server's back end: members are
    // destroyed in reverse order, so the PC goes first.
    FloorServer server;
    std::unique_ptr<FloorPc> pc;
    // The floor is stored under 10 before the PC exists, and the load is awaited, so a test starts
    // with its tables in place. The tests that read the stored floor back use the same 10.
    explicit OpenFloor(qint64 count = 6) {
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(count));
        pc = std::make_unique<FloorPc>(server.backend);
        awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()));
    }
    TableController& floor() { return *pc->controller; }
};

}  // namespace

// The operations that put orders on tables, move tables through their states, group them and
// move orders between them.
class TestTableControllerOrders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function and every data row, so a clock changed in one of
    // them cannot reach the next.
    void cleanup() { Clock::reset(); }

    // A line folds into an old one when product and placement time agree. Product 10 at time 0
    // goes from 1 to 1 + 2 = 3, while product 11 at time 60 stays beside the one at time 0.
    void addingMergesOnlyLinesOfTheSamePlacement() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        auto first = order(4, {line(10, 1, 12.0, placedAt(0)), line(11, 1, 5.0, placedAt(0))},
                           QStringLiteral("[MESA 4] sem gelo"));
        // Discount and total are set by hand and must agree: 12 + 5 = 17 for the lines, less 1,
        // gives 16. The later merge has to carry this discount on without taking it off twice.
        first->discount = 1;
        first->total = first->subtotal - 1;
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(4, first))));
        QCOMPARE(f.floor().getTable(4)->status, TableStatus::occupied);
        // Compares shared pointers: a table without an order takes the very object it is handed,
        // not a copy. Later tests rely on this when they read or pick lines through their own
        // pointer.
        QCOMPARE(f.floor().getTable(4)->currentOrder, first);
        // The same placement handed over again folds; two alike new lines that match no old one
        // are both appended; a later placement of the same product stays apart.
        auto again = order(4,
                           {line(10, 2, 12.0, placedAt(0)), line(12, 1, 3.0, placedAt(0)),
                            line(12, 1, 3.0, placedAt(0)), line(11, 1, 5.0, placedAt(60))},
                           QStringLiteral("[MESA 4] mais pão"));
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(4, again))));
        const auto& current = *f.floor().getTable(4)->currentOrder;
        // Old lines keep their places and new ones follow in the order they were handed over, so
        // the second 11x1 comes last.
        QCOMPARE(linesOf(f.floor().getTable(4)),
                 (QStringList{"10x3", "11x1", "12x1", "12x1", "11x1"}));
        // The second order adds 2 × 12 + 3 + 3 + 5 = 35 to both subtotal and total; the discount
        // of 1 stays as it was.
        QCOMPARE(current.subtotal, 17.0 + 35.0);
        QCOMPARE(current.discount, 1.0);
        QCOMPARE(current.total, 16.0 + 35.0);
        // The second note loses its "[MESA 4]" prefix before it is joined with " | ", so the
        // prefix appears once.
        QCOMPARE(current.orderNote, QStringLiteral("[MESA 4] sem gelo | mais pão"));
        QVERIFY(logged(QStringLiteral("Pedido adicionado à mesa 4")));
        QVERIFY(f.pc->settle());
    }

    void addingToAnUnknownTableChangesNothing() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        // The save generation stands in for "something was changed and has to be saved"; an equal
        // number before and after shows that no save was asked for.
        const qint64 generation = f.floor().saveGeneration();
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(99, order(99, {line(1, 1, 1, placedAt(0))})))));
        QCOMPARE(f.floor().saveGeneration(), generation);
        // The message is logged even though the floor has no table 99, so this log line is no
        // proof that an order was stored.
        QVERIFY(logged(QStringLiteral("Pedido adicionado à mesa 99")));
    }

    // Takes table 5 through one long sequence, where each step starts from the state the previous
    // one left: occupied, awaiting payment, reopened, reserved, free.
    void tableStates() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(5, order(5, {line(1, 1, 9, placedAt(0))})))));
        f.floor().confirmOrderCreated(5, 321);
        QVERIFY(awaitTask(ended(f.floor().requestPayment(5))));
        QCOMPARE(f.floor().getTable(5)->status, TableStatus::awaitingPayment);
        // The table and its order carry separate statuses, and a payment request has to change
        // both; reopening puts the order's back to "pending".
        QCOMPARE(f.floor().getTable(5)->currentOrder->status, QStringLiteral("awaiting_payment"));
        QVERIFY(awaitTask(ended(f.floor().reopenTable(5))));
        QCOMPARE(f.floor().getTable(5)->currentOrder->status, QStringLiteral("pending"));
        // Reserving a table with an open order keeps the order linked to its back-end order.
        QVERIFY(awaitTask(ended(f.floor().updateTableStatus(5))));
        QCOMPARE(f.floor().getTable(5)->status, TableStatus::reserved);
        QCOMPARE(f.floor().getTable(5)->orderId, 321);
        QVERIFY(f.floor().getTable(5)->currentOrder);
        QVERIFY(awaitTask(ended(f.floor().updateTableNote(5, QStringLiteral(" janela ")))));
        // A table note is kept exactly as typed, outer spaces included, unlike the name of a
        // walk-in, which is trimmed.
        QCOMPARE(f.floor().getTable(5)->tableNote, QStringLiteral(" janela "));
        // The partial payment is filed under the back-end order id 321, not under the table.
        // Freeing the table must therefore drop it while the id is still known, or it would
        // outlive the order.
        f.floor().setPartialPaid(321, 4.5);
        QVERIFY(awaitTask(ended(f.floor().freeTable(5))));
        QCOMPARE(f.floor().getTable(5)->status, TableStatus::free);
        QVERIFY(!f.floor().getTable(5)->currentOrder && !f.floor().getTable(5)->orderId);
        QCOMPARE(f.floor().getTable(5)->tableNote, QString());
        QCOMPARE(f.floor().partialPaidFor(321), 0.0);
        QVERIFY(f.pc->settle());
        // The stored tables are a zero-based array starting with table 1, so index 4 is table 5.
        QCOMPARE(TableFloorDouble::floorOf(f.server.backend, 10)["tables_data"][4]["status"],
                 "free");
    }

    // Walk-ins are tables with negative ids that count down from -1 and number 0. They sort before
    // the real tables, the newest first: -3, -2, -1, 1, 2.
    void walkIns() {
        OpenFloor f(2);
        QVERIFY(f.server.ready);
        const auto first = awaitTask(f.floor().criarPedidoAvulso(QStringLiteral("  Rui ")));
        // A name of blanks only is trimmed to nothing and stored as no name at all, the same as a
        // null string.
        const auto second = awaitTask(f.floor().criarPedidoAvulso(QStringLiteral("   ")));
        const auto third = awaitTask(f.floor().criarPedidoAvulso(QString()));
        QCOMPARE(idsOf(f.floor().tables()), (QList<qint64>{-3, -2, -1, 1, 2}));
        QCOMPARE(first->clienteAvulso, QStringLiteral("Rui"));
        QVERIFY(!second->clienteAvulso);
        QCOMPARE(third->status, TableStatus::occupied);
        QCOMPARE(third->number, 0);
        // Completing a walk-in takes it off the floor, whereas a real table such as 2 stays and
        // becomes free.
        QVERIFY(awaitTask(ended(f.floor().completeTableOrder(-3))));
        QVERIFY(!f.floor().getTable(-3));
        QVERIFY(awaitTask(ended(f.floor().completeTableOrder(2))));
        QCOMPARE(f.floor().getTable(2)->status, TableStatus::free);
        // With -1 and -2 still open, the next walk-in gets -3 again: an id that was given up is
        // handed out anew.
        QCOMPARE(awaitTask(f.floor().criarPedidoAvulso(QString()))->id, -3);
    }

    // The scripted status has no effect in the first row, since an order without a back-end id is
    // cancelled locally. 200 and 201 both count as success; 422 and 503 both leave the order open.
    void cancelling_data() {
        QTest::addColumn<bool>("withOrderId");
        QTest::addColumn<int>("serverStatus");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("no order id: nothing sent") << false << 200 << true;
        QTest::newRow("server cancels") << true << 200 << true;
        QTest::newRow("server created the cancellation") << true << 201 << true;
        QTest::newRow("server refuses: the order stays open") << true << 422 << false;
        QTest::newRow("server unreachable: the order stays open") << true << 503 << false;
    }
    void cancelling() {
        QFETCH(bool, withOrderId);
        QFETCH(int, serverStatus);
        QFETCH(bool, cancelled);
        OpenFloor f;
        QVERIFY(f.server.ready);
        f.server.backend.respond("POST", AppConstants::cancelTableUri,
                                 ScriptedResponse::json(serverStatus, {{"message", "x"}}));
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(3, order(3, {line(1, 1, 9, placedAt(0))})))));
        if (withOrderId) f.floor().confirmOrderCreated(3, 808);
        QVERIFY(f.pc->settle());
        // Counted after settle(), so the pushes caused by adding the order are already in and only
        // those caused by the cancellation can raise the number.
        const qsizetype pushesBefore = TableFloorDouble::pushesOf(f.server.backend).size();
        QCOMPARE(awaitTask(f.floor().cancelTableOrder(3)), cancelled);
        const auto table = f.floor().getTable(3);
        // A cancelled table keeps its order and shows the cancelled status; it is not freed here.
        // A refusal leaves it occupied and does not mark a sync error.
        QCOMPARE(table->status, cancelled ? TableStatus::cancelled : TableStatus::occupied);
        QVERIFY(table->currentOrder);
        QVERIFY(!table->syncError);
        const QList<RecordedRequest> sent =
            f.server.backend.requestsTo(AppConstants::cancelTableUri);
        QCOMPARE(sent.isEmpty(), !withOrderId);
        if (withOrderId)
            QCOMPARE(sent.first().json(),
                     (Json{{"order_id", 808}, {"reason", "Cancelado pela mesa"}}));
        QVERIFY(logged(QStringLiteral("Mesa 3 — pedido cancelado"), LogLevel::warning));
        QVERIFY(f.pc->settle());
        // A refusal changes nothing here, so nothing is pushed either.
        QCOMPARE(TableFloorDouble::pushesOf(f.server.backend).size() > pushesBefore, cancelled);
    }

    // A member whose order is deleted leaves the group, and the leader's list shrinks from {2, 3}
    // to {2}. Clearing the leader ends the whole group, so table 2 becomes free as well.
    void deletingDissolvesTheGroup() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(1, order(1, {line(1, 1, 9, placedAt(0))})))));
        QVERIFY(awaitTask(ended(f.floor().groupTables(1, {2, 3}))));
        QVERIFY(awaitTask(ended(f.floor().deleteTableOrder(3))));
        QCOMPARE(f.floor().getTable(1)->groupedTableIds, QList<qint64>{2});
        QVERIFY(!f.floor().getTable(3)->groupedWithTableId);
        QVERIFY(awaitTask(ended(f.floor().clearCancelledTable(1))));
        QCOMPARE(f.floor().getTable(1)->status, TableStatus::free);
        QVERIFY(f.floor().getTable(1)->groupedTableIds.isEmpty());
        QCOMPARE(f.floor().getTable(2)->status, TableStatus::free);
        QVERIFY(!f.floor().getTable(2)->groupedWithTableId);
        QCOMPARE(f.floor().groupedTablesCount(), 0);
    }

    // Grouping folds by product and add-ons and ignores the placement time: the plain lines at 0
    // and 60 become one, which addTableOrder() would have kept apart.
    void groupingFoldsOnlyAlikeLines() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        auto leader = order(3, {line(10, 1, 12.0, placedAt(0))}, QStringLiteral("janela"));
        leader->discount = 2;
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(3, leader))));
        auto withAddOn = line(10, 2, 12.0, placedAt(60));
        withAddOn->addOnNames = {QStringLiteral("Bacon x1")};
        // The add-on price is for the whole line, not per unit: 2 × 12 + 6 = 30.
        withAddOn->totalAddOnPrice = 6;
        auto member =
            order(5, {withAddOn, line(10, 1, 12.0, placedAt(60))}, QStringLiteral("aniversário"));
        member->tax = 1.5;
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(5, member))));
        f.floor().confirmOrderCreated(5, 77);
        // 99 is no table of this floor. It stays in the leader's id list and in the log message,
        // but the lookups of numbers and models below leave it out.
        QVERIFY(awaitTask(ended(f.floor().groupTables(3, {5, 99}))));
        const auto table = f.floor().getTable(3);
        // The plain line folds into the leader's; the one with an add-on stays apart.
        QCOMPARE(linesOf(table), (QStringList{"10x2", "10x2"}));
        // The plain lines give 2 × 12 = 24 and the one with the add-on 30, so 54. The leader's
        // discount and the member's tax both survive: 54 - 2 + 1.5 = 53.5.
        QCOMPARE(table->currentOrder->subtotal, 24.0 + 30.0);
        QCOMPARE(table->currentOrder->discount, 2.0);
        QCOMPARE(table->currentOrder->tax, 1.5);
        QCOMPARE(table->currentOrder->total, 54.0 - 2.0 + 1.5);
        QCOMPARE(table->currentOrder->orderNote, QStringLiteral("janela | aniversário"));
        QCOMPARE(table->groupedTableIds, (QList<qint64>{5, 99}));
        // The member hands its order and back-end id to the leader yet stays occupied, so nobody
        // else is seated there.
        const auto five = f.floor().getTable(5);
        QCOMPARE(five->groupedWithTableId, 3);
        QCOMPARE(five->status, TableStatus::occupied);
        QVERIFY(!five->currentOrder && !five->orderId);
        QCOMPARE(f.floor().getGroupedTableNumbers(3), QList<qint64>{5});
        QCOMPARE(idsOf(f.floor().getGroupedTableModels(3)), QList<qint64>{5});
        QVERIFY(logged(QStringLiteral("Agrupamento: mesa 3 + 5, 99")));
        // A table already in a group is offered neither as a further member nor as the target of a
        // transfer.
        QVERIFY(!idsOf(f.floor().getTablesForGrouping(3)).contains(5));
        QVERIFY(!idsOf(f.floor().availableTablesForTransfer()).contains(5));
    }

    // Members take over the leader's status after grouping. A reserved leader stays reserved, and
    // a free one becomes occupied, whether or not an order comes in.
    void groupingStates_data() {
        QTest::addColumn<bool>("leaderReserved");
        QTest::addColumn<bool>("memberOrder");
        QTest::addColumn<int>("leaderAfter");
        QTest::addColumn<int>("memberAfter");
        QTest::newRow("reserved leader, empty members")
            << true << false << int(TableStatus::reserved) << int(TableStatus::reserved);
        QTest::newRow("free leader, empty members")
            << false << false << int(TableStatus::occupied) << int(TableStatus::occupied);
        QTest::newRow("only the member has an order")
            << false << true << int(TableStatus::occupied) << int(TableStatus::occupied);
    }
    void groupingStates() {
        QFETCH(bool, leaderReserved);
        QFETCH(bool, memberOrder);
        QFETCH(int, leaderAfter);
        QFETCH(int, memberAfter);
        OpenFloor f;
        QVERIFY(f.server.ready);
        if (leaderReserved) QVERIFY(awaitTask(ended(f.floor().updateTableStatus(1))));
        if (memberOrder) {
            QVERIFY(awaitTask(
                ended(f.floor().addTableOrder(2, order(2, {line(1, 1, 9, placedAt(0))})))));
            f.floor().confirmOrderCreated(2, 900);
        }
        QVERIFY(awaitTask(ended(f.floor().groupTables(1, {2, 3}))));
        QCOMPARE(int(f.floor().getTable(1)->status), leaderAfter);
        QCOMPARE(int(f.floor().getTable(2)->status), memberAfter);
        QCOMPARE(int(f.floor().getTable(3)->status), memberAfter);
        // The member's order moves to the leader with its back-end id.
        if (memberOrder) {
            QCOMPARE(linesOf(f.floor().getTable(1)), QStringList{"1x1"});
            QCOMPARE(f.floor().getTable(1)->orderId, 900);
        }
        // Grouping with an empty list must be a no-op: no new save generation, and the existing
        // group of 2 and 3 stays for the steps below.
        const qint64 generation = f.floor().saveGeneration();
        QVERIFY(awaitTask(ended(f.floor().groupTables(1, {}))));
        QCOMPARE(f.floor().saveGeneration(), generation);
        // Taking out table 3 frees it and leaves 2 in the group. Ungrouping the rest then frees 2,
        // while the leader keeps its own status, reserved included.
        QVERIFY(awaitTask(ended(f.floor().ungroupSpecificTables(1, {3}))));
        QCOMPARE(f.floor().getTable(1)->groupedTableIds, QList<qint64>{2});
        QCOMPARE(f.floor().getTable(3)->status, TableStatus::free);
        QVERIFY(awaitTask(ended(f.floor().ungroupTables(1))));
        QCOMPARE(f.floor().getTable(2)->status, TableStatus::free);
        QCOMPARE(int(f.floor().getTable(1)->status), leaderAfter);
    }

    // A party at tables 1 and 5: a pizza of table 1 moves to table 5, the two are grouped and
    // the bill is paid. The pizza is table 1's own again (it came from no other table), and once
    // paid both tables are free and no longer grouped.
    void aPaidGroupLeavesItsTablesFreeAndApart() {
        OpenFloor f(40);
        QVERIFY(f.server.ready);
        f.server.backend.respond("POST", AppConstants::transferTableUri,
                                 ScriptedResponse::json(200, {{"message", "ok"}}));
        auto pizza = line(10, 1, 20.9, placedAt(0));
        QVERIFY(awaitTask(
            ended(f.floor().addTableOrder(1, order(1, {pizza, line(11, 2, 7.5, placedAt(0))})))));
        f.floor().confirmOrderCreated(1, 700);
        // The selection holds the order's own line object, so `pizza` can still be followed
        // afterwards: it is marked as coming from table 1, and the mark goes once grouping brings
        // it home.
        QCOMPARE(awaitTask(f.floor().transferOrder(1, 5, QList<TableController::ItemPtr>{pizza})),
                 TransferOutcome::moved);
        QCOMPARE(pizza->transferredFromTable, std::optional<qint64>(1));
        QVERIFY(awaitTask(ended(f.floor().groupTables(1, {5}))));
        QVERIFY(!pizza->transferredFromTable);
        // The count takes in the leader as well as its members, so one leader with one member
        // makes 2.
        QCOMPARE(f.floor().groupedTablesCount(), 2);

        QVERIFY(awaitTask(ended(f.floor().completeTableOrder(1))));
        for (const qint64 id : {1, 5}) {
            const auto table = f.floor().getTable(id);
            QCOMPARE(table->status, TableStatus::free);
            QVERIFY(!table->isGrouped());
            QVERIFY(!table->currentOrder);
        }
        QCOMPARE(f.floor().groupedTablesCount(), 0);
        QCOMPARE(f.floor().freeTables(), 40);
        QCOMPARE(f.floor().occupiedTables(), 0);
        QVERIFY(f.pc->settle());
        const Json stored = TableFloorDouble::floorOf(f.server.backend, 10)["tables_data"];
        QCOMPARE(stored[4]["status"], "free");
        // value() falls back to a null Json, so a missing key passes just like an explicit null.
        QVERIFY(stored[4].value("grouped_with_table_id", Json()).is_null());
    }

    // -1 stands for no selection at all. The order has four lines, one of them removed, so
    // choosing the three active ones already counts as moving the whole order.
    void transfers_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("whole");
        QTest::newRow("no selection moves all") << -1 << true;
        QTest::newRow("every active line") << 3 << true;
        QTest::newRow("one of three") << 1 << false;
    }
    void transfers() {
        QFETCH(int, selected);
        QFETCH(bool, whole);
        OpenFloor f;
        QVERIFY(f.server.ready);
        f.server.backend.respond("POST", AppConstants::transferTableUri,
                                 ScriptedResponse::json(200, {{"message", "ok"}}));
        // A removed line stays in the order but counts neither in the sums nor in the number of
        // lines offered for transfer.
        auto removed = line(30, 1, 2.0, placedAt(0));
        removed->removed = true;
        auto source = order(2,
                            {line(10, 1, 12.0, placedAt(0)), line(11, 2, 5.0, placedAt(0)),
                             line(12, 1, 3.0, placedAt(0)), removed},
                            QStringLiteral("[MESA 2] sem gelo"));
        source->discount = 1;
        source->tax = 0.5;
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(2, source))));
        f.floor().confirmOrderCreated(2, 700);
        QVERIFY(awaitTask(ended(f.floor().updateTableNote(2, QStringLiteral("canto")))));
        std::optional<QList<TableController::ItemPtr>> selection;
        // mid() copies the pointers, not the lines, so the selection names the very objects held
        // by the order on table 2.
        if (selected >= 0) selection = source->items.mid(0, selected);
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 6, selection)), TransferOutcome::moved);
        const auto from = f.floor().getTable(2);
        const auto to = f.floor().getTable(6);
        const RecordedRequest sent =
            f.server.backend.requestsTo(AppConstants::transferTableUri).first();
        if (whole) {
            // In a whole move the order object itself changes tables and gets the new table
            // number; the table note and back-end id go with it.
            QCOMPARE(to->currentOrder, source);
            QCOMPARE(to->currentOrder->tableNumber, 6);
            QCOMPARE(to->tableNote, QStringLiteral("canto"));
            QCOMPARE(to->orderId, 700);
            QCOMPARE(from->status, TableStatus::free);
            QVERIFY(!from->currentOrder && !from->orderId);
            // The request carries no "items" for a whole move, even when every active line was
            // selected one by one.
            QCOMPARE(sent.json(), (Json{{"order_id", 700}, {"new_table_number", 6}}));
            QVERIFY(logged(QStringLiteral("Transferência: mesa 2 → 6 (total)")));
        } else {
            QCOMPARE(linesOf(to), QStringList{"10x1"});
            QCOMPARE(to->currentOrder->orderNote, QStringLiteral("[MESA 2] sem gelo"));
            // In a partial move discount and tax stay behind, so the new order's total is just its
            // line, 12. The back-end id stays with table 2 too.
            QCOMPARE(to->currentOrder->discount, 0.0);
            QCOMPARE(to->currentOrder->total, 12.0);
            QCOMPARE(to->currentOrder->items.first()->transferredFromTable, 2);
            QCOMPARE(linesOf(from), (QStringList{"11x2", "12x1", "30x1"}));
            QCOMPARE(from->currentOrder->subtotal, 13.0);
            QCOMPARE(from->currentOrder->total, 12.5);
            QCOMPARE(from->orderId, 700);
            QCOMPARE(sent.json(), (Json{{"order_id", 700},
                                        {"new_table_number", 6},
                                        {"items", {{{"food_id", 10}, {"quantity", 1}}}}}));
            // The 3 counts active lines only; the removed fourth one is not in it.
            QVERIFY(logged(QStringLiteral("Transferência: mesa 2 → 6 (1 de 3 itens)")));
        }
        QVERIFY(f.pc->settle());
    }

    void aTransferTheServerRefusesIsTakenBack_data() {
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole order") << true;
        QTest::newRow("one of two lines") << false;
    }
    // After a 422 both tables must look as they did before the call. The source therefore gets a
    // note, an order id and a group first, so that each of them has to be restored.
    void aTransferTheServerRefusesIsTakenBack() {
        QFETCH(bool, whole);
        OpenFloor f;
        QVERIFY(f.server.ready);
        f.server.backend.respond("POST", AppConstants::transferTableUri,
                                 ScriptedResponse::json(422, {{"message", "não"}}));
        auto source = order(2, {line(1, 1, 9, placedAt(0)), line(5, 2, 4, placedAt(0))});
        QVERIFY(awaitTask(ended(f.floor().addTableOrder(2, source))));
        f.floor().confirmOrderCreated(2, 700);
        QVERIFY(awaitTask(ended(f.floor().updateTableNote(2, QStringLiteral("janela")))));
        QVERIFY(awaitTask(ended(f.floor().groupTables(2, {3}))));
        std::optional<QList<TableController::ItemPtr>> selection;
        if (!whole) selection = source->items.mid(0, 1);
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 4, selection)), TransferOutcome::refused);
        const auto from = f.floor().getTable(2);
        const auto to = f.floor().getTable(4);
        // The line order matters too: in the partial row 1x1 has to return to its place before
        // 5x2, not to the end.
        QCOMPARE(linesOf(from), (QStringList{"1x1", "5x2"}));
        QCOMPARE(from->currentOrder->subtotal, 17.0);
        QCOMPARE(from->currentOrder->tableNumber, 2);
        QCOMPARE(from->orderId, 700);
        QCOMPARE(from->tableNote, QStringLiteral("janela"));
        QCOMPARE(from->status, TableStatus::occupied);
        QCOMPARE(from->groupedTableIds, QList<qint64>{3});
        QCOMPARE(f.floor().getTable(3)->groupedWithTableId, 2);
        for (const auto& item : from->currentOrder->items) QVERIFY(!item->transferredFromTable);
        QCOMPARE(to->status, TableStatus::free);
        QVERIFY(!to->currentOrder && !to->orderId && !to->syncError);
        QVERIFY(to->groupedTableIds.isEmpty());
        QVERIFY(f.pc->settle());
        // What the server holds at the end is the floor as it was before the move.
        const Json pushed = TableFloorDouble::pushesOf(f.server.backend).last();
        // Searches the last push as text, so a mark left on a line of any table would be found.
        // The pattern has no space after the colon, as in an unindented dump.
        QVERIFY(pushed.dump().find("\"transferred_from_table\":2") == std::string::npos);
    }

    // Tries a move onto the same table, to an unknown table, to an occupied one, and with an empty
    // selection. An empty list means "no lines" and differs from nullopt, which moves everything.
    // All four give notPossible rather than refused, because no request reaches the server.
    void transfersThatAreRefused() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(2, order(2, {line(1, 1, 9, placedAt(0))})))));
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(3, order(3, {line(1, 1, 9, placedAt(0))})))));
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 2, std::nullopt)),
                 TransferOutcome::notPossible);
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 99, std::nullopt)),
                 TransferOutcome::notPossible);
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 3, std::nullopt)),
                 TransferOutcome::notPossible);
        QVERIFY(logged(QStringLiteral("Transferência abortada: mesa 3 não está mais livre"),
                       LogLevel::warning));
        QCOMPARE(awaitTask(f.floor().transferOrder(2, 4, QList<TableController::ItemPtr>{})),
                 TransferOutcome::notPossible);
        QCOMPARE(linesOf(f.floor().getTable(2)), QStringList{"1x1"});
        QVERIFY(f.server.backend.requestsTo(AppConstants::transferTableUri).isEmpty());
    }

    // Table 1 was never given a back-end id, and the move succeeds all the same. The members have
    // to be pointed at 5 as well as listed there, since a group is recorded on both sides.
    void aLeaderMovesItsGroup() {
        OpenFloor f;
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(1, order(1, {line(1, 1, 9, placedAt(0))})))));
        QVERIFY(awaitTask(ended(f.floor().groupTables(1, {2, 3}))));
        QCOMPARE(awaitTask(f.floor().transferOrder(1, 5, std::nullopt)), TransferOutcome::moved);
        QCOMPARE(f.floor().getTable(5)->groupedTableIds, (QList<qint64>{2, 3}));
        QCOMPARE(f.floor().getTable(2)->groupedWithTableId, 5);
        QCOMPARE(f.floor().getTable(3)->groupedWithTableId, 5);
        QVERIFY(f.floor().getTable(1)->groupedTableIds.isEmpty());
    }
};

}  // namespace TableControllerOrdersTest

// Runs on a QCoreApplication, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TableControllerOrdersTest::TestTableControllerOrders)
#include "tst_table_controller_orders.moc"
