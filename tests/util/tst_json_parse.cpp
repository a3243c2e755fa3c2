#include <QtTest>

#include <ctime>
#include <random>
#include <string>

#include "util/json.h"
#include "util/json_reader.h"

namespace JsonParseTest {

namespace {

// The JSON type's own parser: what json::parse must give for every text.
std::optional<Json> reference(const std::string& text) {
    if (json::nestsTooDeep(text)) return std::nullopt;
    Json out = Json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) return std::nullopt;
    return out;
}

// Same values, same kinds of number (unsigned, signed, floating) and the same key order.
bool sameTree(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        auto i = a.begin();
        auto j = b.begin();
        for (; i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameTree(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!sameTree(a[k], b[k])) return false;
        return true;
    }
    if (a.is_number_float()) return a.get<double>() == b.get<double>();
    return a == b;
}

QString describe(const std::string& text) {
    return QString::fromUtf8(QByteArray::fromStdString(text).toPercentEncoding(" {}[],:\"-+."));
}

void expectSameAsReference(const std::string& text) {
    const std::optional<Json> ours = json::parse(text);
    const std::optional<Json> theirs = reference(text);
    QVERIFY2(ours.has_value() == theirs.has_value(), qPrintable(describe(text)));
    if (ours) QVERIFY2(sameTree(*ours, *theirs), qPrintable(describe(text)));
}

// A random document of the shapes answers have, small enough to mutate byte by byte.
std::string randomDocument(std::mt19937& rng, int depth) {
    static const char* const keys[] = {"id", "a", "b", "name", "order_status", "a", "x_y", ""};
    static const char* const scalars[] = {"0",
                                          "-0",
                                          "1",
                                          "-1",
                                          "18446744073709551615",
                                          "18446744073709551616",
                                          "-9223372036854775808",
                                          "-9223372036854775809",
                                          "0.1",
                                          "2.50",
                                          "1e3",
                                          "-1.5E-3",
                                          "1e400",
                                          "1e-400",
                                          "true",
                                          "false",
                                          "null",
                                          "\"\"",
                                          "\"a\\\"b\"",
                                          "\"\\u00e9\"",
                                          "\"\xc3\xa9\"",
                                          "\"\\ud83d\\ude00\"",
                                          "\"\\u0000\""};
    const int kind = depth > 3 ? 2 : static_cast<int>(rng() % 3);
    if (kind == 2) return scalars[rng() % std::size(scalars)];
    std::string out(1, kind == 0 ? '{' : '[');
    const int count = static_cast<int>(rng() % 5);
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        if (kind == 0) out += std::string("\"") + keys[rng() % std::size(keys)] + "\":";
        out += randomDocument(rng, depth + 1);
    }
    out += kind == 0 ? '}' : ']';
    return out;
}

// An object of `members` members "k0": 0, "k1": 1, ..., then the keys of `repeats` again, each
// with its value negated and minus one, then "last": true.
QByteArray wideObject(int members, const QList<int>& repeats = {}) {
    QByteArray text = "{";
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    for (int i : repeats)
        text += ",\"k" + QByteArray::number(i) + "\":" + QByteArray::number(-i - 1);
    if (!repeats.isEmpty()) text += ",\"last\":true";
    return text + "}";
}

const QByteArray byteOrderMark = "\xef\xbb\xbf";

// The least processor time of this thread, in ms, that three runs of read take.
template <class Read>
double bestCpuMs(Read read) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        const bool readIt = read();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        if (!readIt) return -1;
        const double ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                          static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
        if (run == 0 || ms < best) best = ms;
    }
    return best;
}

}  // namespace

// The fast reading of JSON text gives exactly what the JSON type's own parser gives, for good
// and for broken text alike.
class TestJsonParse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheTypesOwnParser_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("unsigned zero") << QByteArray("0");
        QTest::newRow("minus zero is signed") << QByteArray("-0");
        QTest::newRow("largest unsigned") << QByteArray("18446744073709551615");
        QTest::newRow("past 64 bits becomes a double") << QByteArray("[18446744073709551616]");
        QTest::newRow("smallest signed") << QByteArray("-9223372036854775808");
        QTest::newRow("below the smallest signed") << QByteArray("-9223372036854775809");
        QTest::newRow("fractions") << QByteArray("[0.1, 2.50, 1e3, -1.5E-3, 1E+2, 5e-324]");
        QTest::newRow("overflowing exponent") << QByteArray("[1e400]");
        QTest::newRow("underflowing exponent") << QByteArray("[1e-400]");
        QTest::newRow("leading zero") << QByteArray("[01]");
        QTest::newRow("bare minus") << QByteArray("[-]");
        QTest::newRow("dot without digits") << QByteArray("[2.]");
        QTest::newRow("trailing comma") << QByteArray("[1,2,]");
        QTest::newRow("repeated key keeps its place and the last value")
            << QByteArray(R"({"a":1,"b":2,"a":3})");
        QTest::newRow("repeated key among many")
            << QByteArray(R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,)"
                          R"("k9":9,"ka":10,"kb":11,"kc":12,"kd":13,"ke":14,"k5":15})");
        QTest::newRow("repeated keys in a wide object") << wideObject(200, {0, 64, 199, 64});
        QTest::newRow("empty key") << QByteArray(R"({"":1,"":2})");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[1]");
        QTest::newRow("byte order mark, repeated key")
            << byteOrderMark + QByteArray(R"({"a":1,"b":{"c":2,"c":[3]},"a":4})");
        QTest::newRow("byte order mark, repeated keys in a wide object")
            << byteOrderMark + wideObject(200, {0, 64, 199, 64});
        QTest::newRow("byte order mark, then broken") << byteOrderMark + QByteArray("[1,]");
        QTest::newRow("escaped nul") << QByteArray(R"(["a\u0000b"])");
        QTest::newRow("surrogate pair") << QByteArray(R"(["\ud83d\ude00"])");
        QTest::newRow("lone surrogate") << QByteArray(R"(["\ud800"])");
        QTest::newRow("invalid utf-8 in a string") << QByteArray("[\"Jo\xc3\"]");
        QTest::newRow("raw tab in a string") << QByteArray("[\"a\tb\"]");
        QTest::newRow("scalar document with spaces") << QByteArray(" 7 \n");
        QTest::newRow("two documents") << QByteArray("7 8");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("only spaces") << QByteArray("  ");
        QTest::newRow("cut literal") << QByteArray("[tru");
        QTest::newRow("key without value") << QByteArray(R"({"a"})");
        QTest::newRow("comment") << QByteArray("[1 /* x */]");
        QTest::newRow("nan") << QByteArray("[NaN]");
        QTest::newRow("single quotes") << QByteArray("['a']");
        QTest::newRow("nested objects and lists") << QByteArray(
            R"({"d":[{"id":1,"food":{"name":"Pizza","ids":[{"id":"3"}]}}],"n":null})");
    }
    void sameAsTheTypesOwnParser() {
        QFETCH(QByteArray, text);
        expectSameAsReference(text.toStdString());
    }

    void depthLimitStillHolds() {
        const std::string atLimit =
            std::string(json::maxDepth, '[') + std::string(json::maxDepth, ']');
        const std::string past =
            std::string(json::maxDepth + 1, '[') + std::string(json::maxDepth + 1, ']');
        QVERIFY(json::parse(atLimit).has_value());
        QVERIFY(!json::parse(past).has_value());
    }

    // An answer of tens of thousands of members is read in time proportional to its length, on
    // both paths, and a repeated key still keeps its first place and takes its last value. (The
    // type's own parser, the reference above, looks for each key among those before it: ten
    // times the members cost it a hundred times the time.)
    void aWideObjectIsReadInLinearTime_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QList<int>>("repeats");
        QTest::newRow("fast reader") << QByteArray() << QList<int>{};
        QTest::newRow("fast reader, repeated keys") << QByteArray() << QList<int>{0, 25'000, 0};
        QTest::newRow("type's own lexer") << byteOrderMark << QList<int>{};
        QTest::newRow("type's own lexer, repeated keys")
            << byteOrderMark << QList<int>{49'999, 0, 25'000};
    }
    void aWideObjectIsReadInLinearTime() {
        QFETCH(QByteArray, prefix);
        QFETCH(QList<int>, repeats);
        constexpr int members = 50'000;
        const std::string text = (prefix + wideObject(members, repeats)).toStdString();
        const std::optional<Json> parsed = json::parse(text);
        QVERIFY(parsed && parsed->is_object());
        QCOMPARE(parsed->size(), size_t(members + (repeats.isEmpty() ? 0 : 1)));
        int i = 0;
        for (auto it = parsed->begin(); it != parsed->end(); ++it, ++i) {
            if (i == members) {
                QCOMPARE(it.key(), std::string("last"));
                continue;
            }
            QCOMPARE(it.key(), "k" + std::to_string(i));
            const qint64 last = repeats.contains(i) ? -i - 1 : i;
            QCOMPARE(it.value().get<qint64>(), last);
        }
        // The time this thread spends, the best of a few runs, so that a busy machine does not
        // decide: ten times the members must cost about ten times as much, not a hundred.
        const std::string tenth = (prefix + wideObject(members / 10, repeats)).toStdString();
        const double wide = bestCpuMs([&] { return json::parse(text).has_value(); });
        const double narrow = bestCpuMs([&] { return json::parse(tenth).has_value(); });
        QVERIFY2(wide < 30 * narrow,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(wide).arg(narrow)));
    }

    // Random documents, whole, cut short and with bytes changed: the two readings never differ.
    void randomAndDamagedDocumentsReadTheSame() {
        std::mt19937 rng(20261215);
        static const char replacements[] = "{}[],:\"\\-+.0123456789eEtrufalsn \xc3\xff";
        for (int round = 0; round < 4000; ++round) {
            const std::string doc = randomDocument(rng, 0);
            expectSameAsReference(doc);
            expectSameAsReference(doc.substr(0, rng() % (doc.size() + 1)));
            std::string damaged = doc;
            for (int k = 0; k < 2 && !damaged.empty(); ++k)
                damaged[rng() % damaged.size()] = replacements[rng() % (sizeof(replacements) - 1)];
            expectSameAsReference(damaged);
            // A byte order mark sends the text to the type's own lexer instead.
            expectSameAsReference(byteOrderMark.toStdString() + doc);
            expectSameAsReference(byteOrderMark.toStdString() + damaged);
            if (QTest::currentTestFailed()) return;
        }
    }
};

}  // namespace JsonParseTest

QTEST_APPLESS_MAIN(JsonParseTest::TestJsonParse)
#include "tst_json_parse.moc"
