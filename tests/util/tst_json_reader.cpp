/*
 * Checks how fields are read out of a JSON object and how whole texts are parsed, each against a
 * written expectation. Most tests put a JsonReader over one shared constant record, so they do not
 * depend on the order they run in; those about parsing, number texts and output call the json
 * functions directly. Strict reads give an empty optional for an absent or null field and throw
 * JsonReadError for a value of another type. The lenient number reads also take texts, and answer
 * one they cannot use with an empty optional.
 */
#include <QtTest>

#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

// Makes the type known to Qt's metatype system, so that it can be a data column and be fetched
// from a row. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(JsonPresence)

namespace JsonReaderTest {

namespace {
// The fields come in near pairs that the readers must tell apart: 3 and 3.0, 1 and "1", true and
// "true", null and "null". "big" is 2^53 + 1, which a double cannot hold: an integer read that
// went through double would give 9007199254740992.
const Json kRecord = Json::parse(R"({
  "int": 3, "frac": 3.0, "neg": -7, "big": 9007199254740993, "half": 2.5,
  "str": "abc", "numstr": "42", "fracstr": "1.25", "nullstr": "null", "empty": "",
  "t": true, "f": false, "one": 1, "zero": 0, "onestr": "1", "truestr": "true",
  "nul": null, "obj": {"a": 1}, "arr": [1, 2], "texts": ["a", "b"], "mixed": ["a", 1]
})");
}

class TestJsonReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Empty text and zero have rows of their own because a plain truth test would take them for
    // missing.
    void presence_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<JsonPresence>("expected");
        QTest::newRow("absent") << "missing" << JsonPresence::Absent;
        QTest::newRow("null") << "nul" << JsonPresence::Null;
        QTest::newRow("text null") << "nullstr" << JsonPresence::NullText;
        QTest::newRow("empty text is a value") << "empty" << JsonPresence::Value;
        QTest::newRow("zero is a value") << "zero" << JsonPresence::Value;
    }
    void presence() {
        // The name and type given here must match a column added in the _data slot; a mismatch
        // shows only when the test runs.
        QFETCH(QString, key);
        QFETCH(JsonPresence, expected);
        QCOMPARE(JsonReader(kRecord).presence(key.toStdString()), expected);
    }

    void integerOnlyFromJsonIntegers() {
        JsonReader r(kRecord);
        QCOMPARE(r.integer("int"), std::optional<qint64>(3));
        QCOMPARE(r.integer("neg"), std::optional<qint64>(-7));
        QCOMPARE(r.integer("big"), std::optional<qint64>(9007199254740993LL));
        // An absent field and a null one are no error for the optional form: both give an empty
        // optional.
        QCOMPARE(r.integer("missing"), std::optional<qint64>());
        QCOMPARE(r.integer("nul"), std::optional<qint64>());
        // A fraction, even a whole one, and a number in a string are of another type.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.integer("frac"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.integer("numstr"));
        // The required form turns the same absence into an error, so its caller gets a plain
        // integer and has no optional to check.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.requireInteger("missing"));
    }

    void numberTextBooleanStrict() {
        JsonReader r(kRecord);
        // Widening is allowed in this direction only: number takes the JSON integer 3 as 3.0,
        // while integer refuses 3.0.
        QCOMPARE(r.number("int"), std::optional<double>(3.0));
        QCOMPARE(r.number("half"), std::optional<double>(2.5));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.number("fracstr"));
        QCOMPARE(r.text("str"), std::optional<QString>("abc"));
        // presence reports this field as NullText, but text still hands over the four letters as
        // they are.
        QCOMPARE(r.text("nullstr"), std::optional<QString>("null"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.text("int"));
        QCOMPARE(r.boolean("t"), std::optional<bool>(true));
        // The strict form takes only JSON true and false; optionalFlag is the one that accepts 1
        // and "1".
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.boolean("one"));
        QVERIFY(r.object("obj").has_value());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.object("arr"));
        QCOMPARE(r.textList("texts"), std::optional<QStringList>(QStringList{"a", "b"}));
        // One element that is not text fails the whole list; it is not skipped or converted.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, r.textList("mixed"));
    }

    void asText_data() {
        QTest::addColumn<QString>("key");
        // An invalid QVariant stands for "no text", which keeps that case distinct from an empty
        // string.
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("string") << "str" << QVariant("abc");
        QTest::newRow("integer keeps its text") << "int" << QVariant("3");
        // The number was parsed as floating, and its text must still show that: "3.0", not "3".
        QTest::newRow("whole fraction keeps its point") << "frac" << QVariant("3.0");
        QTest::newRow("fraction") << "half" << QVariant("2.5");
        QTest::newRow("boolean") << "f" << QVariant("false");
        QTest::newRow("null gives nothing") << "nul" << QVariant();
        QTest::newRow("absent gives nothing") << "missing" << QVariant();
        QTest::newRow("object gives nothing") << "obj" << QVariant();
    }
    void asText() {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const auto got = JsonReader(kRecord).asText(key.toStdString());
        if (expected.isValid())
            QCOMPARE(got, std::optional<QString>(expected.toString()));
        else
            QVERIFY(!got);
    }

    void flag_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");  // -1: nothing
        QTest::newRow("true") << "t" << 1;
        QTest::newRow("false") << "f" << 0;
        QTest::newRow("1") << "one" << 1;
        QTest::newRow("0") << "zero" << 0;
        QTest::newRow("\"1\"") << "onestr" << 1;
        // A text that is not a true form still gives an answer, false, where null and absent give
        // none. So "true" and "abc" both expect 0.
        QTest::newRow("\"true\" is not one of the true forms") << "truestr" << 0;
        QTest::newRow("other text") << "str" << 0;
        QTest::newRow("null") << "nul" << -1;
        QTest::newRow("absent") << "missing" << -1;
    }
    void flag() {
        QFETCH(QString, key);
        QFETCH(int, expected);
        JsonReader r(kRecord);
        const auto got = r.optionalFlag(key.toStdString());
        if (expected < 0) {
            QVERIFY(!got);
            // With nothing to go on, flag gives the default passed to it, and false when none is
            // passed. Both calls run on the null row and on the absent one.
            QCOMPARE(r.flag(key.toStdString(), true), true);
            QCOMPARE(r.flag(key.toStdString()), false);
        } else {
            QCOMPARE(got, std::optional<bool>(expected == 1));
        }
    }

    void lenientNumbers() {
        JsonReader r(kRecord);
        QCOMPARE(r.numberOrText("fracstr"), std::optional<double>(1.25));
        QCOMPARE(r.numberOrText("half"), std::optional<double>(2.5));
        QCOMPARE(r.numberOrText("str"), std::optional<double>());
        QCOMPARE(r.integerOrText("numstr"), std::optional<qint64>(42));
        // "1.25" is refused as an integer, not cut down to 1.
        QCOMPARE(r.integerOrText("fracstr"), std::optional<qint64>());
    }

    // Texts read as numbers the same whichever way they are read: the plain decimals the servers
    // write and every other form the toolkit's reading accepts or refuses.
    void lenientNumberTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        QTest::addColumn<std::optional<qint64>>("integer");
        const std::optional<double> noNumber;
        const std::optional<qint64> noInteger;
        QTest::newRow("amount") << "12.50" << std::optional<double>(12.5) << noInteger;
        QTest::newRow("spaces") << " 7 " << std::optional<double>(7) << std::optional<qint64>(7);
        QTest::newRow("negative") << "-3" << std::optional<double>(-3) << std::optional<qint64>(-3);
        QTest::newRow("leading zeros")
            << "007" << std::optional<double>(7) << std::optional<qint64>(7);
        QTest::newRow("plus sign") << "+5" << std::optional<double>(5) << std::optional<qint64>(5);
        // The value is whole, but the integer reading does not take the exponent form, so only the
        // double is expected.
        QTest::newRow("exponent") << "1e3" << std::optional<double>(1000) << noInteger;
        // This is below 2^53, so the double holds it exactly and both readings agree.
        QTest::newRow("sixteen digits")
            << "1234567890123456" << std::optional<double>(1234567890123456.0)
            << std::optional<qint64>(1234567890123456);
        // The largest qint64 is 9223372036854775807, so the integer reading must refuse this
        // instead of wrapping. As a double it rounds to 1e20.
        QTest::newRow("past the integers")
            << "99999999999999999999" << std::optional<double>(1e20) << noInteger;
        // The digits without the point, 30000000000000004, are past 2^53. Turning them into a
        // double and then dividing by a power of ten could round twice and miss the nearest
        // double.
        QTest::newRow("seventeen places")
            << "0.30000000000000004" << std::optional<double>(0.1 + 0.2) << noInteger;
        // These are the leading digits of the exact value of the double 0.1, so the nearest double
        // is 0.1 itself.
        QTest::newRow("long fraction")
            << "0.1000000000000000055511151231257827" << std::optional<double>(0.1) << noInteger;
        QTest::newRow("sign alone") << "-" << noNumber << noInteger;
        QTest::newRow("point alone") << "." << noNumber << noInteger;
        QTest::newRow("two points") << "1.2.3" << noNumber << noInteger;
        QTest::newRow("decimal comma") << "12,50" << noNumber << noInteger;
        QTest::newRow("trailing text") << "12abc" << noNumber << noInteger;
        QTest::newRow("infinity") << "inf" << noNumber << noInteger;
        QTest::newRow("empty") << "" << noNumber << noInteger;
    }
    void lenientNumberTexts() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        QFETCH(std::optional<qint64>, integer);
        const Json value = text.toStdString();
        // Both sides are optionals, so they are compared with plain equality and not with the
        // tolerance QCOMPARE has for bare doubles: an error in the last bit fails.
        QCOMPARE(json::numberOrText(value), number);
        QCOMPARE(json::integerOrText(value), integer);
    }

    // Fields asked for in any order, again, or absent find what a fresh search finds.
    void lookupsInAnyOrder() {
        // One reader serves all these calls on purpose. "int" stands before "neg" in the record,
        // so the second call goes backwards, and a miss falls between two hits: anything
        // remembered from one search must not mislead the next.
        const JsonReader r(kRecord);
        QCOMPARE(r.integer("neg"), std::optional<qint64>(-7));
        QCOMPARE(r.integer("int"), std::optional<qint64>(3));
        QCOMPARE(r.text("str"), std::optional<QString>("abc"));
        QCOMPARE(r.text("str"), std::optional<QString>("abc"));
        QVERIFY(!r.value("missing"));
        QCOMPARE(r.textList("texts"), std::optional<QStringList>({"a", "b"}));
        QCOMPARE(r.integer("int"), std::optional<qint64>(3));
        QCOMPARE(r.number("half"), std::optional<double>(2.5));
        // An object with no members has no first one to start a search from.
        const Json empty = Json::object();
        QVERIFY(!JsonReader(empty).value("int"));
    }

    void textsForTheWriter() {
        QCOMPARE(json::toStd(QStringLiteral("Mesa 12")), std::string("Mesa 12"));
        // The result is UTF-8: ã becomes the two bytes c3 a3 and the dash the three bytes e2 80
        // 94.
        QCOMPARE(json::toStd(QStringLiteral("Pão de queijo — R$ 12,50")),
                 std::string("P\xc3\xa3o de queijo \xe2\x80\x94 R$ 12,50"));
        QCOMPARE(json::toStd(QString()), std::string());
    }

    void notAnObjectReadsAsEmpty() {
        const Json list = Json::array({1, 2});
        JsonReader r(list);
        // Building a reader on a list does not throw. Its lookups answer as for a missing key, so
        // flag falls back to its default.
        QVERIFY(!r.isObject());
        QCOMPARE(r.presence("a"), JsonPresence::Absent);
        QCOMPARE(r.flag("a", true), true);
    }

    void recordFailsAsAWhole() {
        // A reader that throws part-way leaves nothing half-read for the caller: it catches the
        // error and keeps what it had.
        struct Rec {
            qint64 id;
            QString name;
            static Rec fromJson(const Json& j) {
                JsonReader r(j);
                return Rec{r.requireInteger("id"), r.text("name").value_or(QString())};
            }
        };
        Rec kept{1, "antes"};
        try {
            // The id is text, so requireInteger throws while the new Rec is still being built. The
            // assignment to kept has not begun, and both its fields stay.
            kept = Rec::fromJson(Json::parse(R"({"id": "2", "name": "depois"})"));
        } catch (const JsonReadError& e) {
            QCOMPARE(e.key(), std::string("id"));
        }
        QCOMPARE(kept.id, 1);
        QCOMPARE(kept.name, QStringLiteral("antes"));
    }

    // Local files and answers alike: a document nested beyond the limit reads as nothing instead
    // of taking the stack down when it is copied, printed or compared.
    void deepDocumentsReadAsNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        // For example, depth 2 with "[", "]" and "1" gives [[1]].
        const auto nested = [](int depth, const QByteArray& open, const QByteArray& close,
                               const QByteArray& inner) {
            return open.repeated(depth) + inner + close.repeated(depth);
        };
        // The limit itself is allowed; the first refused depth is maxDepth + 1.
        QTest::newRow("lists at the limit") << nested(json::maxDepth, "[", "]", "1") << true;
        QTest::newRow("lists one past the limit")
            << nested(json::maxDepth + 1, "[", "]", "1") << false;
        QTest::newRow("objects a hundred thousand deep")
            << nested(100'000, "{\"a\":", "}", "1") << false;
        QTest::newRow("lists a hundred thousand deep")
            << nested(100'000, "[", "]", "\"order\"") << false;
        QTest::newRow("brackets inside texts are text")
            << QByteArray("[\"") + QByteArray(100'000, '[') + "\"]" << true;
        QTest::newRow("escaped quotes keep the text open")
            << QByteArray("[\"\\\"") + QByteArray(100'000, '{') + "\"]" << true;
        // The text is ["\\", followed by maxDepth lists, all inside the outer one: maxDepth + 1
        // levels. Taking the second backslash as an escape for the quote would leave the text
        // open, and the brackets would go uncounted.
        QTest::newRow("an escaped backslash closes the text")
            << QByteArray("[\"\\\\\",") + nested(json::maxDepth, "[", "]", "1") + "]" << false;
    }
    void deepDocumentsReadAsNothing() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
        // Depth is the only reason these rows have to be refused, so the check alone and the full
        // parse must agree on each one.
        QCOMPARE(json::nestsTooDeep(view), !read);
        const std::optional<Json> parsed = json::parse(view);
        QCOMPARE(parsed.has_value(), read);
        // What does read can be printed back whole.
        if (parsed) QVERIFY(!json::serialize(*parsed).empty());
    }

    void keyOrderIsKept() {
        // A JSON type that sorted its keys would print a, m, z here.
        const Json j = Json::parse(R"({"z": 1, "a": 2, "m": 3})");
        QCOMPARE(QString::fromStdString(j.dump()), QStringLiteral(R"({"z":1,"a":2,"m":3})"));
        // json::parse reports broken text with an empty optional, where Json::parse as called
        // above would throw.
        QVERIFY(!json::parse("{truncated"));
        QCOMPARE(json::parse("[1]")->size(), size_t(1));
    }
};

}  // namespace JsonReaderTest

QTEST_GUILESS_MAIN(JsonReaderTest::TestJsonReader)
#include "tst_json_reader.moc"
