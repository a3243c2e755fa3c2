/*
 * Checks how the records of a stock count are read from JSON and how a draft item is written. The
 * clock is shared state: init() freezes it at _now before each test or table row and cleanup()
 * releases it, so a creation time that falls back to the present can be compared exactly. The list
 * item, line and detail readers each get literal JSON and have their defaults checked, with a
 * JsonReadError expected where a required id is missing or mistyped.
 */
#include <QtTest>

#include "features/stock/domain/models/stock_balance_models.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockBalanceRecordsTest {

namespace {

// The parse result is dereferenced without a check, so the text passed in must be valid JSON.
Json parsed(const char* text) {
    return *json::parse(text);
}

}  // namespace

// The stock count's records: the defaults of absent and null keys, the lines' numbers as the
// JSON carries them, the difference worked out when it is missing, the group ids read from any
// text, and the draft item's body.
class TestStockBalanceRecords : public QObject {
    Q_OBJECT

    const QDateTime _now{QDate(2026, 5, 31), QTime(14, 37, 12)};

private Q_SLOTS:
    // QtTest calls this before every row of a table too, not just once per slot.
    void init() { Clock::set(_now); }
    // Runs even after a failed check, so a frozen clock does not leak into the next test.
    void cleanup() { Clock::reset(); }

    void aListItemTakesItsDefaults_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        // The expected time comes from the field and not from Clock, because QtTest fills the
        // table before it calls init().
        const QDateTime now = _now;
        QTest::newRow("nothing but the id") << R"({"id": 4})" << now << "pending"
                                            << "Todos os grupos selecionados";
        QTest::newRow("nulls") << R"({"id": 4, "created_at": null, "status": null,
                                      "categories_label": null})"
                               << now << "pending"
                               << "Todos os grupos selecionados";
        // An unreadable date counts as a missing one: it takes the clock's time and does not
        // throw.
        QTest::newRow("a date that does not parse")
            << R"({"id": 4, "created_at": "ontem"})" << now << "pending"
            << "Todos os grupos selecionados";
        // The raw string needs the delimiter j because the label holds )" in "selecionado(s)",
        // which would end a plain R"( literal early.
        QTest::newRow("everything")
            << R"j({"id": 4, "created_at": "2026-03-01T09:30:00", "status": "finalized",
                    "categories_label": "2 grupo(s) selecionado(s)"})j"
            << QDateTime(QDate(2026, 3, 1), QTime(9, 30)) << "finalized"
            << "2 grupo(s) selecionado(s)";
        // A space in place of the T gives the same local time, 09:30.
        QTest::newRow("a blank before the time")
            << R"({"id": 4, "created_at": "2026-03-01 09:30:00"})"
            << QDateTime(QDate(2026, 3, 1), QTime(9, 30)) << "pending"
            << "Todos os grupos selecionados";
    }
    void aListItemTakesItsDefaults() {
        QFETCH(QString, json);
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, status);
        QFETCH(QString, label);
        const StockBalanceListItem item =
            StockBalanceListItem::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(item.id, qint64(4));
        QCOMPARE(item.createdAt, createdAt);
        QCOMPARE(item.status, status);
        QCOMPARE(item.categoriesLabel, label);
    }

    // The id is the one key a list item cannot do without: both a missing one and the text "4"
    // throw.
    void aListItemWithoutAWholeIdCannotBeRead() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockBalanceListItem::fromJson(parsed("{}")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 StockBalanceListItem::fromJson(parsed(R"({"id": "4"})")));
        // The page around the items requires nothing, so an empty object reads as an empty page.
        const StockBalanceListModel page = StockBalanceListModel::fromJson(parsed("{}"));
        QCOMPARE(page.totalSize, qint64(0));
        QVERIFY(page.balances.isEmpty());
    }

    // A missing difference is counted minus before, so 12 in stock and 9 counted give -3. A
    // missing count or stock stands for 0 in that sum.
    void aLineKeepsItsNumbersAndWorksOutItsDifference_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("before");
        QTest::addColumn<bool>("beforeIsFraction");
        QTest::addColumn<double>("counted");
        QTest::addColumn<double>("difference");
        QTest::newRow("no difference sent")
            << R"({"item_id": 1, "stock_before": 12, "stock_counted": 9})" << 12.0 << false << 9.0
            << -3.0;
        // The difference sent wins even when it disagrees with the numbers: 9 - 12 would be -3,
        // yet 5 is kept.
        QTest::newRow("the difference sent stands")
            << R"({"item_id": 1, "stock_before": 12, "stock_counted": 9, "difference": 5})" << 12.0
            << false << 9.0 << 5.0;
        // 5.0 has a whole value but is written as a real number in the JSON, and it is the written
        // form that sets the fraction flag. With no count the difference is 0 - 5 = -5.
        QTest::newRow("a whole fraction")
            << R"({"item_id": 1, "stock_before": 5.0})" << 5.0 << true << 0.0 << -5.0;
        QTest::newRow("halves") << R"({"item_id": 1, "stock_before": 2.5, "stock_counted": 5})"
                                << 2.5 << true << 5.0 << 2.5;
        QTest::newRow("nothing") << R"({"item_id": 1})" << 0.0 << false << 0.0 << 0.0;
        // A null difference is treated as missing and worked out: 4 - 1 = 3.
        QTest::newRow("null difference")
            << R"({"item_id": 1, "stock_before": 1, "stock_counted": 4, "difference": null})" << 1.0
            << false << 4.0 << 3.0;
    }
    void aLineKeepsItsNumbersAndWorksOutItsDifference() {
        QFETCH(QString, json);
        QFETCH(double, before);
        QFETCH(bool, beforeIsFraction);
        QFETCH(double, counted);
        QFETCH(double, difference);
        const StockBalanceItemResult line =
            StockBalanceItemResult::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(line.stockBefore, before);
        QCOMPARE(line.stockBeforeIsFraction, beforeIsFraction);
        QCOMPARE(line.stockCounted, counted);
        QCOMPARE(line.difference, difference);
    }

    // Null and absent keys fall back alike, the type to "food" and the unit to "UN", but a line
    // without item_id throws.
    void aLineTakesItsDefaults() {
        const StockBalanceItemResult line = StockBalanceItemResult::fromJson(
            parsed(R"({"item_id": 7, "item_type": null, "name": null, "unit": null})"));
        QCOMPARE(line.itemType, QStringLiteral("food"));
        QCOMPARE(line.name, QString());
        QCOMPARE(line.unit, QStringLiteral("UN"));
        QVERIFY(!line.categoryName);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockBalanceItemResult::fromJson(parsed("{}")));
    }

    // A preview has no id; the group ids are read from the text of each entry.
    void aDetailReadsItsGroupIdsFromAnyText() {
        // Entries that hold no whole number become 0 and keep their place, so six entries give six
        // ids: "x", null and 2.5 turn into 0, while " 9 " is read as 9 despite its blanks.
        const StockBalanceDetail detail = StockBalanceDetail::fromJson(parsed(
            R"({"category_ids": [3, "7", "x", null, 2.5, " 9 "],
                "items": [{"item_id": 1}, {"item_id": 2, "item_type": "addon"}]})"));
        QVERIFY(!detail.id);
        QCOMPARE(detail.status, QStringLiteral("pending"));
        // Unlike a list item, a detail without a creation time leaves it empty and does not take
        // the clock's.
        QVERIFY(!detail.createdAt);
        QCOMPARE(detail.categoryIds, (QList<qint64>{3, 7, 0, 0, 0, 9}));
        QCOMPARE(detail.items.size(), 2);
        QCOMPARE(detail.items.at(1).itemType, QStringLiteral("addon"));
        const StockBalanceDetail saved = StockBalanceDetail::fromJson(
            parsed(R"({"id": 12, "status": "finalized", "created_at": "2026-05-02T08:00:00"})"));
        QCOMPARE(saved.id, std::optional<qint64>(12));
        QCOMPARE(saved.createdAt,
                 std::optional<QDateTime>(QDateTime(QDate(2026, 5, 2), QTime(8, 0))));
        QVERIFY(saved.categoryIds.isEmpty());
        // An unreadable date also leaves the field empty.
        QVERIFY(!StockBalanceDetail::fromJson(parsed(R"({"created_at": "x"})")).createdAt);
    }

    void aDraftItemSendsThreeKeys() {
        // The fields are filled by position: type, id, name, unit, counted quantity. The name and
        // the unit do not appear in the body below.
        StockBalanceDraftItem item{QStringLiteral("food"), 12, QStringLiteral("Coxinha"),
                                   QStringLiteral("UN"), 3};
        // A whole quantity is written as 3 and not 3.0, although the same field holds 2.5 further
        // down.
        QCOMPARE(json::toText(item.toJson()),
                 QStringLiteral(R"({"item_type":"food","item_id":12,"counted_quantity":3})"));
        item.countedQuantity = 2.5;
        QCOMPARE(json::toText(item.toJson()),
                 QStringLiteral(R"({"item_type":"food","item_id":12,"counted_quantity":2.5})"));
    }
};

}  // namespace StockBalanceRecordsTest

// The generated main() runs the one class above; the .moc include after it supplies the
// meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(StockBalanceRecordsTest::TestStockBalanceRecords)
#include "tst_stock_balance_records.moc"
