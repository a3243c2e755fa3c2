/*
 * Checks how an add-on group is read from the back end's JSON and written back. Table rows hold a
 * value as JSON text, which is put under a key, parsed into a group and compared with the expected
 * field. Reading is lenient for limits, flag and id lists, and strict for id and name, which throw
 * on a wrong type. Writing gives a fixed set of keys in a fixed order.
 */
#include <QtTest>

#include "features/addon_group/domain/models/addon_group.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace AddonGroupModelTest {

class TestAddonGroupModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three outcomes have to stay apart: a number that was read, 0 for a value that is null or
    // missing, and std::nullopt for one that is there but is not a whole number.
    void limitsReadAsWholeNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint64>>("read");
        QTest::newRow("integer") << "3" << std::optional<qint64>(3);
        QTest::newRow("digit text") << "\"3\"" << std::optional<qint64>(3);
        QTest::newRow("null is 0") << "null" << std::optional<qint64>(0);
        // An empty cell means the key is left out, unlike the row with two quotes, which sends an
        // empty text.
        QTest::newRow("absent is 0") << "" << std::optional<qint64>(0);
        QTest::newRow("fraction text") << "\"2.5\"" << std::optional<qint64>();
        QTest::newRow("fraction") << "2.5" << std::optional<qint64>();
        // The way the number is written decides, not its value: 2.0 is a floating-point number in
        // JSON and is refused like 2.5.
        QTest::newRow("whole fraction") << "2.0" << std::optional<qint64>();
        QTest::newRow("empty text") << "\"\"" << std::optional<qint64>();
    }
    void limitsReadAsWholeNumbers() {
        QFETCH(QString, value);
        QFETCH(std::optional<qint64>, read);
        // The same rows run for both limits, with the other key absent in each turn.
        for (const char* key : {"min", "max"}) {
            Json json = {{"id", 1}};
            // The guard also keeps empty text away from the parser, as it is not a JSON document.
            if (!value.isEmpty()) json[key] = Json::parse(value.toStdString());
            const AddonGroup g = AddonGroup::fromJson(json);
            QCOMPARE(std::string(key) == "min" ? g.min : g.max, read);
        }
    }

    void theRequiredFlagReadsTrueOneAndTheTextOne_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("set");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("text 1") << "\"1\"" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("text 0") << "\"0\"" << false;
        // Among texts, 1 sets the flag and the word true does not.
        QTest::newRow("text true") << "\"true\"" << false;
        QTest::newRow("absent") << "" << false;
    }
    void theRequiredFlagReadsTrueOneAndTheTextOne() {
        QFETCH(QString, value);
        QFETCH(bool, set);
        Json json = {{"id", 1}};
        if (!value.isEmpty()) json["required_flag"] = Json::parse(value.toStdString());
        QCOMPARE(AddonGroup::fromJson(json).required_flag, set);
    }

    void idListsReadNumbersAndDigitTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<qint64>>("read");
        QTest::newRow("mixed") << "[\"4\", 5]" << QList<qint64>{4, 5};
        QTest::newRow("in their order") << "[9, 2, 7]" << QList<qint64>{9, 2, 7};
        QTest::newRow("null") << "null" << QList<qint64>{};
        QTest::newRow("absent") << "" << QList<qint64>{};
        // A bad entry costs its own place and not the whole list: 1 and 3 survive around the three
        // that are skipped.
        QTest::newRow("entries that are not whole numbers are left out")
            << "[1, \"x\", 2.5, null, 3]" << QList<qint64>{1, 3};
    }
    void idListsReadNumbersAndDigitTexts() {
        QFETCH(QString, value);
        QFETCH(QList<qint64>, read);
        for (const char* key : {"addon_ids", "category_ids"}) {
            Json json = {{"id", 1}};
            if (!value.isEmpty()) json[key] = Json::parse(value.toStdString());
            const AddonGroup g = AddonGroup::fromJson(json);
            QCOMPARE(std::string(key) == "addon_ids" ? g.addon_ids : g.category_ids, read);
        }
    }

    void idAndNameKeepTheirTypes() {
        // A digit text is refused as the group's own id, though the id lists accept one. A root
        // that is not an object is refused too.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 AddonGroup::fromJson(Json::parse("{\"id\": \"1\"}")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, AddonGroup::fromJson(Json::parse("{\"name\": 2}")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, AddonGroup::fromJson(Json::parse("[]")));
        // The status the back end may send is not kept.
        const AddonGroup g = AddonGroup::fromJson(Json::parse("{\"id\": 1, \"status\": 1}"));
        QVERIFY(!g.toJson().contains("status"));
    }

    void writesExactlyItsKeysInOrder() {
        // The keys arrive shuffled and some numbers as text. Written back, "2" is 2, the flag "1"
        // is true, "7" is 7, and the order is the model's own.
        const AddonGroup read = AddonGroup::fromJson(Json::parse(
            "{\"category_ids\": [\"7\"], \"status\": 1, \"max\": \"2\", \"addon_ids\": [4],"
            " \"required_flag\": \"1\", \"min\": 1, \"name\": \"Molhos\", \"id\": 3}"));
        QCOMPARE(QString::fromStdString(read.toJson().dump()),
                 QStringLiteral(
                     "{\"id\":3,\"name\":\"Molhos\",\"min\":1,\"max\":2,\"required_flag\":true,"
                     "\"addon_ids\":[4],\"category_ids\":[7]}"));
        // max is left at its default and comes out as null, just like the cleared min. Reading
        // such a null back gives 0, so an unread limit does not survive a round trip.
        AddonGroup fresh;
        fresh.name = "Novo";
        fresh.min = std::nullopt;
        QCOMPARE(QString::fromStdString(fresh.toJson().dump()),
                 QStringLiteral("{\"id\":null,\"name\":\"Novo\",\"min\":null,\"max\":null,"
                                "\"required_flag\":false,\"addon_ids\":[],\"category_ids\":[]}"));
    }
};

}  // namespace AddonGroupModelTest

QTEST_GUILESS_MAIN(AddonGroupModelTest::TestAddonGroupModel)
#include "tst_addon_group_model.moc"
