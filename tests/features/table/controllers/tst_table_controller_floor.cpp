/*
 * Checks what a floor screen reads from and sets on the table controller, with one PC on a
 * scripted server. Each test builds a Floor, which seeds restaurant 10 with a number of plain
 * tables and loads it, then acts on the controller and compares counters, ids or ranges. Checks on
 * the server's copy or its pushes come after settle(), as a push can still be running when the
 * controller's task has ended. Tests that depend on time set the shared clock, which cleanup()
 * puts back.
 */
#include <QtTest>

#include "features/table/table_test_support.h"
#include "support/task_runner.h"
#include "util/clock.h"

namespace TableControllerFloorTest {

using namespace TableTestSupport;

namespace {

QList<qint64> idsOf(const QList<TableController::TablePtr>& tables) {
    QList<qint64> ids;
    for (const auto& t : tables) ids.append(t->id);
    return ids;
}

// Writes each run of table numbers as "first-last", so a whole layout compares as one text such as
// "1-10 21-25".
QStringList rangesOf(const TableController& floor) {
    QStringList out;
    for (const auto& r : floor.tableRanges())
        out.append(QStringLiteral("%1-%2").arg(r.first).arg(r.second));
    return out;
}

// The server is declared before the PC, so the PC is destroyed first, while the server it talks to
// still exists. Setup happens in the constructor, and each test checks `server.ready` itself.
struct Floor {
    FloorServer server;
    std::unique_ptr<FloorPc> pc;
    explicit Floor(qint64 count) {
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(count));
        pc = std::make_unique<FloorPc>(server.backend);
        awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()));
    }
    TableController& floor() { return *pc->controller; }
};

}  // namespace

// The counters, filters and per-order flags the floor's screens read, and the floor's
// configuration: fees, ranges of tables and the PC's own settings.
class TestTableControllerFloor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::reset(); }

    // A walk-in is an extra entry that counts as occupied. Ten tables and one walk-in make 11; the
    // order at table 2 leaves 9 free and 2 occupied.
    void counters() {
        Floor f(10);
        QVERIFY(f.server.ready);
        QVERIFY(awaitTask(f.floor().criarPedidoAvulso(QString())));
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(2, order(2, {line(1, 1, 9, placedAt(0))})))));
        QCOMPARE(f.floor().freeTables(), 9);
        QCOMPARE(f.floor().occupiedTables(), 2);
        QCOMPARE(f.floor().avulsoCount(), 1);
        QCOMPARE(f.floor().awaitingPaymentTables(), 0);
    }

    // Walks through the filters in sequence, each step starting from the state the one before
    // left. Table 1 has an order, 3 leads a group with 4 and 5, and 2 and 6 stay free.
    void filters() {
        Floor f(6);
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(1, order(1, {line(1, 1, 9, placedAt(0))})))));
        QVERIFY(awaitTask(ended(f.floor().groupTables(3, {4, 5}))));
        f.floor().setStatusFilter(TableStatus::occupied);
        // Grouping makes a table occupied even without an order, hence 3, 4 and 5 beside table 1.
        QCOMPARE(idsOf(f.floor().filteredTables()), (QList<qint64>{1, 3, 4, 5}));
        // The same status again shows every table.
        f.floor().setStatusFilter(TableStatus::occupied);
        QCOMPARE(f.floor().filteredTables().size(), 6);
        f.floor().toggleGroupedFilter();
        QCOMPARE(idsOf(f.floor().filteredTables()), (QList<qint64>{3, 4, 5}));
        // A status chosen while the grouped filter is on replaces it.
        f.floor().setStatusFilter(TableStatus::free);
        QVERIFY(!f.floor().groupedOnlyFilter());
        QCOMPARE(idsOf(f.floor().filteredTables()), (QList<qint64>{2, 6}));
        QVERIFY(awaitTask(ended(f.floor().toggleHideGroupedMembers(true))));
        f.floor().clearFilter();
        // Hiding members drops 4 and 5 and keeps 3, the table that stands for the group. The
        // grouped filter below then shows 3 alone.
        QCOMPARE(idsOf(f.floor().filteredTables()), (QList<qint64>{1, 2, 3, 6}));
        f.floor().toggleGroupedFilter();
        QCOMPARE(idsOf(f.floor().filteredTables()), QList<qint64>{3});
        f.floor().toggleAvulsoFilter();
        QVERIFY(!f.floor().groupedOnlyFilter());
        // The walk-in filter replaces the grouped one, and with no walk-in on this floor nothing
        // is left to show.
        QVERIFY(f.floor().filteredTables().isEmpty());
        // The PC's own setting is stored, never pushed.
        QVERIFY(f.pc->store()
                    .getBool(QStringLiteral("restaurant_10_hide_grouped_members"))
                    .value_or(false));
        QVERIFY(f.pc->settle());
        QVERIFY(
            !TableFloorDouble::pushesOf(f.server.backend).last().contains("hide_grouped_members"));
    }

    // Two separate guards are kept per order: a loading mark that stops a second request while one
    // runs, and the time of the last check.
    void partialPaymentChecksStandNinetySeconds() {
        Floor f(1);
        QVERIFY(f.server.ready);
        const QDateTime start(QDate(2026, 3, 17), QTime(20, 0));
        Clock::set(start);
        QVERIFY(f.floor().shouldCheckPartial(42));
        QVERIFY(f.floor().markPartialLoading(42));
        // The second call returns false, which tells the caller that a load of order 42 is already
        // running.
        QVERIFY(!f.floor().markPartialLoading(42));
        QCOMPARE(f.floor().markPartialChecked(42), start.toMSecsSinceEpoch());
        f.floor().unmarkPartialLoading(42);
        QVERIFY(f.floor().markPartialLoading(42));
        Clock::set(start.addSecs(89));
        QVERIFY(!f.floor().shouldCheckPartial(42));
        Clock::set(start.addSecs(90));
        // The limit is inclusive: 89 seconds is too early, 90 is due. Order 42 is marked as
        // loading again by now, so this answer rests on the time alone.
        QVERIFY(f.floor().shouldCheckPartial(42));
        // An order with no amount recorded reads as 0.0.
        QCOMPARE(f.floor().partialPaidFor(43), 0.0);
        f.floor().setPartialPaid(43, 12.5);
        QCOMPARE(f.floor().partialPaidFor(43), 12.5);
        f.floor().requestShowSummary(1);
        QCOMPARE(f.floor().pendingSummaryTableId(), 1);
        f.floor().clearPendingSummary();
        QVERIFY(!f.floor().pendingSummaryTableId());
    }

    // Both ends belong to the range, and numbers already present are skipped: 5 to 12 on a floor
    // of ten adds 11 and 12. A range from zero or one that runs backwards adds nothing and leaves
    // the floor as it was.
    void addingRanges_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("new run") << qint64(11) << qint64(12) << 2 << "1-12";
        QTest::newRow("overlapping") << qint64(5) << qint64(12) << 2 << "1-12";
        QTest::newRow("apart") << qint64(21) << qint64(25) << 5 << "1-10 21-25";
        QTest::newRow("all there") << qint64(1) << qint64(10) << 0 << "1-10";
        QTest::newRow("from zero") << qint64(0) << qint64(5) << 0 << "1-10";
        QTest::newRow("backwards") << qint64(8) << qint64(3) << 0 << "1-10";
    }
    void addingRanges() {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(int, added);
        QFETCH(QString, ranges);
        Floor f(10);
        QVERIFY(f.server.ready);
        // Lets the first load's work end, so that the generation taken next can move only through
        // the call under test.
        QVERIFY(f.pc->settle());
        const qint64 generation = f.floor().saveGeneration();
        QCOMPARE(awaitTask(f.floor().addTableRange(first, last)), added);
        QCOMPARE(rangesOf(f.floor()).join(' '), ranges);
        QCOMPARE(f.floor().tableCount(), qint64(f.floor().tables().size()));
        // A call that adds nothing must not count as a save.
        QCOMPARE(f.floor().saveGeneration() > generation, added > 0);
    }

    // Walk-ins have negative ids but show as number 0 in the ranges. One of them joins the run
    // from 1, giving "0-10"; a second 0 doesn't continue the first, so it stands apart as "0-0".
    void walkInsStandFirstInRanges() {
        Floor f(0);
        QVERIFY(f.server.ready);
        QCOMPARE(awaitTask(f.floor().addTableRange(1, 10)), 10);
        QCOMPARE(awaitTask(f.floor().addTableRange(21, 25)), 5);
        QVERIFY(awaitTask(f.floor().criarPedidoAvulso(QString())));
        QCOMPARE(rangesOf(f.floor()).join(' '), QStringLiteral("0-10 21-25"));
        QVERIFY(awaitTask(f.floor().criarPedidoAvulso(QString())));
        QCOMPARE(rangesOf(f.floor()).join(' '), QStringLiteral("0-0 0-10 21-25"));
        QCOMPARE(awaitTask(f.floor().addTableRange(11, 11)), 1);
        // The newest walk-in has the lowest id and comes first, and adding table 11 keeps that
        // order.
        QCOMPARE(idsOf(f.floor().tables()).mid(0, 3), (QList<qint64>{-2, -1, 1}));
        // 10 + 5 + 1 numbered tables and 2 walk-ins.
        QCOMPARE(f.floor().tableCount(), 18);
    }

    // Asks for 1 to 5 to go. Table 3 has an order and table 4 a changed status, so both stay; 6
    // lies outside the range. The count follows what is left.
    void removingARangeKeepsTablesInUse() {
        Floor f(6);
        QVERIFY(f.server.ready);
        QVERIFY(
            awaitTask(ended(f.floor().addTableOrder(3, order(3, {line(1, 1, 9, placedAt(0))})))));
        QVERIFY(awaitTask(ended(f.floor().updateTableStatus(4))));
        QVERIFY(awaitTask(ended(f.floor().removeTableRange(1, 5))));
        QCOMPARE(idsOf(f.floor().tables()), (QList<qint64>{3, 4, 6}));
        QCOMPARE(f.floor().tableCount(), 3);
    }

    void fees() {
        Floor f(1);
        QVERIFY(f.server.ready);
        // A fixed clock makes the first fee's id predictable. Both fees are added at the same
        // instant, so their ids must differ by more than the time.
        Clock::set(QDateTime::fromMSecsSinceEpoch(1773778500000));
        QVERIFY(awaitTask(ended(
            f.floor().addTableFee(QStringLiteral("  Couvert "), true, TableFeeType::value, 5.0))));
        QVERIFY(awaitTask(ended(f.floor().addTableFee(QStringLiteral("Taxa de Serviço "), false,
                                                      TableFeeType::percent, 10.0))));
        // A copy taken before any default is set. The later checks of `isDefault` ask the
        // controller again, while the ids here remain usable.
        const QList<TableFee> fees = f.floor().tableFees();
        QCOMPARE(fees.size(), 2);
        QCOMPARE(fees[0].name, QStringLiteral("Couvert"));
        QCOMPARE(fees[0].id, QStringLiteral("fee_hgr2ldao00"));
        QVERIFY(fees[0].id != fees[1].id);
        QVERIFY(!fees[0].isDefault && !fees[1].isDefault);
        // A fee of a fixed value can't be the default; the percentage fee below can. An unknown id
        // is refused in the same way, by returning false.
        QVERIFY(!awaitTask(f.floor().setDefaultFee(fees[0].id)));
        QVERIFY(!awaitTask(f.floor().setDefaultFee(QStringLiteral("fee_none"))));
        QVERIFY(awaitTask(f.floor().setDefaultFee(fees[1].id)));
        QVERIFY(f.floor().tableFees()[1].isDefault);
        QVERIFY(f.pc->settle());
        const Json stored = f.pc->stored(QStringLiteral("table_fees"));
        QCOMPARE(stored[1]["is_default"], true);
        // The default is part of the shared document, unlike the PC's own settings, so it must
        // reach the server too.
        QCOMPARE(TableFloorDouble::floorOf(f.server.backend, 10)["table_fees"][1]["is_default"],
                 true);
        QVERIFY(awaitTask(ended(f.floor().clearDefaultFee())));
        QVERIFY(!f.floor().tableFees()[1].isDefault);
        QVERIFY(awaitTask(ended(f.floor().removeTableFee(fees[0].id))));
        QCOMPARE(f.floor().tableFees().size(), 1);
        QVERIFY(f.pc->settle());
        QCOMPARE(TableFloorDouble::floorOf(f.server.backend, 10)["table_fees"].size(), 1u);
    }
};

}  // namespace TableControllerFloorTest

// Supplies a main() without a GUI; the moc include after it serves the Q_OBJECT class above.
QTEST_GUILESS_MAIN(TableControllerFloorTest::TestTableControllerFloor)
#include "tst_table_controller_floor.moc"
