/*
 * Checks that the text JsonTextWriter builds from chained calls is byte for byte what
 * json::serialize gives for the same content held as a Json tree. Each test produces both and
 * compares them, so the tree's writer sets the standard and no expected text is spelled out.
 * Single values are wrapped in a list of one on both sides. The text is taken once, after the
 * outermost list or object is closed.
 */
#include <QtTest>

#include <limits>

#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"

namespace JsonTextWriterTest {

class TestJsonTextWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every text is written as the tree's writer writes it: the escapes, the characters it leaves
    // as they are, and what Qt makes of text that is not valid UTF-16.
    void aTextIsWrittenAsTheTreesWriterWritesIt_data() {
        QTest::addColumn<QString>("text");
        // A null QString, not just an empty one: it must come out as empty text and not as JSON
        // null.
        QTest::newRow("empty") << QString();
        QTest::newRow("plain ASCII") << QStringLiteral("Pizza Calabresa Grande");
        QTest::newRow("quote and backslash") << QStringLiteral(R"(Borda "recheada" \ x1)");
        QTest::newRow("named escapes") << QStringLiteral("a\bb\tc\nd\fe\rf");
        // The zero character stands before the "y", so a writer that took it for the end of the
        // text would lose the rest.
        QTest::newRow("other control characters")
            << (QStringLiteral("x") + QChar(0x01) + QChar(0x1f) + QChar(0x00) + "y");
        QTest::newRow("delete and slash kept") << (QStringLiteral("a/b") + QChar(0x7f));
        QTest::newRow("Latin-1 accents") << QStringLiteral("Açaí com limão, São João");
        QTest::newRow("beyond the BMP") << QStringLiteral("Pizza 🍕 \"grande\"");
        // Half of a surrogate pair has no UTF-8 form. The tree gets its text through json::toStd,
        // and the writer must put the same thing in its place.
        QTest::newRow("a lone surrogate") << (QStringLiteral("ab") + QChar(0xd83d) + "c");
        QTest::newRow("a BOM and a non-breaking space")
            << (QString(QChar(0xfeff)) + QChar(0xa0) + QStringLiteral("mesa"));
    }
    void aTextIsWrittenAsTheTreesWriterWritesIt() {
        QFETCH(QString, text);
        JsonTextWriter out;
        out.beginArray().value(text).endArray();
        QCOMPARE(QByteArray::fromStdString(out.take()),
                 QByteArray::fromStdString(json::serialize(Json::array({json::toStd(text)}))));
    }

    void aNumberIsWrittenAsTheTreesWriterWritesIt_data() {
        QTest::addColumn<double>("number");
        QTest::newRow("whole") << 6.0;
        QTest::newRow("zero") << 0.0;
        // It equals 0.0 as a number; only comparing the written texts shows whether the sign was
        // kept.
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("a price") << 49.9;
        QTest::newRow("a sum's rounding") << 0.1 + 0.2;
        QTest::newRow("negative") << -12.75;
        QTest::newRow("large, whole") << 1e15;
        QTest::newRow("larger than its digits") << 1e16;
        QTest::newRow("small") << 0.0001;
        QTest::newRow("smaller") << 1.5e-7;
        QTest::newRow("the largest") << std::numeric_limits<double>::max();
        QTest::newRow("the least") << std::numeric_limits<double>::denorm_min();
        // JSON has no form for this or for infinity, so the writer must match whatever the tree's
        // writer puts in their place.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity();
    }
    void aNumberIsWrittenAsTheTreesWriterWritesIt() {
        QFETCH(double, number);
        JsonTextWriter out;
        out.beginArray().value(number).endArray();
        QCOMPARE(QByteArray::fromStdString(out.take()),
                 QByteArray::fromStdString(json::serialize(Json::array({number}))));
    }

    // Commas between values and keys, empty lists and objects, nesting, absent optionals and
    // integers at their limits.
    void aDocumentIsWrittenAsItsTree() {
        JsonTextWriter out;
        // The calls under "lists" spell [[], {}, [1, [true]]]. They cover a comma after a closed
        // list or object, none after an opening bracket, and a nested list that follows a plain
        // value.
        out.beginObject()
            .field("null", nullptr)
            .key("lists")
            .beginArray()
            .beginArray()
            .endArray()
            .beginObject()
            .endObject()
            .beginArray()
            .value(qint64(1))
            .beginArray()
            .value(true)
            .endArray()
            .endArray()
            .endArray()
            .values("ids", QList<qint64>{std::numeric_limits<qint64>::min(), 0,
                                         std::numeric_limits<qint64>::max()})
            .values("names", QStringList{QStringLiteral("a"), QStringLiteral("b")})
            .values("none", QStringList{})
            .field("absent", std::optional<QString>())
            .field("present", std::optional<qint64>(7))
            .field("flag", false)
            .field("k\"ey", 3)
            .endObject();
        // The members must stand in the order written above, since the texts are compared whole.
        // An empty optional still writes its key, with null. Json::array is named because the
        // library would otherwise decide between list and object from the shape of the braces.
        const Json tree{{"null", nullptr},
                        {"lists", Json::array({Json::array(), Json::object(),
                                               Json::array({1, Json::array({true})})})},
                        {"ids", Json::array({std::numeric_limits<qint64>::min(), 0,
                                             std::numeric_limits<qint64>::max()})},
                        {"names", Json::array({"a", "b"})},
                        {"none", Json::array()},
                        {"absent", nullptr},
                        {"present", 7},
                        {"flag", false},
                        {"k\"ey", 3}};
        QCOMPARE(QByteArray::fromStdString(out.take()),
                 QByteArray::fromStdString(json::serialize(tree)));
    }
};

}  // namespace JsonTextWriterTest

QTEST_MAIN(JsonTextWriterTest::TestJsonTextWriter)
#include "tst_json_text_writer.moc"
