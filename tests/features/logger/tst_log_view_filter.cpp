/*
 * Checks how a log filter picks and orders entries, how taps on its chips change it, and how the
 * log viewer counts, labels and colours entries. A fixed list of six entries feeds the tests; it
 * is built oldest first, while the filter's result is expected newest first. Each test makes its
 * own filter and works on a fresh list, so nothing carries over from one test to the next.
 */
#include <QtTest>

#include "features/logger/helpers/log_view_filter.h"

namespace LogViewFilterTest {

namespace {

// Entries differ in time by the second alone: second 2 gives 09:05:02 on the fixed day. The text
// goes through fromUtf8 because some messages hold accented letters.
LogEntry entry(const char* message, LogCategory category, LogLevel level, int second = 0) {
    LogEntry e;
    e.time = QDateTime(QDate(2024, 5, 10), QTime(9, 5, second));
    e.category = category;
    e.level = level;
    e.message = QString::fromUtf8(message);
    return e;
}

// Oldest first, as the log keeps them.
QList<LogEntry> sample() {
    // The counts the tests rely on: three errors (seconds 2, 5 and 6) and three print entries
    // (seconds 2, 4 and 6), of which two are both. A new entry here changes the expected lists and
    // the error count of 3.
    return {
        entry("login", LogCategory::auth, LogLevel::info, 1),
        entry("impressora offline", LogCategory::print, LogLevel::error, 2),
        entry("pedido 7", LogCategory::order, LogLevel::info, 3),
        entry("fila de impressão lenta", LogCategory::print, LogLevel::warning, 4),
        entry("GET /config", LogCategory::api, LogLevel::error, 5),
        entry("cupom não impresso", LogCategory::print, LogLevel::error, 6),
    };
}

QStringList messages(const QList<LogEntry>& entries) {
    QStringList out;
    for (const LogEntry& e : entries) out.append(e.message);
    return out;
}

}  // namespace

class TestLogViewFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a category, a level and the messages left, newest first. The enums travel as
    // int so that -1 can mean that the filter stays unset.
    void entriesShownNewestFirst_data() {
        QTest::addColumn<int>("category");  // -1: none
        QTest::addColumn<int>("level");     // -1: none
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no filter")
            << -1 << -1
            << QStringList({"cupom não impresso", "GET /config", "fila de impressão lenta",
                            "pedido 7", "impressora offline", "login"});
        QTest::newRow("printing errors, as a print failure opens it")
            << int(LogCategory::print) << int(LogLevel::error)
            << QStringList({"cupom não impresso", "impressora offline"});
        QTest::newRow("printing") << int(LogCategory::print) << -1
                                  << QStringList({"cupom não impresso", "fila de impressão lenta",
                                                  "impressora offline"});
        QTest::newRow("errors") << -1 << int(LogLevel::error)
                                << QStringList(
                                       {"cupom não impresso", "GET /config", "impressora offline"});
        // The sample has an order entry and it has errors, but no entry is both. An empty result
        // shows that the two filters must hold together.
        QTest::newRow("order errors: none")
            << int(LogCategory::order) << int(LogLevel::error) << QStringList();
        QTest::newRow("updates: none") << int(LogCategory::update) << -1 << QStringList();
    }
    void entriesShownNewestFirst() {
        QFETCH(int, category);
        QFETCH(int, level);
        QFETCH(QStringList, shown);
        LogViewFilter filter;
        if (category >= 0) filter.category = LogCategory(category);
        if (level >= 0) filter.level = LogLevel(level);
        // The sample goes in oldest first, so this one comparison covers both the selection and
        // the reversal.
        QCOMPARE(messages(filter.apply(sample())), shown);
        // One chosen filter is enough for isSet; it is false just in the row where both are -1.
        QCOMPARE(filter.isSet(), category >= 0 || level >= 0);
    }

    // The counters count the whole log, whatever the filters hide.
    void countersCountEveryEntry() {
        QCOMPARE(LogViewer::errorCount(sample()), 3);
        QCOMPARE(LogViewer::errorCount({}), 0);
        LogViewFilter filter;
        filter.category = LogCategory::order;
        // Only "pedido 7" passes the filter, yet the count below is still 3 because errorCount
        // takes the log itself, not the filtered list.
        QCOMPARE(filter.apply(sample()).size(), 1);
        QCOMPARE(LogViewer::errorCount(sample()), 3);
    }

    void chipsToggleTheirFilter() {
        LogViewFilter filter;
        filter.tapCategory(LogCategory::print);
        QCOMPARE(filter.category, std::optional<LogCategory>(LogCategory::print));
        filter.tapCategory(LogCategory::api);
        QCOMPARE(filter.category, std::optional<LogCategory>(LogCategory::api));
        // The selected chip again: all categories.
        filter.tapCategory(LogCategory::api);
        QCOMPARE(filter.category, std::nullopt);
        // "Todos" as well.
        filter.tapCategory(LogCategory::auth);
        filter.tapCategory(std::nullopt);
        QCOMPARE(filter.category, std::nullopt);

        // Levels follow the same rule as categories: the second tap on the same chip unsets it.
        filter.tapLevel(LogLevel::warning);
        filter.tapLevel(LogLevel::warning);
        QCOMPARE(filter.level, std::nullopt);
        filter.tapLevel(LogLevel::error);
        filter.tapCategory(LogCategory::print);
        QVERIFY(filter.isSet());
        // "Limpar" clears both.
        filter.clear();
        // Compared with a fresh filter, so that any state clear() leaves behind counts as a
        // difference, as far as the filter's equality looks.
        QCOMPARE(filter, LogViewFilter());
        QVERIFY(!filter.isSet());
    }

    void chipOrderLabelsAndColours() {
        QStringList categories;
        // The chips' order is part of what is checked, since the labels are collected in the order
        // they are returned.
        for (LogCategory c : LogViewer::categoryChips()) categories.append(logCategoryLabel(c));
        QCOMPARE(categories, QStringList({"Auth", "Pedidos", "Impressão", "API", "Mesas", "Sistema",
                                          "Atualização"}));
        QStringList levels;
        for (LogLevel l : LogViewer::levelChips()) levels.append(logLevelName(l));
        QCOMPARE(levels, QStringList({"INFO", "WARNING", "ERROR"}));
        // Index 1 is the entry made with second 2, hence 09:05:02.
        QCOMPARE(LogViewer::timeText(sample()[1]), QStringLiteral("09:05:02"));
        QCOMPARE(LogViewer::levelColor(LogLevel::error, false), QColor(0xD3, 0x2F, 0x2F));
        // The same level is asked with both values of the flag, as info has a different colour for
        // each.
        QCOMPARE(LogViewer::levelColor(LogLevel::info, true), QColor(0x4F, 0xC3, 0xF7));
        QCOMPARE(LogViewer::levelColor(LogLevel::info, false), QColor(0x19, 0x76, 0xD2));
        QCOMPARE(LogViewer::categoryColor(LogCategory::print), QColor(0x5C, 0x6B, 0xC0));
        QCOMPARE(LogViewer::categoryColor(LogCategory::update), QColor(0xFF, 0x70, 0x43));
    }
};

}  // namespace LogViewFilterTest

// The guiless main runs the slots under a QCoreApplication, which is enough for QColor values. The
// .moc include after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(LogViewFilterTest::TestLogViewFilter)
#include "tst_log_view_filter.moc"
