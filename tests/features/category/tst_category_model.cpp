/*
 * Pins down how categories and suggestions are read from JSON and how a category is written back.
 * Visibility, the numbers of the tree and the store count are read leniently: a value of the wrong
 * kind becomes false, empty or 0. Ids, names, images and the list of children are strict and throw
 * JsonReadError instead. The tests share no state; most run a table of raw JSON snippets through
 * fromJson and compare the resulting fields.
 */
#include <QtTest>

#include "features/category/domain/models/category_model.h"
#include "features/category/domain/models/sugestao_categoria.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CategoryModelTest {

namespace {

// Throws on text that is not valid JSON, so a mistyped snippet fails its test instead of reading
// as an empty value.
Json parsed(const char* text) {
    return Json::parse(text);
}

}  // namespace

class TestCategoryModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The values are raw JSON, which keeps true, 1 and the text "1" apart. An empty value stands
    // for a missing key.
    void visibilityReadsOnlyTrueOneAndTheTextOne_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("visible");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("text 1") << "\"1\"" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("text 0") << "\"0\"" << false;
        // Only the boolean true counts; the same word sent as text reads as not visible.
        QTest::newRow("text true") << "\"true\"" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("absent") << "" << false;
    }
    void visibilityReadsOnlyTrueOneAndTheTextOne() {
        QFETCH(QString, value);
        QFETCH(bool, visible);
        Json json = {{"id", 1}};
        // The key is left out for the empty row, as an empty text cannot be parsed as JSON.
        if (!value.isEmpty()) json["visivel_no_app_cliente"] = Json::parse(value.toStdString());
        QCOMPARE(CategoryModel::fromJson(json).visivelNoAppCliente, visible);
    }

    // Whole numbers and texts made of digits, with a minus sign allowed, are read. Everything else
    // gives an empty value and no error.
    void numbersOfTheTreeReadFromDigitsOnly_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint64>>("read");
        QTest::newRow("integer") << "12" << std::optional<qint64>(12);
        QTest::newRow("digit text") << "\"12\"" << std::optional<qint64>(12);
        QTest::newRow("negative text") << "\"-3\"" << std::optional<qint64>(-3);
        QTest::newRow("fraction") << "12.5" << std::optional<qint64>();
        // A number written with a decimal point is parsed as a floating-point value, so 12.0 is
        // not accepted even though it is whole.
        QTest::newRow("whole fraction") << "12.0" << std::optional<qint64>();
        QTest::newRow("empty text") << "\"\"" << std::optional<qint64>();
        QTest::newRow("letters") << "\"x\"" << std::optional<qint64>();
        QTest::newRow("boolean") << "true" << std::optional<qint64>();
        QTest::newRow("null") << "null" << std::optional<qint64>();
    }
    void numbersOfTheTreeReadFromDigitsOnly() {
        QFETCH(QString, value);
        QFETCH(std::optional<qint64>, read);
        // All three keys follow the same rules, so each row is tried on every one of them.
        for (const char* key : {"parent_id", "position", "priority"}) {
            Json json = {{"id", 1}};
            json[key] = Json::parse(value.toStdString());
            const CategoryModel c = CategoryModel::fromJson(json);
            // Picks the field that belongs to the key; whatever is neither parent_id nor position
            // is compared with priority.
            const std::optional<qint64> got = std::string(key) == "parent_id"  ? c.parentId
                                              : std::string(key) == "position" ? c.position
                                                                               : c.priority;
            QCOMPARE(got, read);
        }
    }

    // A missing or null childes leaves the list unset, while an empty array gives a list that is
    // set and empty. Code that uses the model can thus tell "not sent" from "has none".
    void childrenAreAbsentUnlessSent() {
        QVERIFY(!CategoryModel::fromJson(parsed(R"({"id": 1})")).childes);
        QVERIFY(!CategoryModel::fromJson(parsed(R"({"id": 1, "childes": null})")).childes);
        const CategoryModel empty = CategoryModel::fromJson(parsed(R"({"id": 1, "childes": []})"));
        QVERIFY(empty.childes);
        QVERIFY(empty.childes->isEmpty());

        // Children are read by the same rules as their parent. The first has a parent_id sent as
        // text, read as 1, and no childes of its own; the second has an empty list.
        const CategoryModel tree = CategoryModel::fromJson(parsed(
            R"({"id": 1, "name": "Pizzas", "childes": [{"id": 10, "name": "Doces", "parent_id": "1"},
                {"id": 11, "name": "Salgadas", "parent_id": 1, "childes": []}]})"));
        QCOMPARE(tree.childes->size(), 2);
        QCOMPARE(tree.childes->at(0).name, std::optional<QString>("Doces"));
        QCOMPARE(tree.childes->at(0).parentId, std::optional<qint64>(1));
        QVERIFY(!tree.childes->at(0).childes);
        QVERIFY(tree.childes->at(1).childes->isEmpty());
    }

    // Every row must throw. An id of 5.0 is refused outright, where a position of 12.0 would
    // merely read as empty, and a bad id in a child makes the whole category fail.
    void idNameAndImageKeepTheirTypes_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("id as text") << R"({"id": "5"})";
        QTest::newRow("id as fraction") << R"({"id": 5.0})";
        QTest::newRow("name as number") << R"({"id": 5, "name": 3})";
        QTest::newRow("image as list") << R"({"id": 5, "image": []})";
        QTest::newRow("child with text id") << R"({"id": 5, "childes": [{"id": "6"}]})";
        QTest::newRow("childes not a list") << R"({"id": 5, "childes": {}})";
        QTest::newRow("not an object") << R"([1])";
    }
    void idNameAndImageKeepTheirTypes() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CategoryModel::fromJson(Json::parse(json.toStdString())));
    }

    // The input keys are shuffled so that the fixed order of the output cannot come from the
    // input. Values are written in their read form: the position "4" becomes 4 and the visibility
    // "1" becomes true.
    void writesItsKeysInOrderAndLeavesTheChildrenOut() {
        const CategoryModel tree = CategoryModel::fromJson(parsed(
            R"({"priority": 2, "childes": [{"id": 10}], "visivel_no_app_cliente": "1",
                "name": "Pizzas", "id": 1, "image": "p.png", "position": "4", "parent_id": 0})"));
        const Json written = tree.toJson();
        QCOMPARE(QString::fromStdString(written.dump()),
                 QStringLiteral("{\"id\":1,\"name\":\"Pizzas\",\"image\":\"p.png\",\"parent_id\":0,"
                                "\"position\":4,\"priority\":2,\"visivel_no_app_cliente\":true}"));

        // What travels in a route comes back without its children and with everything else.
        CategoryModel expected = tree;
        // The children are the only field removed, so the comparison fails if any other is lost on
        // the way.
        expected.childes.reset();
        QCOMPARE(CategoryModel::fromJson(written), expected);

        // Every key is written even when nothing is set. Unset values become null, except
        // visibility, which has no unset state and is false.
        QCOMPARE(QString::fromStdString(CategoryModel().toJson().dump()),
                 QStringLiteral(
                     "{\"id\":null,\"name\":null,\"image\":null,\"parent_id\":null,"
                     "\"position\":null,\"priority\":null,\"visivel_no_app_cliente\":false}"));
    }

    // A null name becomes an empty text. The store count accepts digits sent as text, so "3" gives
    // 3, and falls back to 0 when it is missing or a fraction.
    void suggestionsReadTheirNameAndStores_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("usadoPor");
        QTest::newRow("both") << R"({"nome": "Pizzas", "usado_por": 12})"
                              << "Pizzas" << qint64(12);
        QTest::newRow("null name, stores as text") << R"({"nome": null, "usado_por": "3"})"
                                                   << "" << qint64(3);
        QTest::newRow("no stores") << R"({"nome": "Bebidas"})"
                                   << "Bebidas" << qint64(0);
        QTest::newRow("fraction of stores") << R"({"nome": "Bebidas", "usado_por": 2.5})"
                                            << "Bebidas" << qint64(0);
    }
    void suggestionsReadTheirNameAndStores() {
        QFETCH(QString, json);
        QFETCH(QString, nome);
        QFETCH(qint64, usadoPor);
        const SugestaoCategoria s = SugestaoCategoria::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(s.nome, nome);
        QCOMPARE(s.usadoPor, usadoPor);
    }

    // Null is accepted as a name, but a value of another type is an error and is not turned into
    // text.
    void aSuggestionNameMustBeText() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 SugestaoCategoria::fromJson(parsed(R"({"nome": 1})")));
    }
};

}  // namespace CategoryModelTest

// Reading JSON needs no window, so the tests run without a GUI.
QTEST_GUILESS_MAIN(CategoryModelTest::TestCategoryModel)
#include "tst_category_model.moc"
