/*
 * Checks the readers of stock items, stock movements, their pages and suppliers, and the body sent
 * for a new supplier. The readers differ in strictness, and the tests pin where each one stands: a
 * stock item turns mistyped values into defaults, while mistyped paging, movement ids and supplier
 * fields throw a JsonReadError. Most tests are tables of literal JSON, parsed and handed to
 * fromJson row by row. Only the movement time test sets the shared clock, and cleanup() resets it
 * after every test.
 */
#include <QtTest>

#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/domain/models/supplier_model.h"
#include "support/test_metatypes.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockRecordsTest {

namespace {

// Dereferences the parse result unchecked, so a literal that is not valid JSON must not be passed.
Json parsed(const char* text) {
    return *json::parse(text);
}

}  // namespace

// The strict readers of the stock records: integers only where whole numbers belong, the level
// worked out from the kind of stock and the count, the pages' defaults, and the suppliers that
// fail as a whole.
class TestStockRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reset sits here and not at the end of the test that sets the clock, because a failed
    // QCOMPARE returns early and would skip it.
    void cleanup() { Clock::reset(); }

    // For "limited" and "daily" stock, no count or one of 0 or less is out_of_stock, 1 to 5 is
    // low_stock and 6 or more is in_stock. The rows for 5 and 6 pin that border, so moving the
    // threshold means changing both.
    void anItemsLevelFollowsItsKindAndCount_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<qint64>>("available");
        QTest::addColumn<QString>("status");
        using S = std::optional<qint64>;
        QTest::newRow("limited 0")
            << R"({"stock_type":"limited","available_stock":0})" << S(0) << "out_of_stock";
        // The missing count stays empty in availableStock and is not turned into 0, although the
        // level comes out the same as for 0.
        QTest::newRow("limited absent") << R"({"stock_type":"limited"})" << S() << "out_of_stock";
        QTest::newRow("limited null")
            << R"({"stock_type":"limited","available_stock":null})" << S() << "out_of_stock";
        QTest::newRow("negative") << R"({"stock_type":"daily","available_stock":-2})" << S(-2)
                                  << "out_of_stock";
        QTest::newRow("1") << R"({"stock_type":"limited","available_stock":1})" << S(1)
                           << "low_stock";
        QTest::newRow("5") << R"({"stock_type":"daily","available_stock":5})" << S(5)
                           << "low_stock";
        QTest::newRow("6") << R"({"stock_type":"limited","available_stock":6})" << S(6)
                           << "in_stock";
        // 7.0 is a real number in the JSON, so it is not taken as a count, and without a count the
        // item is out of stock.
        QTest::newRow("fraction is none")
            << R"({"stock_type":"limited","available_stock":7.0})" << S() << "out_of_stock";
        QTest::newRow("digits in a text are none")
            << R"({"stock_type":"limited","available_stock":"12"})" << S() << "out_of_stock";
        // The kind is decided before the count: a count of 0 is kept, but the level stays
        // "unlimited".
        QTest::newRow("unlimited with a count")
            << R"({"stock_type":"unlimited","available_stock":0})" << S(0) << "unlimited";
        // A missing stock type defaults to "unlimited", so the count of 3 does not make this
        // low_stock.
        QTest::newRow("no stock type is unlimited")
            << R"({"available_stock":3})" << S(3) << "unlimited";
    }
    void anItemsLevelFollowsItsKindAndCount() {
        QFETCH(QString, json);
        QFETCH(std::optional<qint64>, available);
        QFETCH(QString, status);
        const StockItem item = StockItem::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(item.availableStock, available);
        QCOMPARE(item.stockStatus, status);
    }

    void anItemReadsItsFieldsOrTheirDefaults() {
        const StockItem full = StockItem::fromJson(parsed(
            R"({"item_id":7,"item_type":"addon","name":"Bacon","stock_type":"limited",
                "available_stock":9,"image":"b.png","price":4})"));
        QCOMPARE(full.itemId, 7);
        QCOMPARE(full.itemType, QStringLiteral("addon"));
        QCOMPARE(full.name, QStringLiteral("Bacon"));
        QCOMPARE(full.image, std::optional<QString>(QStringLiteral("b.png")));
        // An integer price is a real number like any other.
        QCOMPARE(full.price, std::optional<double>(4.0));
        // Mistyped values do not throw here: the text "3" gives the id 0 and the text "12.50"
        // gives no price at all.
        const StockItem empty = StockItem::fromJson(parsed(R"({"price":"12.50","item_id":"3"})"));
        QCOMPARE(empty.itemId, 0);
        QCOMPARE(empty.itemType, QString());
        QCOMPARE(empty.name, QString());
        QCOMPARE(empty.stockType, QStringLiteral("unlimited"));
        QVERIFY(!empty.image);
        QVERIFY(!empty.price);
    }

    // A total that is sent stands, even when it is larger than the list, as with 26 for a page of
    // two items. Without one, the number of items on the page is used.
    void aPagesTotalDefaultsToItsOwnCount_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("items");
        QTest::newRow("given") << R"({"total_size":26,"stock_items":[{},{}]})" << qint64(26) << 2;
        QTest::newRow("absent") << R"({"stock_items":[{},{},{}]})" << qint64(3) << 3;
        QTest::newRow("no items") << R"({"total_size":0})" << qint64(0) << 0;
        // Whole paging numbers are accepted and have no effect on the total, which is still the
        // one item of the page.
        QTest::newRow("paging integers")
            << R"({"limit":25,"offset":2,"stock_items":[{}]})" << qint64(1) << 1;
    }
    void aPagesTotalDefaultsToItsOwnCount() {
        QFETCH(QString, json);
        QFETCH(qint64, total);
        QFETCH(int, items);
        const StockListModel page = StockListModel::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(page.totalSize, total);
        QCOMPARE(page.stockItems.size(), items);
    }

    // The two rows hold the list key of different pages, yet each row is tried on both models,
    // since the bad limit or offset alone must make either of them throw.
    void pagingThatIsNotWholeNumbersMakesThePageUnreadable_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("limit text") << R"({"limit":"25","stock_items":[]})";
        QTest::newRow("offset fraction") << R"({"offset":1.5,"movements":[]})";
    }
    void pagingThatIsNotWholeNumbersMakesThePageUnreadable() {
        QFETCH(QString, json);
        const Json body = *json::parse(json.toStdString());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockListModel::fromJson(body));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockHistoryModel::fromJson(body));
    }

    // The history's quantities: an integer as it is, digits in a text as their number, anything
    // else 0.
    void movementQuantitiesReadAsWholeNumbers_data() {
        // The values are raw JSON pieces, so the text rows bring their own quotes.
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("positive") << "5" << qint64(5);
        QTest::newRow("negative") << "-3" << qint64(-3);
        // Digits in a text count here, unlike in an item's available_stock, where "12" reads as no
        // count.
        QTest::newRow("text") << R"("7")" << qint64(7);
        QTest::newRow("fraction") << "2.5" << qint64(0);
        // Being whole in value is not enough: 3.0 is written as a real number and reads as 0, not
        // 3.
        QTest::newRow("whole fraction") << "3.0" << qint64(0);
        QTest::newRow("word") << R"("três")" << qint64(0);
        QTest::newRow("null") << "null" << qint64(0);
    }
    void movementQuantitiesReadAsWholeNumbers() {
        QFETCH(QString, value);
        QFETCH(qint64, quantity);
        // The same value goes into two keys, for example {"quantity":5,"stock_before":5}.
        // stock_after is left out on purpose so that its default of 0 can be checked in every row.
        const std::string text = R"({"quantity":)" + value.toStdString() + R"(,"stock_before":)" +
                                 value.toStdString() + "}";
        const StockHistoryItem item = StockHistoryItem::fromJson(*json::parse(text));
        QCOMPARE(item.quantity, quantity);
        QCOMPARE(item.stockBefore, quantity);
        QCOMPARE(item.stockAfter, qint64(0));
    }

    void aMovementNamesItsItemAndTime() {
        // A fixed time, different from the dates in the JSON, makes it clear when a movement has
        // taken the clock's time.
        const QDateTime reading(QDate(2026, 5, 31), QTime(9, 15));
        Clock::set(reading);
        const StockHistoryItem named = StockHistoryItem::fromJson(
            parsed(R"({"name":"Coxinha","created_at":"2026-03-02T10:30:00Z","reason":"NF 12"})"));
        // With no item_name the reader falls back to name.
        QCOMPARE(named.itemName, QStringLiteral("Coxinha"));
        // The Z marks the time as UTC, so both sides are compared in UTC and the result does not
        // depend on the machine's time zone.
        QCOMPARE(named.createdAt.toUTC(), QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC));
        QCOMPARE(named.reason, std::optional<QString>(QStringLiteral("NF 12")));
        const StockHistoryItem spaced = StockHistoryItem::fromJson(
            parsed(R"({"item_name":"Açaí","name":"x","created_at":"2026-03-02 10:30:00"})"));
        // When both keys are sent, item_name wins over name.
        QCOMPARE(spaced.itemName, QStringLiteral("Açaí"));
        // With no zone in the text the time is local, and a space instead of the T is accepted.
        QCOMPARE(spaced.createdAt, QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
        const StockHistoryItem undated =
            StockHistoryItem::fromJson(parsed(R"({"created_at":"ontem"})"));
        // An unreadable date and a missing one both take the clock's time, 09:15 on the fixed day.
        QCOMPARE(undated.createdAt, reading);
        QCOMPARE(StockHistoryItem::fromJson(parsed("{}")).createdAt, reading);
    }

    // The first row sends two lists and gets the two entries of movements, not the single one of
    // history. A list under an unknown key such as items is ignored, which leaves an empty page
    // and no error.
    void historyPagesTakeTheirListFromThreeKeys_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        QTest::newRow("movements") << R"({"movements":[{},{}],"history":[{}]})" << 2;
        QTest::newRow("history") << R"({"history":[{},{},{}]})" << 3;
        QTest::newRow("data") << R"({"data":[{}]})" << 1;
        QTest::newRow("none") << R"({"items":[{}]})" << 0;
    }
    void historyPagesTakeTheirListFromThreeKeys() {
        QFETCH(QString, json);
        QFETCH(int, count);
        const StockHistoryModel page =
            StockHistoryModel::fromJson(*json::parse(json.toStdString()));
        QCOMPARE(page.historyItems.size(), count);
        // No row sends a total, so it has to equal the length of the list that was chosen.
        QCOMPARE(page.totalSize, qint64(count));
    }

    // The ids of a movement are strict, unlike its quantities: the text "4" throws as an item_id,
    // although "7" reads as a quantity.
    void movementsWithMistypedIdsDoNotRead() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 StockHistoryItem::fromJson(parsed(R"({"item_id":"4"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 StockHistoryItem::fromJson(parsed(R"({"user_type":5})")));
        // There is nothing to compare: an exception here would fail the test, so reaching the end
        // shows that a whole id and a null user_type are accepted.
        StockHistoryItem::fromJson(parsed(R"({"item_id":4,"user_type":null})"));
    }

    // The id must be present and a whole number. Texts may be null, but a number in place of a
    // text is refused, even for a document made only of digits.
    void suppliersReadStrictly_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("full") << R"({"id":1,"name":"Ana","document":"1","status":true})" << true;
        QTest::newRow("null texts") << R"({"id":2,"name":null,"phone":null})" << true;
        QTest::newRow("id text") << R"({"id":"3","name":"Ana"})" << false;
        QTest::newRow("no id") << R"({"name":"Ana"})" << false;
        QTest::newRow("number for text") << R"({"id":4,"document":12345678901})" << false;
    }
    void suppliersReadStrictly() {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        const Json body = *json::parse(json.toStdString());
        // A readable row passes simply by not throwing; the other rows must throw exactly this
        // exception type.
        if (readable)
            SupplierModel::fromJson(body);
        else
            QVERIFY_THROWS_EXCEPTION(JsonReadError, SupplierModel::fromJson(body));
    }

    // Only true and the integer 1 mean active. A status of another type, such as the text "1",
    // reads as inactive and does not throw, unlike the supplier's other fields.
    void aSuppliersStatusIsTrueOrOne_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("active");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("text 1") << R"("1")" << false;
        QTest::newRow("null") << "null" << false;
    }
    void aSuppliersStatusIsTrueOrOne() {
        QFETCH(QString, value);
        QFETCH(bool, active);
        // The id is included because a supplier without one would throw before its status could be
        // checked.
        const SupplierModel s = SupplierModel::fromJson(
            *json::parse(R"({"id":1,"status":)" + value.toStdString() + "}"));
        QCOMPARE(s.status, active);
        QCOMPARE(s.name, QString());
        // A missing corporate name stays empty as an optional, while a missing name becomes an
        // empty string.
        QVERIFY(!s.corporateName);
    }

    // The five first keys always, the others only when filled, every value a string.
    void aNewSuppliersBodyKeepsTheBackEndsOrder() {
        // phone and address are left unset and still appear as "", whereas numero is empty and its
        // key must be missing from the body.
        NewSupplier s;
        s.name = QStringLiteral("Central");
        s.corporateName = QStringLiteral("Central Ltda");
        s.document = QStringLiteral("12345678000190");
        s.cep = QStringLiteral("01310100");
        s.numero = QString();
        s.cidade = QStringLiteral("São Paulo");
        // The text itself is compared, so both the order of the keys and the omitted ones count.
        // The adjacent raw strings join into a single literal.
        QCOMPARE(json::toText(s.toJson()),
                 QStringLiteral(R"({"name":"Central","corporate_name":"Central Ltda",)"
                                R"("document":"12345678000190","phone":"","address":"",)"
                                R"("cep":"01310100","cidade":"São Paulo"})"));
    }
};

}  // namespace StockRecordsTest

// Supplies the main() for the class above, with no GUI; the .moc include stays last because it
// needs the full class declaration.
QTEST_GUILESS_MAIN(StockRecordsTest::TestStockRecords)
#include "tst_stock_records.moc"
