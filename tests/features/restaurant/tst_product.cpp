/*
 * Checks how product JSON is read into records and written back. Most tests take a valid base
 * product, swap one field's value, pass it through `Product::fromJson` and then compare what
 * `toJson` writes, as text, with an expected string. Others expect `JsonReadError`, compare the
 * order of written keys, or read a written record again to see what survives. The table-driven
 * tests get their rows from a matching `_data` slot, and the test class has no fields, so no state
 * passes from one test to the next.
 */
#include <QtTest>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/product_model.h"
#include "support/catalogue_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ProductTest {

namespace {

// The text has to be valid JSON as a whole. A row that wants broken JSON inside a list field
// therefore wraps it in a JSON string, so that this call still succeeds.
Json parsed(const QByteArray& text) {
    return Json::parse(text.toStdString());
}

// A product with every field the reader knows, each of its own type, and "value" at "key"
// ("<absent>" takes the key out).
Json productWith(const QByteArray& key, const QByteArray& value) {
    // The base must read without error by itself. A row in a failing test then proves something
    // about its own field, because nothing else in the product can cause the error.
    Json p = parsed(R"({
        "id": 7, "name": "Pizza Calabresa", "description": "Molho, calabresa e cebola",
        "image": "7.png", "category_id": 1,
        "category_ids": [{"id": "1", "position": 1}, {"id": "101", "position": 2}],
        "variations": [{"variation_id": 70, "name": "Tamanho", "type": "single", "min": "0",
                        "max": "0", "required": "on",
                        "values": [{"label": "Grande", "optionPrice": "5.5", "option_id": 71}]}],
        "add_ons": [{"id": 3, "name": "Bacon", "price": 4, "status": 1, "addon_stock": null,
                     "stock_type": "unlimited"}],
        "price": 45.9, "tax": 0, "discount": 10, "discount_type": "percent",
        "available_time_starts": "10:00:00", "available_time_ends": "23:00:00", "set_menu": 0,
        "status": 1, "restaurant_id": 10, "created_at": "2024-02-01", "updated_at": "2024-05-10",
        "restaurant_name": "Cantina", "restaurant_discount": 0, "restaurant_opening_time": "10:00",
        "restaurant_closing_time": "23:00", "schedule_order": true, "avg_rating": 4.5,
        "rating_count": 12, "veg": 0,
        "translations": [{"id": 1, "locale": "pt-BR", "key": "name", "value": "Pizza Calabresa"}],
        "tags": [{"id": 1, "tag": "Picante"}], "recommended": 1, "maximum_cart_quantity": 5,
        "item_stock": 0, "stock_type": "unlimited", "is_halal": 0, "halal_tag_status": 0,
        "multi_sabor_slot": null, "multi_sabor_pricing_rule": null,
        "multi_sabor_subcategory_ids": null, "multi_sabor_flavor_group_id": null,
        "barcode": "7891000100103", "ncm": "21069090", "cest": null, "cfop": "5102",
        "unidade_fiscal": "UN", "origem_icms": "0", "csosn_cst": "102", "pis": "49",
        "cofins": "49", "show_in_catalog": 1
    })");
    // An empty key returns the base untouched and ignores the value; the key order and round trip
    // tests use it this way.
    if (key.isEmpty()) return p;
    // Tested before parsing, since the marker is not JSON and could not be parsed as a value.
    if (value == "<absent>") {
        p.erase(key.toStdString());
    } else {
        // The value is JSON text, so quoting decides its type: `1` puts in a number, while `"1"`
        // with its own quotes puts in a string.
        p[key.toStdString()] = parsed(value);
    }
    return p;
}

// The value toJson writes under key, as JSON text; "<absent>" when it writes no such key. Texts
// keep 10 and 10.0 apart, which the JSON comparison does not.
QByteArray written(const Json& object, const QByteArray& key) {
    const auto it = object.find(key.toStdString());
    // Keeps a missing key apart from a key holding null, which comes back as the text `null`.
    // Optional lists are left out when unset while other fields are written as null, so the rows
    // need both answers.
    if (it == object.end()) return "<absent>";
    return QByteArray::fromStdString(it->dump());
}

// The JSON string whose text is `json`: a list sent as JSON text.
QByteArray asJsonText(const char* json) {
    // Building from a `std::string` makes a string value instead of parsing it, and the dump then
    // quotes and escapes it: `[{"id":3}]` becomes `"[{\"id\":3}]"`.
    return QByteArray::fromStdString(Json(std::string(json)).dump());
}

// Lists the keys in the order the object iterates them, so comparing two lists checks the order as
// well as the presence of keys.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in `_data` is not a test
// itself: it fills the table first, and the slot of the same name without the suffix then runs
// once per row.
class TestProduct : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row reads one value by its field's rule and shows what the record holds through what
    // toJson writes for it.
    void readingRules_data() {
        // Both `value` and `expected` hold JSON text, or `<absent>`. The column names and types
        // must match the `QFETCH` lines in the test.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("integer") << QByteArray("rating_count") << QByteArray("12")
                                 << QByteArray("12");
        QTest::newRow("integer null")
            << QByteArray("id") << QByteArray("null") << QByteArray("null");
        // A missing id and a null id end up alike: both are written as a key with null, so the
        // record does not remember which one was sent.
        QTest::newRow("integer absent")
            << QByteArray("id") << QByteArray("<absent>") << QByteArray("null");
        // A whole number is accepted for a fractional field and is written with a fraction part,
        // `10` becoming `10.0`. The reverse is refused: see the malformed row that sends `7.0` as
        // an integer.
        QTest::newRow("number whole reads as fraction")
            << QByteArray("price") << QByteArray("10") << QByteArray("10.0");
        QTest::newRow("number fraction")
            << QByteArray("price") << QByteArray("12.5") << QByteArray("12.5");
        QTest::newRow("text") << QByteArray("discount_type") << QByteArray("\"amount\"")
                              << QByteArray("\"amount\"");
        QTest::newRow("flag false")
            << QByteArray("schedule_order") << QByteArray("false") << QByteArray("false");
        QTest::newRow("flag null")
            << QByteArray("schedule_order") << QByteArray("null") << QByteArray("null");
        // This value is larger than a 32-bit integer can hold (at most 2147483647), so the row
        // also shows that all 13 digits survive the change from number to text.
        QTest::newRow("barcode as a number reads as its digits")
            << QByteArray("barcode") << QByteArray("7891000100103")
            << QByteArray("\"7891000100103\"");
        // The trailing blank must stay: text in this field is not trimmed.
        QTest::newRow("barcode text kept as sent")
            << QByteArray("barcode") << QByteArray("\"789 \"") << QByteArray("\"789 \"");
        QTest::newRow("origem_icms number")
            << QByteArray("origem_icms") << QByteArray("0") << QByteArray("\"0\"");
        QTest::newRow("origem_icms boolean")
            << QByteArray("origem_icms") << QByteArray("true") << QByteArray("\"true\"");
        // Unlike `id`, this field has no null state after reading: absent and null both become 0.
        QTest::newRow("maximum_cart_quantity absent is 0")
            << QByteArray("maximum_cart_quantity") << QByteArray("<absent>") << QByteArray("0");
        QTest::newRow("maximum_cart_quantity null is 0")
            << QByteArray("maximum_cart_quantity") << QByteArray("null") << QByteArray("0");

        // Absent and null count as shown. Once a value is sent, boolean true and the number 1 give
        // true, while false, 0 and the texts tried below give false without an error.
        QTest::newRow("show_in_catalog absent")
            << QByteArray("show_in_catalog") << QByteArray("<absent>") << QByteArray("true");
        QTest::newRow("show_in_catalog null")
            << QByteArray("show_in_catalog") << QByteArray("null") << QByteArray("true");
        QTest::newRow("show_in_catalog true")
            << QByteArray("show_in_catalog") << QByteArray("true") << QByteArray("true");
        QTest::newRow("show_in_catalog 1")
            << QByteArray("show_in_catalog") << QByteArray("1") << QByteArray("true");
        QTest::newRow("show_in_catalog false")
            << QByteArray("show_in_catalog") << QByteArray("false") << QByteArray("false");
        QTest::newRow("show_in_catalog 0")
            << QByteArray("show_in_catalog") << QByteArray("0") << QByteArray("false");
        // Text is not converted here, so even `"1"` and `"true"` read as false.
        QTest::newRow("show_in_catalog text 1")
            << QByteArray("show_in_catalog") << QByteArray("\"1\"") << QByteArray("false");
        QTest::newRow("show_in_catalog text true")
            << QByteArray("show_in_catalog") << QByteArray("\"true\"") << QByteArray("false");

        // The list may arrive as a JSON string and is then parsed a second time. Ids come out as
        // text, 3 becoming `"3"`, and a missing position is left out of the entry instead of being
        // written as null.
        QTest::newRow("category_ids as JSON text")
            << QByteArray("category_ids") << asJsonText(R"([{"id":3},{"id":7}])")
            << QByteArray(R"([{"id":"3"},{"id":"7"}])");
        QTest::newRow("category_ids as text with blanks around")
            << QByteArray("category_ids") << asJsonText(R"(  [{"id":3}] )")
            << QByteArray(R"([{"id":"3"}])");
        // From here to the plain number, a value that gives no list drops the field without
        // failing the product. An entry of the wrong type inside a list that does parse is an
        // error instead, as the malformed rows show.
        QTest::newRow("category_ids empty text")
            << QByteArray("category_ids") << QByteArray("\"\"") << QByteArray("<absent>");
        QTest::newRow("category_ids blanks")
            << QByteArray("category_ids") << QByteArray("\"   \"") << QByteArray("<absent>");
        QTest::newRow("category_ids text not JSON")
            << QByteArray("category_ids") << QByteArray("\"[{id:3\"") << QByteArray("<absent>");
        QTest::newRow("category_ids text holding an object")
            << QByteArray("category_ids") << asJsonText(R"({"id":3})") << QByteArray("<absent>");
        QTest::newRow("category_ids a number")
            << QByteArray("category_ids") << QByteArray("5") << QByteArray("<absent>");
        // The expected id is the four-letter text `"null"`, not a JSON null: a missing id is
        // turned into text like any other id value.
        QTest::newRow("category_ids entry without id")
            << QByteArray("category_ids") << QByteArray(R"([{"position":1}])")
            << QByteArray(R"([{"id":"null"}])");

        // The first entry decides whether the list is kept. With no entry, or a first entry whose
        // `values` is missing or null, the whole field becomes unset.
        QTest::newRow("variations empty list")
            << QByteArray("variations") << QByteArray("[]") << QByteArray("<absent>");
        QTest::newRow("variations first without values")
            << QByteArray("variations") << QByteArray(R"([{"name":"Tamanho"}])")
            << QByteArray("<absent>");
        QTest::newRow("variations first with null values")
            << QByteArray("variations") << QByteArray(R"([{"name":"Tamanho","values":null}])")
            << QByteArray("<absent>");
        // An empty `values` list is enough to keep the variations. The missing id, min and max
        // become the text `"null"`, while the missing `required` stays a real null.
        QTest::newRow("variations first with empty values")
            << QByteArray("variations")
            << QByteArray(R"([{"name":"Tamanho","type":"single","values":[]}])")
            << QByteArray(
                   R"([{"variation_id":"null","name":"Tamanho","type":"single","min":"null","max":"null","required":null,"values":[]}])");
        QTest::newRow("variations as JSON text")
            << QByteArray("variations")
            << asJsonText(R"([{"variation_id":9,"name":"Borda","min":1,"values":[]}])")
            << QByteArray(
                   R"([{"variation_id":"9","name":"Borda","type":null,"min":"1","max":"null","required":null,"values":[]}])");

        // The number 1 is passed over and the add-on after it is still read. Category, variation
        // and tag lists are stricter and fail on such an entry.
        QTest::newRow("add_ons skip entries that are not objects")
            << QByteArray("add_ons") << QByteArray(R"([1,{"id":2,"name":"Bacon","price":3}])")
            << QByteArray(
                   R"([{"id":2,"name":"Bacon","price":3.0,"status":null,"addon_stock":null,"stock_type":null}])");
        QTest::newRow("add_ons as JSON text")
            << QByteArray("add_ons") << asJsonText(R"([{"id":2,"price":3.5}])")
            << QByteArray(
                   R"([{"id":2,"name":null,"price":3.5,"status":null,"addon_stock":null,"stock_type":null}])");

        // Texts made of digits are converted, so `"4"` is written as the number 4 and the list
        // comes out uniform.
        QTest::newRow("subcategory ids as numbers and texts")
            << QByteArray("multi_sabor_subcategory_ids") << QByteArray(R"([3,"4"])")
            << QByteArray("[3,4]");
        QTest::newRow("translations absent")
            << QByteArray("translations") << QByteArray("<absent>") << QByteArray("<absent>");
    }
    // Reads the whole product but compares just the key under test. The comparison is on dumped
    // text, which is what makes `10` against `10.0` or `"3"` against `3` count as a difference.
    void readingRules() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        const Product product = Product::fromJson(productWith(key, value));
        QCOMPARE(written(product.toJson(), key), expected);
    }

    // One malformed product per rule: the whole read fails with a format error for the caller.
    void malformedProductFails_data() {
        // There is no expected column, because each row must end in the same exception type.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");

        // `7.0` is a whole value but is written as a fraction, and that form alone makes an
        // integer field fail.
        QTest::newRow("integer as fraction") << QByteArray("id") << QByteArray("7.0");
        QTest::newRow("integer as text") << QByteArray("status") << QByteArray("\"1\"");
        QTest::newRow("number as text") << QByteArray("price") << QByteArray("\"10\"");
        QTest::newRow("text as number") << QByteArray("name") << QByteArray("12");
        // `schedule_order` accepts only real booleans or null among the values tried, whereas
        // `show_in_catalog` also takes 1 and 0.
        QTest::newRow("flag as 1") << QByteArray("schedule_order") << QByteArray("1");
        // Translations and tags must be real lists. The second parse that category ids, variations
        // and add-ons get from a JSON string does not apply to them, not even for the text `[]`.
        QTest::newRow("translations as JSON text")
            << QByteArray("translations") << asJsonText(R"([{"key":"name"}])");
        QTest::newRow("tags as JSON text") << QByteArray("tags") << QByteArray(R"("[]")");
        QTest::newRow("tags entry not an object") << QByteArray("tags") << QByteArray("[1]");
        QTest::newRow("translation of the wrong type")
            << QByteArray("translations") << QByteArray(R"([{"locale":1}])");
        QTest::newRow("category entry not an object")
            << QByteArray("category_ids") << QByteArray("[3]");
        // The text parses to a list, so it is not dropped like unreadable text; its entry 3 then
        // meets the same rule as in a list sent directly.
        QTest::newRow("category entry in text not an object")
            << QByteArray("category_ids") << QByteArray(R"("[3]")");
        // The first entry carries `values` so that the list is kept and reading goes on to the
        // second entry, where the error lies.
        QTest::newRow("a later variation not an object")
            << QByteArray("variations") << QByteArray(R"([{"values":[]},"Borda"])");
        QTest::newRow("variation name a number")
            << QByteArray("variations") << QByteArray(R"([{"name":5,"values":[]}])");
        // An object under `values` is an error, while null in the first entry merely drops the
        // variations.
        QTest::newRow("variation options not a list")
            << QByteArray("variations") << QByteArray(R"([{"values":{"label":"G"}}])");
        QTest::newRow("option label a number")
            << QByteArray("variations") << QByteArray(R"([{"values":[{"label":1}]}])");
        QTest::newRow("add-on price as text")
            << QByteArray("add_ons") << QByteArray(R"([{"id":2,"price":"3"}])");
        QTest::newRow("subcategory ids not a list")
            << QByteArray("multi_sabor_subcategory_ids") << QByteArray("\"3\"");
        QTest::newRow("subcategory id a fraction")
            << QByteArray("multi_sabor_subcategory_ids") << QByteArray("[3.5]");
        // Conversion needs the whole text to be digits: `"4"` reads as 4, but `"3a"` is refused,
        // not cut to 3.
        QTest::newRow("subcategory id not digits")
            << QByteArray("multi_sabor_subcategory_ids") << QByteArray(R"(["3a"])");
        QTest::newRow("not an object") << QByteArray() << QByteArray();
    }
    void malformedProductFails() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        // Here an empty key means a top-level value that is not an object, so an empty array is
        // passed. `productWith` would return the valid base for the same key, and the row would
        // not throw.
        const Json json = key.isEmpty() ? Json::array() : productWith(key, value);
        // Passes only if a `JsonReadError` is thrown; no exception, or one of an unrelated type,
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Product::fromJson(json));
    }

    // Shows two kinds of missing value side by side: some fields fall back to the text `"null"`,
    // others stay unset. The second option shows numbers turned into text, 5.5 to `"5.5"` and 4 to
    // `"4"`.
    void optionAndVariationDefaults() {
        const Json json = productWith(
            "variations",
            R"([{"name":"Tamanho","values":[{"label":"Grande"},{"label":"P","optionPrice":5.5,"extra_info":4}]}])");
        const Product product = Product::fromJson(json);
        QVERIFY(product.variations);
        // This and the option references below point into `product`, which must outlive them. The
        // check before it ends the test if the list is unset, so it is not dereferenced empty.
        const Variation& variation = product.variations->first();
        QCOMPARE(variation.min, QStringLiteral("null"));
        QCOMPARE(variation.variationId, QStringLiteral("null"));
        QVERIFY(!variation.required);
        const VariationOption& bare = variation.variationValues->at(0);
        QCOMPARE(bare.optionPrice, QStringLiteral("null"));
        QVERIFY(!bare.extraInfo);
        const VariationOption& priced = variation.variationValues->at(1);
        QCOMPARE(priced.optionPrice, QStringLiteral("5.5"));
        QCOMPARE(priced.extraInfo, QStringLiteral("4"));
        // Every key of an option, absent values as null, in the record's order.
        QCOMPARE(QByteArray::fromStdString(bare.toJson().dump()),
                 QByteArray(R"({"label":"Grande","optionPrice":"null","extra_info":null,)"
                            R"("total_stock":null,"stock_type":null,"sell_count":null,)"
                            R"("option_id":null,"current_stock":null})"));
    }

    void writerKeyOrder() {
        // The order is the writer's own, not the input's: `recommended` comes before `veg` here
        // but after `tags` in the base product. The two store hours are in the base yet missing
        // here, since `toJson` does not write them.
        const QStringList all{"id",
                              "name",
                              "description",
                              "image",
                              "category_id",
                              "category_ids",
                              "variations",
                              "add_ons",
                              "price",
                              "tax",
                              "discount",
                              "discount_type",
                              "available_time_starts",
                              "available_time_ends",
                              "set_menu",
                              "status",
                              "restaurant_id",
                              "created_at",
                              "updated_at",
                              "restaurant_name",
                              "restaurant_discount",
                              "schedule_order",
                              "avg_rating",
                              "rating_count",
                              "recommended",
                              "veg",
                              "translations",
                              "tags",
                              "maximum_cart_quantity",
                              "item_stock",
                              "stock_type",
                              "is_halal",
                              "halal_tag_status",
                              "multi_sabor_slot",
                              "multi_sabor_pricing_rule",
                              "multi_sabor_subcategory_ids",
                              "multi_sabor_flavor_group_id",
                              "barcode",
                              "ncm",
                              "cest",
                              "cfop",
                              "unidade_fiscal",
                              "origem_icms",
                              "csosn_cst",
                              "pis",
                              "cofins",
                              "show_in_catalog"};
        QCOMPARE(keysOf(Product::fromJson(productWith({}, {})).toJson()), all);

        // An empty record: the five lists are left out, every other key is written as null,
        // the cart limit as 0 and the catalogue flag as a boolean.
        QStringList withoutLists = all;
        // Removing names from the full list keeps the others in place, so the empty record is held
        // to the same key order.
        for (const char* list : {"category_ids", "variations", "add_ons", "translations", "tags"})
            withoutLists.removeOne(QString::fromLatin1(list));
        // Built directly, not read from JSON, so this checks the record's own defaults. They agree
        // with what the reader gives for absent fields: limit 0 and catalogue flag true.
        const Json empty = Product().toJson();
        QCOMPARE(keysOf(empty), withoutLists);
        QCOMPARE(written(empty, "maximum_cart_quantity"), QByteArray("0"));
        QCOMPARE(written(empty, "show_in_catalog"), QByteArray("true"));
        QCOMPARE(written(empty, "price"), QByteArray("null"));
    }

    // What the writer wrote reads back as the same record, except the store's hours.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("product");
        // The count requested here and the loop bound below must stay equal, as the loop indexes
        // the list up to its eighth entry.
        const Json catalogue = CatalogueFixture::products(8);
        QTest::newRow("every field") << QByteArray::fromStdString(productWith({}, {}).dump());
        for (int i = 0; i < 8; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("catalogue product %1").arg(i + 1)))
                << QByteArray::fromStdString(catalogue.at(i).dump());
        }
    }
    void roundTrip() {
        QFETCH(QByteArray, product);
        const Product first = Product::fromJson(parsed(product));
        const Product again = Product::fromJson(first.toJson());
        // The store's hours are read but not written, so `again` cannot have them. Clearing them
        // in a copy lets the equality check cover all that should survive.
        Product expected = first;
        expected.restaurantOpeningTime.reset();
        expected.restaurantClosingTime.reset();
        // The text comparison alone would miss the lost hours, because neither dump contains them;
        // the record comparison after it covers fields that are not written.
        QCOMPARE(again.toJson().dump(), first.toJson().dump());
        QVERIFY(again == expected);
    }

    // Pins down what a write and read does not preserve: the store's hours, a variations list
    // whose first entry has no options, and an empty variations list, which comes back unset.
    void roundTripLosses() {
        Product product = Product::fromJson(productWith({}, {}));
        // Confirms the hours were there to begin with, so finding them unset below shows a loss in
        // the round trip and not a gap in the input.
        QVERIFY(product.restaurantOpeningTime);
        product.variations = QList<Variation>{Variation{}};  // a first variation without options
        const Product again = Product::fromJson(product.toJson());
        QVERIFY(!again.restaurantOpeningTime);
        QVERIFY(!again.restaurantClosingTime);
        QVERIFY(!again.variations);
        product.variations = QList<Variation>{};
        QVERIFY(!Product::fromJson(product.toJson()).variations);
    }

    // Limit and offset must be texts while the total size must be a number. One product that fails
    // to read, such as an id sent as `"1"`, fails the whole page instead of being skipped.
    void productPage_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("readable");
        QTest::newRow("limit and offset as texts")
            << QByteArray(R"({"total_size":2,"limit":"100","offset":"1","products":[{"id":1}]})")
            << true;
        QTest::newRow("limit as a number")
            << QByteArray(R"({"total_size":2,"limit":100,"offset":"1","products":[]})") << false;
        QTest::newRow("offset as a number")
            << QByteArray(R"({"total_size":2,"limit":"100","offset":1,"products":[]})") << false;
        QTest::newRow("a product that does not read")
            << QByteArray(R"({"total_size":2,"limit":"100","offset":"1","products":[{"id":"1"}]})")
            << false;
        QTest::newRow("products not objects")
            << QByteArray(R"({"total_size":2,"limit":"100","offset":"1","products":[1]})") << false;
        QTest::newRow("total size as text")
            << QByteArray(R"({"total_size":"2","limit":"100","offset":"1"})") << false;
    }
    // The checks after the early return hold the fixed values of the one readable row, limit
    // `"100"` and a single product. A further readable row would need the same values or columns
    // of its own.
    void productPage() {
        QFETCH(QByteArray, page);
        QFETCH(bool, readable);
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, ProductModel::fromJson(parsed(page)));
            return;
        }
        const ProductModel model = ProductModel::fromJson(parsed(page));
        QCOMPARE(model.limit, QStringLiteral("100"));
        QCOMPARE(model.products->size(), 1);
        QCOMPARE(keysOf(model.toJson()),
                 QStringList({"total_size", "limit", "offset", "products"}));
    }

    // A null product list reads as unset, and the writer then leaves the key out, so null does not
    // come back as null.
    void pageWithoutProducts() {
        const ProductModel model = ProductModel::fromJson(
            parsed(R"({"total_size":0,"limit":"100","offset":"2","products":null})"));
        QVERIFY(!model.products);
        QCOMPARE(QByteArray::fromStdString(model.toJson().dump()),
                 QByteArray(R"({"total_size":0,"limit":"100","offset":"2"})"));
    }

    // Covers the smaller records on their own. A price sent as 3 is written as `3.0`, and keys
    // follow the writer's order: the tag is sent with `tag` first but written with `id` first.
    void companionsWriteTheirKeys() {
        AddOns addOn = AddOns::fromJson(parsed(R"({"id":3,"name":"Bacon","price":3,"status":1})"));
        QCOMPARE(QByteArray::fromStdString(addOn.toJson().dump()),
                 QByteArray(R"({"id":3,"name":"Bacon","price":3.0,"status":1,)"
                            R"("addon_stock":null,"stock_type":null})"));
        // Being set is what counts, not having entries: an empty translations list adds the key,
        // between `status` and `addon_stock`, where the unset list above wrote none.
        addOn.translations = QList<Translation>{};
        QCOMPARE(keysOf(addOn.toJson()),
                 QStringList({"id", "name", "price", "status", "translations", "addon_stock",
                              "stock_type"}));
        QCOMPARE(QByteArray::fromStdString(
                     Tag::fromJson(parsed(R"({"tag":"Vegano","id":2})")).toJson().dump()),
                 QByteArray(R"({"id":2,"tag":"Vegano"})"));
        // A variation whose options were never set writes no `values` key, while its other unset
        // fields still get theirs. That is why such a variation, placed first, loses the list when
        // read back.
        Variation variation;
        variation.name = QStringLiteral("Borda");
        QCOMPARE(keysOf(variation.toJson()),
                 QStringList({"variation_id", "name", "type", "min", "max", "required"}));
    }
};

}  // namespace ProductTest

// Runs the tests with a core application and no GUI. The moc output is included after it because
// the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ProductTest::TestProduct)
#include "tst_product.moc"
