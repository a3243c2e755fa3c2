/*
 * Checks how a FlavorGroup is read from JSON, written back and used to price a set of chosen
 * flavours. The counts and the food ids are read leniently: bad input becomes an empty value or a
 * dropped entry. The id, the name and the rule are strict, and a wrong type throws JsonReadError.
 * Table tests come in pairs: the method ending in _data fills the rows, and Qt runs its partner
 * once for each of them. The tests share no state and need no backend, so they can run in any
 * order.
 */
#include <QtTest>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FlavorGroupModelTest {

class TestFlavorGroupModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty value column means that the key is left out, which is a different input from the
    // JSON text null. Both end in the defaults, 1 for min and 2 for max.
    void flavourCountsReadWithTheirDefaults_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint64>>("min");
        QTest::addColumn<std::optional<qint64>>("max");
        QTest::newRow("absent: 1 and 2")
            << "" << std::optional<qint64>(1) << std::optional<qint64>(2);
        QTest::newRow("null: 1 and 2")
            << "null" << std::optional<qint64>(1) << std::optional<qint64>(2);
        QTest::newRow("integer") << "3" << std::optional<qint64>(3) << std::optional<qint64>(3);
        QTest::newRow("digit text")
            << "\"3\"" << std::optional<qint64>(3) << std::optional<qint64>(3);
        // A number that cannot be read is neither cut to 2 nor replaced by the default: both
        // counts end up without a value.
        QTest::newRow("fraction") << "2.5" << std::optional<qint64>() << std::optional<qint64>();
        // The form of the number decides, not its worth: 3.0 equals 3 but is written as a
        // fraction, so it is refused as well.
        QTest::newRow("whole fraction")
            << "3.0" << std::optional<qint64>() << std::optional<qint64>();
        QTest::newRow("fraction text")
            << "\"2.5\"" << std::optional<qint64>() << std::optional<qint64>();
        QTest::newRow("letters") << "\"dois\"" << std::optional<qint64>()
                                 << std::optional<qint64>();
    }
    void flavourCountsReadWithTheirDefaults() {
        QFETCH(QString, value);
        QFETCH(std::optional<qint64>, min);
        QFETCH(std::optional<qint64>, max);
        Json json = {{"id", 1}};
        // Empty text is not valid JSON, so it is not parsed and both keys stay absent. Otherwise
        // the same value goes to both keys, and a row expecting 1 and 2 shows that each key has
        // its own default.
        if (!value.isEmpty()) {
            json["min"] = Json::parse(value.toStdString());
            json["max"] = Json::parse(value.toStdString());
        }
        const FlavorGroup g = FlavorGroup::fromJson(json);
        QCOMPARE(g.min, min);
        QCOMPARE(g.max, max);
    }

    // One bad entry does not spoil the list. From [4, "x", 5.5, 6] the text and the fraction are
    // skipped and 4 and 6 keep their order, while null and a missing key both give an empty list.
    void foodIdsReadNumbersAndDigitTexts() {
        QCOMPARE(FlavorGroup::fromJson(Json::parse("{\"food_ids\": [1, \"2\", 3]}")).foodIds,
                 QList<qint64>({1, 2, 3}));
        QVERIFY(FlavorGroup::fromJson(Json::parse("{\"food_ids\": null}")).foodIds.isEmpty());
        QVERIFY(FlavorGroup::fromJson(Json::parse("{}")).foodIds.isEmpty());
        QCOMPARE(FlavorGroup::fromJson(Json::parse("{\"food_ids\": [4, \"x\", 5.5, 6]}")).foodIds,
                 QList<qint64>({4, 6}));
    }

    // No conversion happens here, unlike for the counts: digit text is not taken as an id nor a
    // number as a name, and an array in place of the object throws too.
    void idNameAndRuleKeepTheirTypes() {
        for (const char* text :
             {"{\"id\": \"1\"}", "{\"name\": 1}", "{\"pricing_rule\": true}", "[]"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, FlavorGroup::fromJson(Json::parse(text)));
    }

    // The input lists its keys in reverse, so the output order must come from toJson. The results
    // are compared as text because that also pins the order. The unreadable min 2.5 is written as
    // null, and the texts "4" and "7" come out as numbers.
    void writesItsKeysInOrderWithNullForNone() {
        const FlavorGroup read =
            FlavorGroup::fromJson(Json::parse("{\"food_ids\": [\"7\", 8], \"max\": \"4\", \"min\": "
                                              "2.5, \"pricing_rule\": \"highest\","
                                              " \"name\": \"Pizza Grande\", \"id\": 3}"));
        QCOMPARE(QString::fromStdString(read.toJson().dump()),
                 QStringLiteral("{\"id\":3,\"name\":\"Pizza Grande\",\"pricing_rule\":\"highest\","
                                "\"min\":null,\"max\":4,\"food_ids\":[7,8]}"));
        // The defaults 1 and 2 belong to reading: a group built without JSON has no min or max and
        // writes null for them.
        QCOMPARE(QString::fromStdString(FlavorGroup().toJson().dump()),
                 QStringLiteral("{\"id\":null,\"name\":null,\"pricing_rule\":null,\"min\":null,"
                                "\"max\":null,\"food_ids\":[]}"));
    }

    void theRulePricesTheChosenFlavours_data() {
        QTest::addColumn<std::optional<QString>>("rule");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<std::optional<double>>("price");
        QTest::newRow("average") << std::optional<QString>("average") << QList<double>{40, 50}
                                 << std::optional<double>(45);
        QTest::newRow("average of three") << std::optional<QString>("average")
                                          << QList<double>{30, 45, 60} << std::optional<double>(45);
        // The highest price stands in the middle, so taking the first or the last one would fail
        // this row.
        QTest::newRow("highest") << std::optional<QString>("highest") << QList<double>{40, 55.9, 50}
                                 << std::optional<double>(55.9);
        // An unknown rule is no error. It falls back to the average, here (10 + 20) / 2 = 15, just
        // as a missing rule does in the next row.
        QTest::newRow("another rule averages")
            << std::optional<QString>("fixed") << QList<double>{10, 20}
            << std::optional<double>(15);
        QTest::newRow("no rule averages")
            << std::optional<QString>() << QList<double>{10, 30} << std::optional<double>(20);
        QTest::newRow("one flavour")
            << std::optional<QString>("highest") << QList<double>{42} << std::optional<double>(42);
        // With nothing chosen the result is no price at all, which a caller can tell from a price
        // of 0.
        QTest::newRow("no flavour, no price")
            << std::optional<QString>("average") << QList<double>{} << std::optional<double>();
    }
    void theRulePricesTheChosenFlavours() {
        QFETCH(std::optional<QString>, rule);
        QFETCH(QList<double>, prices);
        QFETCH(std::optional<double>, price);
        QCOMPARE(FlavorGroup::flavorPrice(rule, prices), price);
    }
};

}  // namespace FlavorGroupModelTest

QTEST_GUILESS_MAIN(FlavorGroupModelTest::TestFlavorGroupModel)
#include "tst_flavor_group_model.moc"
