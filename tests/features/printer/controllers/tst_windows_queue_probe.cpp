/*
 * Checks the two plain functions around the Windows queue query: one builds the PowerShell command
 * for a queue name, the other turns the exit code and printed answer into online or offline.
 * Neither case starts a process, so the rows can cover answers and names that would be hard to
 * produce with a real queue.
 */
#include <QtTest>

#include "features/printer/controllers/windows_queue_probe.h"

namespace WindowsQueueProbeTest {

class TestWindowsQueueProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theQueryAnswerReads_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("online");
        // Compared with the ready row, only the second field differs: 7 in place of 2 is enough
        // for offline.
        QTest::newRow("extended status offline") << 0 << "0|7|False|3" << false;
        // The line ending after the last field must not disturb the reading.
        QTest::newRow("ready") << 0 << "0|2|False|3\r\n" << true;
        QTest::newRow("error state offline") << 0 << "9|2|False|3" << false;
        QTest::newRow("works offline") << 0 << "0|2|True|3" << false;
        // An answer with too few fields counts as offline, even though the fields it has match the
        // ready row.
        QTest::newRow("two parts") << 0 << "0|2" << false;
        QTest::newRow("not found") << 0 << "notfound\n" << false;
        QTest::newRow("empty") << 0 << "  " << false;
        // The text alone would read as online, so the exit code has to be checked as well.
        QTest::newRow("failed run") << 1 << "0|2|False|3" << false;
        // Numbers that cannot be read do not count as an offline sign. With the right number of
        // fields and no "True", the answer stays online.
        QTest::newRow("unreadable numbers") << 0 << "x|y|False|3" << true;
    }
    void theQueryAnswerReads() {
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(bool, online);
        QCOMPARE(queueProbeSaysOnline(exitCode, output), online);
    }

    // A queue's name is data: the script is the same for every name, and the name travels in the
    // environment, quoted for the WMI filter.
    void aQueueNameCannotChangeTheCommand_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("apostrophe") << "Joe's"
                                    << "Joe\\'s";
        QTest::newRow("double quote") << "A \"B\""
                                      << "A \"B\"";
        // Only the backslash is doubled. The dollar sign and the parentheses pass unchanged,
        // because the name is never part of the script text.
        QTest::newRow("dollar") << "$(Remove-Item C:\\x)"
                                << "$(Remove-Item C:\\\\x)";
        QTest::newRow("backtick") << "a`b"
                                  << "a`b";
        QTest::newRow("plain") << "EPSON TM-T20"
                               << "EPSON TM-T20";
    }
    void aQueueNameCannotChangeTheCommand() {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        const QueueProbeCommand command = queueProbeCommand(name);
        // A second command for an unrelated name serves as the reference: equal arguments show
        // that nothing from the first name entered them.
        const QueueProbeCommand plain = queueProbeCommand(QStringLiteral("X"));
        QCOMPARE(command.program, QStringLiteral("powershell"));
        QCOMPARE(command.arguments, plain.arguments);
        QCOMPARE(command.arguments.mid(0, 2),
                 (QStringList{QStringLiteral("-NonInteractive"), QStringLiteral("-Command")}));
        QVERIFY(!command.arguments.last().contains(name));
        // The script must read the same variable that the command names, or the value set there
        // would never reach the query.
        QVERIFY(
            command.arguments.last().contains(QStringLiteral("$env:") + command.environmentName));
        QCOMPARE(command.environmentValue, quoted);
    }
};

}  // namespace WindowsQueueProbeTest

QTEST_GUILESS_MAIN(WindowsQueueProbeTest::TestWindowsQueueProbe)
#include "tst_windows_queue_probe.moc"
