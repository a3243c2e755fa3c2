/*
 * Feeds small JSON documents to the fromJson readers of tables, orders, lines and fees, then
 * checks the fields they yield and the JSON that toJson writes back. The data-driven tests pair a
 * _data slot of named rows with a slot of the same name that runs once per row. Tables and orders
 * are strict about the kind of numbers, flags, lists and objects, while text fields accept other
 * scalars and fees fall back to defaults. The clock is pinned around each run, because dates that
 * are absent or unreadable take the moment of reading.
 */
#include <QtTest>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace RestaurantTableModelTest {

namespace {

// Only for literals in the tests; malformed text throws here, before the reader under test is
// reached.
Json parsed(const char* text) {
    return Json::parse(text);
}

// Built without a time zone, so it is local time. The defaults test compares against this exact
// value.
const QDateTime readingMoment(QDate(2026, 3, 17), QTime(14, 5, 0));

}  // namespace

// The floor's records as every PC and the back end carry them: what each key is read as, which
// values make the whole read fail, and what is written back.
class TestRestaurantTableModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, and cleanup after each,
    // even a failed one, so no pinned clock leaks into the next run.
    void init() { Clock::set(readingMoment); }
    void cleanup() { Clock::reset(); }

    // The statuses travel through the table as int, so the enum needs no metatype of its own to
    // serve as a column.
    void tableStatusIsReadExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::newRow("free") << "free" << int(TableStatus::free);
        QTest::newRow("occupied") << "occupied" << int(TableStatus::occupied);
        QTest::newRow("awaiting payment")
            << "awaiting_payment" << int(TableStatus::awaitingPayment);
        QTest::newRow("reserved") << "reserved" << int(TableStatus::reserved);
        QTest::newRow("cancelled") << "cancelled" << int(TableStatus::cancelled);
        // Matching is case-sensitive, and a word that matches nothing reads as free instead of
        // failing. Only a status that is not text, such as the number 1 in the next test's rows,
        // makes the read throw.
        QTest::newRow("in capitals") << "AWAITING_PAYMENT" << int(TableStatus::free);
        QTest::newRow("unknown word") << "closed" << int(TableStatus::free);
    }
    void tableStatusIsReadExactly() {
        QFETCH(QString, text);
        QFETCH(int, status);
        const RestaurantTableModel table =
            RestaurantTableModel::fromJson(Json{{"id", 1}, {"status", text.toStdString()}});
        QCOMPARE(int(table.status), status);
        // The display name is a different text from the wire form: "TableStatus.awaitingPayment"
        // here against "awaiting_payment" in JSON. The two must not be swapped when writing.
        QCOMPARE(TableStatusText::name(TableStatus::awaitingPayment),
                 QStringLiteral("TableStatus.awaitingPayment"));
    }

    // Each row is well-formed JSON with one value of the wrong kind. The faults sit at different
    // depths, from the table's own id down to a flavour entry inside a line, and each must surface
    // from the table's reader.
    void valuesOfTheWrongKindFailTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("table id as digits") << QByteArray(R"({"id": "3"})");
        QTest::newRow("status as number") << QByteArray(R"({"status": 1})");
        // One bad element is enough: the valid 1 before "2" does not save the list.
        QTest::newRow("group ids with a text") << QByteArray(R"({"grouped_table_ids": [1, "2"]})");
        QTest::newRow("order not an object") << QByteArray(R"({"current_order": [1]})");
        QTest::newRow("walk-in flag as 1") << QByteArray(R"({"is_avulso": 1})");
        QTest::newRow("subtotal as digits")
            << QByteArray(R"({"current_order": {"subtotal": "10"}})");
        QTest::newRow("items not a list") << QByteArray(R"({"current_order": {"items": {}}})");
        QTest::newRow("item not an object") << QByteArray(R"({"current_order": {"items": [3]}})");
        // 2.0 is a whole number in value, but JSON parsing stores it as floating point, and a
        // quantity must be an integer. Money fields go the other way and accept both forms.
        QTest::newRow("quantity as fraction")
            << QByteArray(R"({"current_order": {"items": [{"quantity": 2.0}]}})");
        QTest::newRow("quantity as text")
            << QByteArray(R"({"current_order": {"items": [{"quantity": "2"}]}})");
        QTest::newRow("removed as text")
            << QByteArray(R"({"current_order": {"items": [{"removed": "true"}]}})");
        QTest::newRow("add-ons not a list")
            << QByteArray(R"({"current_order": {"items": [{"add_on_names": "x"}]}})");
        QTest::newRow("flavour entry not an object")
            << QByteArray(R"({"current_order": {"items": [{"flavor_split": ["a"]}]}})");
    }
    void valuesOfTheWrongKindFailTheWholeRead() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 RestaurantTableModel::fromJson(Json::parse(json.toStdString())));
    }

    // Missing keys are not errors: numbers become 0, texts empty, flags false and optional parts
    // stay unset. This differs from a key that is present with the wrong kind of value, which
    // throws.
    void anEmptyObjectIsAFreePlainTable() {
        const RestaurantTableModel table = RestaurantTableModel::fromJson(Json::object());
        QCOMPARE(table.id, 0);
        QCOMPARE(table.number, 0);
        QCOMPARE(table.status, TableStatus::free);
        QVERIFY(!table.orderId && !table.currentOrder && !table.groupedWithTableId);
        QVERIFY(table.groupedTableIds.isEmpty());
        QCOMPARE(table.tableNote, QString());
        QVERIFY(!table.isAvulso);
        QVERIFY(!table.isGrouped());
        // A value that is not an object reads the same way.
        QCOMPARE(RestaurantTableModel::fromJson(Json(5)).toJson(), table.toJson());
    }

    // Text fields turn numbers and booleans into their text, so 12.5 becomes "12.5" and true
    // becomes "true". The line leaves out quantity and added_at, and the order's created_at is
    // empty, to exercise those defaults as well.
    void lineDefaultsAndTextForms() {
        const RestaurantTableModel table = RestaurantTableModel::fromJson(parsed(R"({
            "id": 4, "number": 4, "status": "occupied",
            "current_order": {"created_at": "", "items": [
                {"product_id": 9, "add_on_names": ["Bacon x1", 2, true],
                 "flavor_size_label": 8, "employee_name": 12.5,
                 "flavor_split": [{"name": 3, "note": null}]}
            ]}})"));
        const TableOrderItem& item = *table.currentOrder->items.first();
        QCOMPARE(item.quantity, 1);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas into further macro arguments.
        QCOMPARE(item.addOnNames, (QStringList{"Bacon x1", "2", "true"}));
        QCOMPARE(item.flavorSizeLabel, QStringLiteral("8"));
        QCOMPARE(item.employeeName, QStringLiteral("12.5"));
        QCOMPARE(item.flavorSplit.first().name, QStringLiteral("3"));
        // A JSON null stays unset; it is not turned into the text "null" the way the number 3
        // becomes "3".
        QVERIFY(!item.flavorSplit.first().note);
        // Without a date, or with one that does not read: the moment of reading.
        QCOMPARE(table.currentOrder->createdAt.dateTime, readingMoment);
        QCOMPARE(item.addedAt.dateTime, readingMoment);
        QCOMPARE(table.currentOrder->status, QStringLiteral("active"));
    }

    void moneyReadsAnyNumber() {
        const TableOrderData order = TableOrderData::fromJson(
            parsed(R"({"subtotal": 10, "discount": 1.5, "total": 8.5, "troco": 0})"));
        QCOMPARE(order.subtotal, 10.0);
        QCOMPARE(order.discount, 1.5);
        QCOMPARE(order.total, 8.5);
        // The subtotal came in as the integer 10 and must go out as floating point, so the written
        // form does not depend on how the sender wrote the number.
        QVERIFY(order.toJson()["subtotal"].is_number_float());
    }

    // Text without a zone stays local and is written without a suffix. An offset is folded into
    // UTC and not kept: 20:15:30 at -03:00 is three hours behind, so it is written as
    // 23:15:30.000Z. A missing fraction is written as .000.
    void instantsSurviveWritingAndReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("local with milliseconds") << "2026-03-17T20:15:30.123"
                                                 << "2026-03-17T20:15:30.123";
        // QDateTime resolves only to milliseconds, so the trailing 456 has to be carried beside it
        // to survive the round trip.
        QTest::newRow("local with microseconds") << "2026-03-17T20:15:30.123456"
                                                 << "2026-03-17T20:15:30.123456";
        QTest::newRow("utc") << "2026-03-17T23:15:30.000Z"
                             << "2026-03-17T23:15:30.000Z";
        QTest::newRow("offset becomes utc") << "2026-03-17T20:15:30-03:00"
                                            << "2026-03-17T23:15:30.000Z";
        QTest::newRow("blank for T") << "2026-03-17 20:15:30"
                                     << "2026-03-17T20:15:30.000";
    }
    void instantsSurviveWritingAndReading() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const std::optional<TableMoment> moment = TableMoment::parse(text);
        QVERIFY(moment);
        QCOMPARE(moment->toIsoText(), written);
        // Reading the written text must give an equal moment, so further round trips change
        // nothing, even for the row whose offset was converted.
        QCOMPARE(TableMoment::parse(moment->toIsoText()), moment);
    }

    // Unset employee, transfer and size label are left out altogether, while plain fields such as
    // note and the name lists are written even when empty.
    void aLineWithoutEmployeeOrTransferWritesNoSuchKeys() {
        TableOrderItem item;
        item.productId = 3;
        item.addedAt = *TableMoment::parse(QStringLiteral("2026-03-17T20:00:00.000"));
        const Json written = item.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The order is part of the check. The expected list is not alphabetical, so it holds only
        // while Json iterates its keys in the order they were inserted.
        QCOMPARE(keys,
                 (QStringList{"product_id", "product_name", "quantity", "price", "discounted_price",
                              "total_add_on_price", "note", "add_on_names", "variation_names",
                              "flavor_split", "added_at", "removed"}));
        // Setting the optional fields brings their keys back.
        item.employeeId = 7;
        item.employeeName = QStringLiteral("Ana");
        item.transferredFromTable = 2;
        item.flavorSizeLabel = QStringLiteral("G");
        const Json full = item.toJson();
        QCOMPARE(full["flavor_size_label"], "G");
        QCOMPARE(full["employee_id"], 7);
        QCOMPARE(full["transferred_from_table"], 2);
    }

    // The sync error belongs to this PC alone, so it is set here to prove that it does not reach
    // the written JSON.
    void aTableWritesItsTenKeysInOrderWithoutTheSyncError() {
        RestaurantTableModel table = RestaurantTableModel::freeTable(5);
        table.syncError = QStringLiteral("falhou");
        const Json written = table.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"id", "number", "status", "order_id", "current_order",
                                    "grouped_table_ids", "grouped_with_table_id", "table_note",
                                    "is_avulso", "cliente_avulso"}));
        // Unlike a line's optional keys, a table's unset ones stay present and hold null, which
        // keeps the key list the same for free and occupied tables.
        QVERIFY(written["current_order"].is_null());
        QVERIFY(written["order_id"].is_null());
    }

    // The literal spells out the written form in full, with explicit nulls and dates down to the
    // millisecond. Leaving out a date would make the reader fill in the pinned moment, and the
    // comparison with the original would fail. The negative id and the number 0 must come through
    // unchanged.
    void aTableReadBackIsTheSameTable() {
        const Json original = parsed(R"({
            "id": -2, "number": 0, "status": "awaiting_payment", "order_id": 77,
            "current_order": {"table_number": 0, "items": [
                {"product_id": 9, "product_name": "Pizza", "quantity": 2, "price": 40.0,
                 "discounted_price": 36.0, "total_add_on_price": 6.0, "note": "sem cebola",
                 "add_on_names": ["Borda x1"], "variation_names": ["Tamanho: G"],
                 "flavor_split": [{"name": "Calabresa", "note": null}],
                 "flavor_size_label": "G", "added_at": "2026-03-17T20:00:00.000",
                 "removed": false, "employee_id": 3, "employee_name": "Ana Souza"}],
                "order_note": "[MESA 0] pressa", "subtotal": 78.0, "discount": 0.0, "tax": 0.0,
                "total": 78.0, "delivery_fee": 0.0, "created_at": "2026-03-17T20:00:00.000",
                "status": "awaiting_payment", "created_by": "Ana", "header_label": null,
                "troco": 0.0},
            "grouped_table_ids": [], "grouped_with_table_id": null, "table_note": "janela",
            "is_avulso": true, "cliente_avulso": "João"})");
        RestaurantTableModel table = RestaurantTableModel::fromJson(original);
        table.syncError = QStringLiteral("fica só aqui");
        QCOMPARE(table.toJson(), original);
        const RestaurantTableModel again = RestaurantTableModel::fromJson(table.toJson());
        // One side carries a sync error and the other does not, so sameContent must ignore that
        // field.
        QVERIFY(again.sameContent(table));
        QVERIFY(!again.syncError);
        QCOMPARE(again.currentOrder->totalItems(), 2);
    }

    // The total sums quantities, not lines, and does not skip removed ones: 2 removed plus 1 kept
    // gives 3.
    void totalItemsCountsRemovedLines() {
        const TableOrderData order = TableOrderData::fromJson(
            parsed(R"({"items": [{"quantity": 2, "removed": true}, {"quantity": 1}]})"));
        QCOMPARE(order.totalItems(), 3);
    }

    // A fee never fails on these rows. A flag that is not a real boolean reads as false, a type
    // that is missing or not exactly "percent" reads as value, and a numeric name becomes text.
    // The same "true" text in a line's removed flag would throw.
    void feesAreReadLeniently_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<QString>("name");
        QTest::newRow("percent, required")
            << QByteArray(R"({"name": "Taxa de serviço", "type": "percent", "amount": 10,
                              "required": true, "is_default": true})")
            << int(TableFeeType::percent) << true << true << "Taxa de serviço";
        QTest::newRow("required as text") << QByteArray(R"({"type": "value", "required": "true"})")
                                          << int(TableFeeType::value) << false << false << "";
        QTest::newRow("required as 1") << QByteArray(R"({"required": 1, "is_default": 1})")
                                       << int(TableFeeType::value) << false << false << "";
        QTest::newRow("percent in capitals") << QByteArray(R"({"type": "PERCENT", "name": 5})")
                                             << int(TableFeeType::value) << false << false << "5";
    }
    void feesAreReadLeniently() {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        QFETCH(bool, required);
        QFETCH(bool, isDefault);
        QFETCH(QString, name);
        const TableFee fee = TableFee::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(int(fee.type), type);
        QCOMPARE(fee.required, required);
        QCOMPARE(fee.isDefault, isDefault);
        QCOMPARE(fee.name, name);
        // Whatever was defaulted on the first read must be stable: writing the fee and reading it
        // again gives an equal one.
        QCOMPARE(TableFee::fromJson(fee.toJson()), fee);
    }
};

}  // namespace RestaurantTableModelTest

// The tests need no window system, so they run under a QCoreApplication. The moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(RestaurantTableModelTest::TestRestaurantTableModel)
#include "tst_restaurant_table_model.moc"
