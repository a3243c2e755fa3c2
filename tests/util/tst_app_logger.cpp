/*
 * Checks the logger's line format, its file for the day, its fallback to memory and its count of
 * requests per minute. Time comes from Clock, which init sets to kStart before each case, so names
 * and stamps can be compared as whole strings. The cases that log create their own logger, and
 * those concerned with the file point it at a temporary folder through the function given in
 * Options. Entries go in through log(), are kept in memoryLogs() and, once init() has opened a
 * file, are written there too.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "support/acting_as_ordinary_user.h"
#include "support/file_size_limit.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace AppLoggerTest {

namespace {

const QDateTime kStart(QDate(2026, 3, 7), QTime(9, 5, 3));

// A file ending in a newline leaves an empty last piece after the split, which is dropped: a and
// b, each with its newline, give two lines, not three. An unreadable file gives an empty list.
QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The digit in the pattern keeps out a logged message such as REQS/min: falso, which only begins
// like a count line.
QStringList countLines(const AppLogger& logger) {
    QStringList out;
    for (const LogEntry& e : logger.memoryLogs())
        if (QRegularExpression("^REQS/min: \\d").match(e.message).hasMatch()) out << e.message;
    return out;
}

}  // namespace

class TestAppLogger : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::set(kStart); }
    void cleanup() { Clock::reset(); }

    // Level and category travel as int and are cast back in formattedLine, which spares
    // registering the enums with Qt's type system. detail is a QVariant so that an invalid one can
    // mean no detail, as opposed to an empty one.
    void formattedLine_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<QString>("expected");
        QTest::newRow("info system with detail")
            << int(LogLevel::info) << int(LogCategory::system) << "App iniciado" << QVariant("N/A")
            << "2026-03-07 09:05:03 INFO    [SYSTEM] App iniciado | N/A";
        // WARNING fills the seven characters of the level field, to which INFO and ERROR are
        // padded; the category field is six wide, as SYSTEM and UPDATE show.
        QTest::newRow("warning fills the level field")
            << int(LogLevel::warning) << int(LogCategory::update) << "x" << QVariant()
            << "2026-03-07 09:05:03 WARNING [UPDATE] x";
        QTest::newRow("error, api padded")
            << int(LogLevel::error) << int(LogCategory::api) << "GET /a" << QVariant("500")
            << "2026-03-07 09:05:03 ERROR   [API   ] GET /a | 500";
        // An empty detail still counts as a detail: the line ends in " | ", where an absent one
        // ends after the message.
        QTest::newRow("empty detail still separates")
            << int(LogLevel::info) << int(LogCategory::order) << "m" << QVariant(QString(""))
            << "2026-03-07 09:05:03 INFO    [ORDER ] m | ";
        QTest::newRow("auth, print, table")
            << int(LogLevel::info) << int(LogCategory::table) << "mesa 4" << QVariant()
            << "2026-03-07 09:05:03 INFO    [TABLE ] mesa 4";
    }
    void formattedLine() {
        QFETCH(int, level);
        QFETCH(int, category);
        QFETCH(QString, message);
        QFETCH(QVariant, detail);
        QFETCH(QString, expected);
        LogEntry e{Clock::now(), LogLevel(level), LogCategory(category), message,
                   detail.isValid() ? std::optional<QString>(detail.toString()) : std::nullopt};
        QCOMPARE(e.formatted(), expected);
    }

    void categoryNames() {
        QCOMPARE(logCategoryName(LogCategory::auth), QStringLiteral("AUTH"));
        QCOMPARE(logCategoryName(LogCategory::print), QStringLiteral("PRINT"));
        QCOMPARE(logCategoryLabel(LogCategory::order), QStringLiteral("Pedidos"));
        QCOMPARE(logCategoryLabel(LogCategory::print), QStringLiteral("Impressão"));
        QCOMPARE(logCategoryLabel(LogCategory::update), QStringLiteral("Atualização"));
    }

    void initWritesTheDayFileAndFirstEntry() {
        QTemporaryDir docs;
        AppLogger logger(AppLogger::Options{[&] { return docs.path(); }});
        logger.init();
        const QString expectedPath = docs.path() + "/Quellix/logs/app_2026-03-07.log";
        QCOMPARE(logger.logFilePath(), expectedPath);
        logger.log(LogCategory::print, "segunda", std::nullopt, LogLevel::warning);
        const QStringList lines = readLines(expectedPath);
        QCOMPARE(lines, QStringList({
                            "2026-03-07 09:05:03 INFO    [SYSTEM] App iniciado | " + expectedPath,
                            "2026-03-07 09:05:03 WARNING [PRINT ] segunda",
                        }));
        // A program running past midnight keeps the file of the day it started.
        Clock::advance(24LL * 3600 * 1000);
        logger.log(LogCategory::order, "outro dia");
        // Two lines from before and one after the clock moved a day, all in the file dated 03-07.
        QCOMPARE(readLines(expectedPath).size(), 3);
    }

    void secondStartSameDayAppends() {
        QTemporaryDir docs;
        {
            // The block ends the first logger before the second opens the same file. One line from
            // each init gives two.
            AppLogger first(AppLogger::Options{[&] { return docs.path(); }});
            first.init();
        }
        AppLogger second(AppLogger::Options{[&] { return docs.path(); }});
        second.init();
        QCOMPARE(readLines(second.logFilePath()).size(), 2);
    }

    void initFailureKeepsLogInMemory() {
        QTemporaryDir parent;
        // A plain file where the documents folder should be: no folder can be made below it.
        const QString notAFolder = parent.path() + "/Documents";
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        AppLogger logger(AppLogger::Options{[&] { return notAFolder; }});
        // The message has to be announced before init prints it, and the case fails if it never
        // comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[AppLogger\\] Falha ao iniciar: "));
        logger.init();
        QCOMPARE(logger.logFilePath(), QStringLiteral("N/A"));
        QVERIFY(!logger.writesFile());
        logger.log(LogCategory::auth, "depois");
        const auto logs = logger.memoryLogs();
        QCOMPARE(logs.size(), 2);
        QCOMPARE(logs.first().message, QStringLiteral("App iniciado"));
        QCOMPARE(logs.first().detail, std::optional<QString>("N/A"));
        QDirIterator it(parent.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        QCOMPARE(files, QStringList{notAFolder});
    }

    // A log folder that exists but takes no file: the log names no file, says it writes none, and
    // keeps its entries in memory.
    void aLogFolderThatCannotBeWrittenKeepsTheLogInMemory_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("the day's name taken by a folder") << false;
    }
    void aLogFolderThatCannotBeWrittenKeepsTheLogInMemory() {
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir docs;
        const QString logs = docs.path() + "/Quellix/logs";
        QVERIFY(QDir().mkpath(logs));
        // QTemporaryDir makes its folder for the owner only. Opening both parents to other users
        // lets the ordinary user get as far as logs, so that the refusal comes from there.
        QFile::setPermissions(docs.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(docs.path() + "/Quellix", QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ExeOwner | QFile::ReadOther |
                                                            QFile::ExeOther);
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(
                logs, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else {
            // A folder holding the name of the day's file makes opening that file fail even where
            // logs itself can be written.
            QVERIFY(QDir().mkpath(logs + "/app_2026-03-07.log"));
        }
        AppLogger logger(AppLogger::Options{[&] { return docs.path(); }});
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[AppLogger\\] Falha ao iniciar: "));
        {
            // Permission bits do not hold back root, so the logger runs as an ordinary user. The
            // block limits that to the two calls, and the checks after it run with the former
            // rights again.
            ActingAsOrdinaryUser user;
            QVERIFY(user.effective());
            logger.init();
            logger.log(LogCategory::order, "depois");
        }
        QVERIFY(!logger.writesFile());
        QCOMPARE(logger.logFilePath(), QStringLiteral("N/A"));
        QCOMPARE(logger.memoryLogs().size(), 2);
        QCOMPARE(logger.memoryLogs().first().detail, std::optional<QString>("N/A"));
        QVERIFY(QDir(logs).entryList(QDir::Files).isEmpty());
        // Write permission is given back so that the temporary folder can be removed with its
        // contents.
        QFile::setPermissions(logs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void aFullDiskIsToldWhileItLasts() {
        QTemporaryDir docs;
        AppLogger logger(AppLogger::Options{[&] { return docs.path(); }});
        logger.init();
        QVERIFY(logger.writesFile());
        {
            // Leaves room for 10 more bytes, so the entry of 200 letters cannot be written whole.
            // The limit ends with the block, like a disk with space freed.
            FileSizeLimit full(QFileInfo(logger.logFilePath()).size() + 10);
            QVERIFY(full.armed());
            logger.log(LogCategory::order, QString(200, 'x'));
            QVERIFY(!logger.writesFile());
        }
        logger.log(LogCategory::order, "de volta");
        // writesFile() follows the latest write: false after the failed one, true again after this
        // one.
        QVERIFY(logger.writesFile());
        QCOMPARE(readLines(logger.logFilePath()).last(),
                 QStringLiteral("2026-03-07 09:05:03 INFO    [ORDER ] de volta"));
    }

    void memoryCapAndSnapshot() {
        AppLogger logger;
        // The cap is 500: entries 0 to 499 fill it and the next drops the oldest, 0. The list
        // taken before that is a copy and still runs from 0 to 499.
        for (int i = 0; i < 500; ++i) logger.log(LogCategory::order, QString::number(i));
        const QList<LogEntry> before = logger.memoryLogs();
        logger.log(LogCategory::order, QStringLiteral("500"));
        const QList<LogEntry> after = logger.memoryLogs();
        QCOMPARE(after.size(), 500);
        QCOMPARE(after.first().message, QStringLiteral("1"));
        QCOMPARE(after.last().message, QStringLiteral("500"));
        QCOMPARE(before.size(), 500);
        QCOMPARE(before.first().message, QStringLiteral("0"));
        QCOMPARE(before.last().message, QStringLiteral("499"));
    }

    void requestCountLines() {
        AppLogger logger;  // created at kStart: the first count starts now
        auto at = [&](int seconds) { Clock::set(kStart.addSecs(seconds)); };
        at(0);
        logger.log(LogCategory::api, "GET /a", QStringLiteral("200"));
        at(30);
        logger.log(LogCategory::api, "GET /b", QStringLiteral("200"));
        // Not counted: no detail, another category, a message that starts like the count line.
        logger.log(LogCategory::api, "sem detalhe");
        logger.log(LogCategory::order, "GET /c", QStringLiteral("200"));
        logger.log(LogCategory::api, "REQS/min: falso", QStringLiteral("x"));
        QVERIFY(countLines(logger).isEmpty());
        // 61 seconds have passed since the start, so this request closes the count: /a, /b and /d
        // make 3.
        at(61);
        logger.log(LogCategory::api, "GET /d", QStringLiteral("200"));
        QCOMPARE(countLines(logger), QStringList{"REQS/min: 3  (total desde a abertura: 3)"});
        // The count line follows the request that set it off. It has no detail, which also keeps
        // it from being counted as a request.
        const LogEntry countEntry = logger.memoryLogs().last();
        QCOMPARE(countEntry.category, LogCategory::api);
        QCOMPARE(countEntry.level, LogLevel::info);
        QVERIFY(!countEntry.detail);
        at(90);
        logger.log(LogCategory::api, "GET /e", QStringLiteral("200"));
        QCOMPARE(countLines(logger).size(), 1);
        // 29 seconds after the last count line nothing was written; now it is 64, so /e and /f
        // give 2, and the total goes from 3 to 5.
        at(125);
        logger.log(LogCategory::api, "GET /f", QStringLiteral("200"));
        QCOMPARE(countLines(logger), QStringList({"REQS/min: 3  (total desde a abertura: 3)",
                                                  "REQS/min: 2  (total desde a abertura: 5)"}));
    }
};

}  // namespace AppLoggerTest

QTEST_GUILESS_MAIN(AppLoggerTest::TestAppLogger)
#include "tst_app_logger.moc"
