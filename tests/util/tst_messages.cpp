/*
 * Checks how Messages finds the text for a key, how the language asset is loaded, and that the
 * keys written in the program's sources are in that asset. Lookup tests use small tables built in
 * place, loading tests write an asset into a temporary folder, and the last check reads the
 * committed asset and scans the sources under src. The installed table and the locale are shared
 * by the static calls, so the test that sets them must install its table before it asks for a
 * text.
 */
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

#include "util/messages.h"

namespace MessagesTest {

namespace {

// Empty when the variable is not set; the test that needs the folder checks this first.
QString sourceDir() {
    // CTest passes the source folder; the language asset is read from there, as it is committed.
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR");
}

// A failed QVERIFY in here leaves only this helper: the test is marked as failed, but its caller
// goes on.
void writeAsset(const QTemporaryDir& dir, const QByteArray& content) {
    QDir().mkpath(dir.filePath(QStringLiteral("assets/language")));
    QFile file(dir.filePath(QStringLiteral("assets/language/pt-BR.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and its content written out, when it goes out of scope, before the
    // caller loads the table.
    file.write(content);
}

// The string literals inside every Messages::text(...) call of a source text.
QStringList keysLookedUpIn(const QString& source) {
    QStringList keys;
    static const QString call = QStringLiteral("Messages::text(");
    // The search goes on one character after the start of the last match, not after its end, so a
    // call nested in another's arguments is found as well. Its literals are then listed for both.
    for (qsizetype at = source.indexOf(call); at >= 0; at = source.indexOf(call, at + 1)) {
        // The match already includes the opening parenthesis. In text(QStringLiteral("a")) the
        // depth goes 1, 2, 1, 0, and the scan stops at the call's own end.
        int depth = 1;
        bool inString = false;
        QString literal;
        for (qsizetype i = at + call.size(); i < source.size() && depth > 0; ++i) {
            const QChar c = source[i];
            if (inString) {
                // Takes the character after a backslash as it is, so that an escaped quote does
                // not end the literal.
                if (c == QLatin1Char('\\') && i + 1 < source.size()) {
                    literal.append(source[++i]);
                } else if (c == QLatin1Char('"')) {
                    inString = false;
                    keys.append(literal);
                } else {
                    literal.append(c);
                }
            } else if (c == QLatin1Char('"')) {
                inString = true;
                literal.clear();
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                --depth;
            }
        }
    }
    return keys;
}

}  // namespace

class TestMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookupOrder_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own table") << "save"
                                   << "Salvar (BR)";
        QTest::newRow("same language, other country") << "only_pt"
                                                      << "de Portugal";
        QTest::newRow("fallback locale") << "only_fallback"
                                         << "reserva";
        QTest::newRow("bare fallback language") << "only_bare"
                                                << "nua";
        QTest::newRow("missing key is the key") << "no_such_key"
                                                << "no_such_key";
        QTest::newRow("empty key") << ""
                                   << "";
    }
    void lookupOrder() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // "only_pt" is also in the fallback table, with the text "wrong", which proves that
        // another country's table of the same language comes before the fallback. "save" in two
        // tables proves the same for the exact locale.
        const TranslationTable table{
            {QStringLiteral("pt_BR"), {{QStringLiteral("save"), QStringLiteral("Salvar (BR)")}}},
            {QStringLiteral("pt_PT"),
             {{QStringLiteral("save"), QStringLiteral("Guardar")},
              {QStringLiteral("only_pt"), QStringLiteral("de Portugal")}}},
            {QStringLiteral("en_US"),
             {{QStringLiteral("only_fallback"), QStringLiteral("reserva")},
              {QStringLiteral("only_pt"), QStringLiteral("wrong")}}},
            {QStringLiteral("en"), {{QStringLiteral("only_bare"), QStringLiteral("nua")}}},
        };
        // The table and both locales are passed in, so this test does not touch what is installed.
        QCOMPARE(Messages::lookup(table, {QStringLiteral("pt"), QStringLiteral("BR")},
                                  {QStringLiteral("en"), QStringLiteral("US")}, key),
                 expected);
    }

    void programLocaleUsesItsOwnTable() {
        // The table's name must equal the locale's key. Otherwise the lookup would find no table
        // and give back "save" itself.
        Messages::install(
            {{QStringLiteral("pt-BR_BR"), {{QStringLiteral("save"), QStringLiteral("Salvar")}}}});
        Messages::setLocale(Messages::fallbackLocale());
        QCOMPARE(Messages::fallbackLocale().key(), QStringLiteral("pt-BR_BR"));
        QCOMPARE(Messages::text(QStringLiteral("save")), QStringLiteral("Salvar"));
        QCOMPARE(Messages::text(QStringLiteral("missing")), QStringLiteral("missing"));
        // Installing replaces the earlier table and does not add to it, so "save" falls back to
        // its own key.
        Messages::install({});
        QCOMPARE(Messages::text(QStringLiteral("save")), QStringLiteral("save"));
    }

    void valuesThatAreNotTextKeepTheirText() {
        QTemporaryDir dir;
        // Numbers and booleans keep their JSON spelling, and null becomes the word "null" instead
        // of being dropped.
        writeAsset(dir, R"({"a": "x", "n": 3, "f": 2.5, "b": true, "z": null})");
        const auto table = Messages::loadTable(dir.path());
        QCOMPARE(table.keys(), QStringList{QStringLiteral("pt-BR_BR")});
        const auto texts = table.value(QStringLiteral("pt-BR_BR"));
        QCOMPARE(texts.value(QStringLiteral("a")), QStringLiteral("x"));
        QCOMPARE(texts.value(QStringLiteral("n")), QStringLiteral("3"));
        QCOMPARE(texts.value(QStringLiteral("f")), QStringLiteral("2.5"));
        QCOMPARE(texts.value(QStringLiteral("b")), QStringLiteral("true"));
        QCOMPARE(texts.value(QStringLiteral("z")), QStringLiteral("null"));
    }

    void brokenAssetsStopTheStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("write");
        // No file is written for this row. Like the other two, it must throw, not give an empty
        // table that would show bare keys to the user.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("a list") << QByteArray("[\"a\"]") << true;
        QTest::newRow("not JSON") << QByteArray("{save: 1") << true;
    }
    void brokenAssetsStopTheStart() {
        QFETCH(QByteArray, content);
        QFETCH(bool, write);
        QTemporaryDir dir;
        if (write) writeAsset(dir, content);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Messages::loadTable(dir.path()));
    }

    void theCodeFindsEveryKeyItLooksUp() {
        QVERIFY2(!sourceDir().isEmpty(), "QUELLIX_SOURCE_DIR is not set");
        const auto table = Messages::loadTable(sourceDir());
        const auto texts = table.value(QStringLiteral("pt-BR_BR"));
        // With an empty table the loop below would check nothing.
        QVERIFY(texts.size() > 0);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));

        QStringList missing;
        int calls = 0;
        QDirIterator files(sourceDir() + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QString& key : keysLookedUpIn(QString::fromUtf8(file.readAll()))) {
                ++calls;
                // Misses are gathered with their file names, so that one run reports them all.
                if (!texts.contains(key))
                    missing.append(key + QStringLiteral(" (") + files.fileName() +
                                   QStringLiteral(")"));
            }
        }
        // If the scan found no calls, the list of misses would be empty and the next check would
        // pass without having looked at anything.
        QVERIFY2(calls > 0, "no lookups found: the scan itself is broken");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void scannerReadsEveryLiteralOfACall() {
        // The choice between "b" and "c(" must give both keys, and the variable none. If the
        // parenthesis inside "c(" were counted, that scan would run on past its call and list "d"
        // a second time.
        const QString code = QStringLiteral(
            "Messages::text(QStringLiteral(\"a\")); Messages::text(x ? QStringLiteral(\"b\") : "
            "QStringLiteral(\"c(\")); Messages::text(variable); Messages::text(\"d\")");
        QCOMPARE(keysLookedUpIn(code), (QStringList{"a", "b", "c(", "d"}));
    }
};

}  // namespace MessagesTest

QTEST_GUILESS_MAIN(MessagesTest::TestMessages)
#include "tst_messages.moc"
