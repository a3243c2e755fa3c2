/*
 * Builds small restaurant floors in memory, merges them with TableFloorMerge::merge and compares
 * the result with what two PCs working on the same floor should end up with. A merge takes three
 * snapshots: the baseline both sides started from (or null), this PC's floor and the server's. The
 * fixtures make tables whose lines carry a product and a fixed moment, and the outcome is
 * flattened to a short string so that one comparison covers tables, their order and their lines.
 * Parties, settings and fees are checked field by field, as that string does not show them.
 */
#include <QtTest>

#include "features/table/helpers/table_floor_merge.h"
#include "features/table/helpers/table_order_rules.h"

namespace TableFloorMergeTest {

namespace {

// Moments are offsets from one fixed evening, so two lines built with the same product and second
// are equal on both sides, and a later second marks a line as a different one.
TableMoment at(int seconds) {
    return TableMoment::of(QDateTime(QDate(2026, 3, 17), QTime(20, 0)).addSecs(seconds));
}

// With no lines the table stays free and gets no order here; with lines it becomes occupied under
// a new order of its own. A negative id makes a walk-in, which has number 0 instead of a table
// number.
RestaurantTableModel table(qint64 id, QList<QPair<qint64, int>> lines = {}) {
    RestaurantTableModel t = RestaurantTableModel::freeTable(id);
    if (id < 0) {
        t.number = 0;
        t.isAvulso = true;
    }
    if (lines.isEmpty()) return t;
    t.status = TableStatus::occupied;
    t.currentOrder = std::make_shared<TableOrderData>();
    for (const auto& [product, second] : lines) {
        auto item = std::make_shared<TableOrderItem>();
        item->productId = product;
        item->discountedPrice = 10;
        item->addedAt = at(second);
        t.currentOrder->items.append(item);
    }
    // Subtotal and total come from the lines just added, so tables built from the same lines also
    // agree in their totals.
    TableOrderRules::recalculateOrderTotals(*t.currentOrder);
    return t;
}

FloorSnapshot floorOf(QList<RestaurantTableModel> tables) {
    FloorSnapshot f;
    f.tablesEnabled = true;
    // The count must be read before the list is moved away on the next line, or it would be taken
    // from a moved-from list.
    f.tableCount = tables.size();
    f.tables = std::move(tables);
    return f;
}

// "id:product,product" per table, in floor order.
QString describe(const FloorSnapshot& floor) {
    QStringList out;
    for (const RestaurantTableModel& t : floor.tables) {
        QStringList products;
        if (t.currentOrder)
            for (const auto& item : t.currentOrder->items)
                products.append(QString::number(item->productId));
        out.append(QString::number(t.id) + QLatin1Char(':') + products.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

// How this PC's floor and the server's come together before a push.
class TestTableFloorMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void merges_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("merged");
        QTest::newRow("unchanged here takes the server's") << "theirs"
                                                           << "1:7 2:";
        QTest::newRow("unchanged there keeps this PC's") << "mine"
                                                         << "1:5 2:";
        QTest::newRow("both changed: lines never seen join") << "both"
                                                             << "1:5,7 2:";
        QTest::newRow("paid here, nothing new there stays free") << "paid"
                                                                 << "1: 2:";
        QTest::newRow("removed there") << "removedThere"
                                       << "1:";
        // Table 2 is missing here, but the server's copy gained product 8 after the baseline, so
        // the table returns with that line.
        QTest::newRow("removed here, new lines there come back") << "removedHere"
                                                                 << "1: 2:8";
        // Both PCs gave -1 to a different customer. The server's walk-in keeps -1 and this PC's
        // moves to -2, so neither order swallows the other.
        QTest::newRow("walk-ins opened on both PCs under one id") << "walkIns"
                                                                  << "-1:9 -2:5 1: 2:";
        QTest::newRow("no baseline: nothing is lost") << "noBaseline"
                                                      << "1:5,7 2: 3:";
    }
    void merges() {
        QFETCH(QString, scenario);
        QFETCH(QString, merged);
        FloorSnapshot baseline = floorOf({table(1), table(2)});
        FloorSnapshot mine = baseline;
        FloorSnapshot theirs = baseline;
        bool useBaseline = true;
        // Each branch bends the three equal floors into one scenario. A name that matches no
        // branch leaves them equal, so a new row needs its own branch here.
        if (scenario == "theirs") theirs.tables[0] = table(1, {{7, 10}});
        if (scenario == "mine") mine.tables[0] = table(1, {{5, 0}});
        if (scenario == "both") {
            mine.tables[0] = table(1, {{5, 0}});
            theirs.tables[0] = table(1, {{7, 10}});
        }
        if (scenario == "paid") {
            // The baseline is replaced after mine was copied from it, so mine still holds the free
            // table 1: that is the bill paid on this PC.
            baseline.tables[0] = table(1, {{5, 0}});
            theirs.tables[0] = table(1, {{5, 0}});
            theirs.tables[0].status = TableStatus::awaitingPayment;
        }
        if (scenario == "removedThere") theirs.tables.removeLast();
        if (scenario == "removedHere") {
            mine.tables.removeLast();
            theirs.tables[1] = table(2, {{8, 20}});
        }
        if (scenario == "walkIns") {
            mine.tables.prepend(table(-1, {{5, 0}}));
            theirs.tables.prepend(table(-1, {{9, 5}}));
        }
        if (scenario == "noBaseline") {
            useBaseline = false;
            mine.tables[0] = table(1, {{5, 0}});
            theirs.tables[0] = table(1, {{7, 10}});
            theirs.tables.append(table(3));
        }
        const FloorSnapshot out =
            TableFloorMerge::merge(useBaseline ? &baseline : nullptr, mine, theirs);
        QCOMPARE(describe(out), merged);
    }

    // Another PC joined tables 1 and 2 into a party (the member's lines went to the leader)
    // while this PC put a round on each: the party stands, and both rounds are on its bill.
    void aPartyFormedThereWhileRoundsWentOnBothTablesHere() {
        const FloorSnapshot baseline = floorOf({table(1, {{1, 0}}), table(2, {{2, 0}})});
        const FloorSnapshot mine =
            floorOf({table(1, {{1, 0}, {5, 30}}), table(2, {{2, 0}, {6, 30}})});
        RestaurantTableModel leader = table(1, {{1, 0}, {2, 0}});
        leader.groupedTableIds = {2};
        RestaurantTableModel member = table(2);
        member.groupedWithTableId = 1;
        const FloorSnapshot theirs = floorOf({leader, member});
        const FloorSnapshot out = TableFloorMerge::merge(&baseline, mine, theirs);
        QCOMPARE(out.tables.size(), qsizetype(2));
        QCOMPARE(out.tables[0].groupedTableIds, QList<qint64>{2});
        QCOMPARE(out.tables[1].groupedWithTableId, std::optional<qint64>(1));
        QVERIFY(!out.tables[1].currentOrder);
        QVERIFY(out.tables[0].currentOrder);
        QStringList products;
        for (const auto& item : out.tables[0].currentOrder->items)
            products.append(QString::number(item->productId));
        // Sorted because only the set of lines matters here, not the order in which the merge
        // appends them.
        products.sort();
        QCOMPARE(products.join(QLatin1Char(',')), QStringLiteral("1,2,5,6"));
    }

    void settingsAndFeesFollowWhoChangedThem() {
        FloorSnapshot baseline = floorOf({table(1)});
        FloorSnapshot mine = baseline;
        FloorSnapshot theirs = baseline;
        theirs.tablesEnabled = false;
        theirs.fees = {TableFee{.id = QStringLiteral("fee_1"), .name = QStringLiteral("Couvert")}};
        FloorSnapshot out = TableFloorMerge::merge(&baseline, mine, theirs);
        QVERIFY(!out.tablesEnabled);
        QCOMPARE(out.fees.size(), 1);
        // The baseline flag is already true, so what differs here is the count, 1 against 4. Flag
        // and count are expected to come from this PC together, although the server switched
        // tables off.
        mine.tablesEnabled = true;
        mine.tableCount = 4;
        // An empty fee list equals the baseline's, so it counts as no change here and the server's
        // fee stays.
        mine.fees = {};
        out = TableFloorMerge::merge(&baseline, mine, theirs);
        QVERIFY(out.tablesEnabled);
        QCOMPARE(out.tableCount, 4);
        QCOMPARE(out.fees.size(), 1);
    }
};

}  // namespace TableFloorMergeTest

// Runs the class under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TableFloorMergeTest::TestTableFloorMerge)
#include "tst_table_floor_merge.moc"
