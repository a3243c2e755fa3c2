/*
 * Exercises the rules that keep a table's order consistent: totals, merged notes, which lines may
 * be folded into one, walk-in ids, number ranges and fee labels. Small builders produce order
 * lines and table lists, and each test passes them to TableOrderRules and compares the outcome.
 * Recalculating totals changes the order it is given, so those tests read the result back from the
 * same object; the other rules are judged by what they return. Rows come from the _data slots,
 * which Qt Test pairs with the slot of the same name.
 */
#include <QtTest>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "features/table/helpers/table_order_rules.h"

namespace TableOrderRulesTest {

namespace {

// The price given is the one after discount; the list price stays at its default unless a test
// sets it. The add-on amount covers the whole line and is not multiplied by the quantity.
std::shared_ptr<TableOrderItem> item(qint64 product, qint64 quantity, double price,
                                     double addOns = 0, bool removed = false) {
    auto line = std::make_shared<TableOrderItem>();
    line->productId = product;
    line->quantity = quantity;
    line->discountedPrice = price;
    line->totalAddOnPrice = addOns;
    line->removed = removed;
    return line;
}

// An ordinary table with id 1 always comes first, so the search for the next walk-in id has to
// cope with a positive id, even when there are no walk-ins.
QList<std::shared_ptr<RestaurantTableModel>> walkIns(const QList<qint64>& ids) {
    QList<std::shared_ptr<RestaurantTableModel>> tables;
    tables.append(std::make_shared<RestaurantTableModel>(RestaurantTableModel::freeTable(1)));
    for (qint64 id : ids) {
        auto t = std::make_shared<RestaurantTableModel>();
        t->id = id;
        t->isAvulso = true;
        tables.append(t);
    }
    return tables;
}

}  // namespace

// Column names in the _data slots must match the variable names in QFETCH, and the types must
// match too, or the row fails when it is run.
class TestTableOrderRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totalsCountLinesWithTheirAddOns_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("addOns");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("total");
        // 10 × 1, and 5 × 2 removed: the removed line counts nowhere.
        QTest::newRow("discount and tax") << 2.0 << 1.0 << 0.0 << 10.0 << 9.0;
        // Add-ons of every unit of the line are in its total_add_on_price.
        QTest::newRow("add-ons charged") << 0.0 << 0.0 << 4.5 << 14.5 << 14.5;
    }
    void totalsCountLinesWithTheirAddOns() {
        QFETCH(double, discount);
        QFETCH(double, tax);
        QFETCH(double, addOns);
        QFETCH(double, subtotal);
        QFETCH(double, total);
        TableOrderData order;
        order.discount = discount;
        order.tax = tax;
        // The second line is removed but has quantity, price and add-ons, so any of them leaking
        // into the totals would show. The first row gives 10 - 2 + 1 = 9, and the second 10 + 4.5
        // = 14.5.
        order.items = {item(1, 1, 10, addOns), item(2, 2, 5, 3, true)};
        TableOrderRules::recalculateOrderTotals(order);
        QCOMPARE(order.subtotal, subtotal);
        QCOMPARE(order.total, total);
        QCOMPARE(order.discount, discount);
    }

    // A product sold at its discounted price carries its cut in the line and in the order's
    // discount: the totals taken again after a grouping, a transfer or a removal count it once.
    void aLinesOwnDiscountCountsOnce_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("cutLineRemoved");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("total");
        // A pizza listed at 50,00 sold at 45,00 and a juice at 10,00.
        QTest::newRow("the line's cut alone") << 5.0 << false << 55.0 << 55.0;
        // Of the 7.5, 5 is the pizza's own cut (50 - 45), already inside the subtotal of 45 + 10 =
        // 55. Only the other 2.5 is taken off, leaving 52.5.
        QTest::newRow("the order's own discount besides") << 7.5 << false << 55.0 << 52.5;
        // The order's discount still includes the removed pizza's cut of 5. That part must not
        // fall on the juice, so the total stays 10 and does not drop to 5.
        QTest::newRow("the cut line removed") << 5.0 << true << 10.0 << 10.0;
    }
    void aLinesOwnDiscountCountsOnce() {
        QFETCH(double, discount);
        QFETCH(bool, cutLineRemoved);
        QFETCH(double, subtotal);
        QFETCH(double, total);
        TableOrderData order;
        order.discount = discount;
        auto pizza = item(1, 1, 45, 0, cutLineRemoved);
        // The gap between list price and discounted price is the line's own cut; the juice gets
        // equal prices and so has none.
        pizza->price = 50;
        auto juice = item(2, 1, 10);
        juice->price = 10;
        order.items = {pizza, juice};
        TableOrderRules::recalculateOrderTotals(order);
        QCOMPARE(order.subtotal, subtotal);
        QCOMPARE(order.total, total);
        // The stored discount is left as it was, even when the line it came from is removed, so
        // taking the totals again starts from the same figure.
        QCOMPARE(order.discount, discount);
    }

    void noteTags_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("merged");
        QTest::newRow("old and new remark, one tag") << "[MESA 4] sem gelo"
                                                     << "[MESA 4] mais pão"
                                                     << "[MESA 4] sem gelo | mais pão";
        // Once its tag and spaces are gone the added note is empty, so no separator is written
        // after the old remark.
        QTest::newRow("tag alone leaves the note") << "[MESA 4] sem gelo"
                                                   << "[MESA 4]  "
                                                   << "[MESA 4] sem gelo";
        QTest::newRow("empty added note") << "[MESA 4] sem gelo"
                                          << ""
                                          << "[MESA 4] sem gelo";
        QTest::newRow("old note only tags") << "[MESA 4] "
                                            << "[MESA 4] mais pão"
                                            << "[MESA 4] mais pão";
        // Tags go wherever they stand, not just at the start: the added note becomes "b c". The
        // remarks are joined with a bar behind a single tag for the table number passed in, here
        // 4.
        QTest::newRow("several tags dropped") << "[MESA 2] [MESA 3]a"
                                              << "[MESA 9]b [MESA 1] c"
                                              << "[MESA 4] a | b c";
    }
    void noteTags() {
        QFETCH(QString, current);
        QFETCH(QString, added);
        QFETCH(QString, merged);
        QCOMPARE(TableOrderRules::mergedOrderNote(current, added, 4), merged);
    }

    void placementLinesFoldOnlyWhenAlike_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << "" << true;
        QTest::newRow("another product") << "product" << false;
        QTest::newRow("another note") << "note" << false;
        QTest::newRow("a minute later") << "instant" << false;
        QTest::newRow("another add-on") << "addon" << false;
        QTest::newRow("another variation") << "variation" << false;
        // The placement check does not look at flavours, so two lines that differ only there still
        // count as the same; the group check further down tells them apart.
        QTest::newRow("another flavour") << "flavour" << true;
    }
    void placementLinesFoldOnlyWhenAlike() {
        QFETCH(QString, change);
        QFETCH(bool, same);
        TableOrderItem a;
        a.productId = 5;
        a.note = QStringLiteral("sem sal");
        a.addedAt = TableMoment::of(QDateTime(QDate(2026, 3, 17), QTime(20, 0)));
        a.addOnNames = {QStringLiteral("Bacon x1")};
        a.variationNames = {QStringLiteral("Tamanho: G")};
        // b starts as a full copy and at most one field is changed, so the verdict can be put down
        // to that field alone.
        TableOrderItem b = a;
        if (change == "product") b.productId = 6;
        if (change == "note") b.note = QStringLiteral("com sal");
        if (change == "instant") b.addedAt.dateTime = b.addedAt.dateTime.addSecs(60);
        if (change == "addon") b.addOnNames = {QStringLiteral("Bacon x2")};
        if (change == "variation") b.variationNames = {QStringLiteral("Tamanho: M")};
        if (change == "flavour") b.flavorSplit = {FlavorSplitEntry{QStringLiteral("Atum"), {}}};
        QCOMPARE(TableOrderRules::isSamePlacementLine(a, b), same);
        // A group folds lines of other placements, never lines with other flavours.
        b.addedAt.dateTime = b.addedAt.dateTime.addSecs(600);
        // b is now ten minutes later in every row, or eleven for "instant", so a pass shows that
        // the moment is ignored. "instant" turns into a match and "flavour" into a mismatch; the
        // other rows keep their verdict.
        QCOMPARE(TableOrderRules::isSameGroupLine(a, b),
                 (same || change == "instant") && change != "flavour");
    }

    void walkInIds_data() {
        QTest::addColumn<QList<qint64>>("existing");
        QTest::addColumn<qint64>("next");
        QTest::newRow("none") << QList<qint64>{} << qint64(-1);
        QTest::newRow("one") << QList<qint64>{-1} << qint64(-2);
        // The new id goes one below the lowest in use. Gaps are not filled: with only -3 present
        // the answer is -4, although -1 is free.
        QTest::newRow("gap below") << QList<qint64>{-3} << qint64(-4);
        QTest::newRow("unordered") << QList<qint64>{-2, -5, -1} << qint64(-6);
    }
    void walkInIds() {
        QFETCH(QList<qint64>, existing);
        QFETCH(qint64, next);
        QCOMPARE(TableOrderRules::nextWalkInId(walkIns(existing)), next);
    }

    void ranges_data() {
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QString>("ranges");
        QList<qint64> twoRuns;
        for (qint64 n = 1; n <= 10; ++n) twoRuns.append(n);
        for (qint64 n = 21; n <= 25; ++n) twoRuns.append(n);
        QTest::newRow("empty") << QList<qint64>{} << "";
        QTest::newRow("two runs") << twoRuns << "1-10 21-25";
        // Walk-ins have number 0, which is next to 1, so a single one extends the first run to
        // 0-10.
        QTest::newRow("one walk-in") << (QList<qint64>{0} + twoRuns) << "0-10 21-25";
        // A repeated number cannot extend a run, so the first 0 closes as 0-0 and the second
        // starts the run that goes on to 10.
        QTest::newRow("two walk-ins") << (QList<qint64>{0, 0} + twoRuns) << "0-0 0-10 21-25";
        // The numbers are put in ascending order first, and a number without neighbours becomes a
        // run with equal ends.
        QTest::newRow("unsorted singles") << QList<qint64>{9, 7, 3} << "3-3 7-7 9-9";
    }
    void ranges() {
        QFETCH(QList<qint64>, numbers);
        QFETCH(QString, ranges);
        QStringList runs;
        for (const auto& run : TableOrderRules::rangesOf(numbers))
            runs.append(QStringLiteral("%1-%2").arg(run.first).arg(run.second));
        QCOMPARE(runs.join(QLatin1Char(' ')), ranges);
    }

    void feeIdsAndDefaultNames() {
        // The number is written in base 36 with lower-case letters, so 35 is the single digit z.
        QCOMPARE(TableOrderRules::feeId(35), QStringLiteral("fee_z"));
        QCOMPARE(TableOrderRules::feeId(1773778500000000), QStringLiteral("fee_hgr2ldao00"));
        // Outer spaces and letter case are ignored, but accents are not: "servico" without the
        // cedilla is no match.
        QVERIFY(TableOrderRules::mayBeDefaultFee(QStringLiteral("Taxa de Serviço ")));
        QVERIFY(TableOrderRules::mayBeDefaultFee(QStringLiteral("  TAXA DE SERVIÇO")));
        QVERIFY(!TableOrderRules::mayBeDefaultFee(QStringLiteral("Couvert")));
        QVERIFY(!TableOrderRules::mayBeDefaultFee(QStringLiteral("Taxa de servico")));
    }

    void feeAmountLabels_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole percent") << int(TableFeeType::percent) << 10.0 << "10%";
        // A fractional rate gets two decimals here, whereas TableFloorRules::feeRowLabel writes
        // the same rate as 12.5%.
        QTest::newRow("fraction percent") << int(TableFeeType::percent) << 12.5 << "12.50%";
        QTest::newRow("money") << int(TableFeeType::value) << 5.0 << "R$ 5.00";
        // Money keeps two decimals even for whole amounts, with a point as decimal mark and no
        // thousands separator.
        QTest::newRow("money with cents") << int(TableFeeType::value) << 1234.5 << "R$ 1234.50";
    }
    void feeAmountLabels() {
        QFETCH(int, type);
        QFETCH(double, amount);
        QFETCH(QString, label);
        TableFee fee;
        fee.type = TableFeeType(type);
        fee.amount = amount;
        QCOMPARE(TableOrderRules::feeAmountLabel(fee), label);
    }
};

}  // namespace TableOrderRulesTest

QTEST_GUILESS_MAIN(TableOrderRulesTest::TestTableOrderRules)
#include "tst_table_order_rules.moc"
