#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "e2e/e2e_helpers.h"
#include "support/child_process.h"
#include "support/test_paths.h"
#include "support/xvfb_display.h"

namespace FirstStartTest {

namespace {

// How long the program may take to come up. The sanitized build spends about three CPU-seconds
// before its window shows (the dynamic loader relocating the sanitized shared libraries alone is
// some 40 % of it), so on two busy cores it took 12 to 18 s of wall time to show it; the budget
// only ever runs out when the program never comes up.
constexpr int startBudgetMs = 60'000;

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The environment of a new user: an empty home and temporary folder, nothing configured.
QProcessEnvironment newUserEnvironment(const QString& home, const QString& tmp,
                                       const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* k : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                          "DBUS_SESSION_BUS_ADDRESS", "QUELLIX_BASE_URL", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(k));
    env.insert("HOME", home);
    env.insert("TMPDIR", tmp);
    if (display.isEmpty()) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
    }
    return env;
}

class Program final {
public:
    explicit Program(const QProcessEnvironment& env) {
        _p.setProcessEnvironment(env);
        _p.setProcessChannelMode(QProcess::MergedChannels);
        ChildProcess::endsWithTest(_p);
        _p.start(TestPaths::binDir() + "/quellix", {});
    }
    ~Program() {
        _p.terminate();
        if (!_p.waitForFinished(TestWaits::limitMs)) _p.kill();
        _p.waitForFinished(TestWaits::limitMs);
    }
    bool started() { return _p.waitForStarted(TestWaits::limitMs); }
    bool running() const { return _p.state() == QProcess::Running; }
    qint64 pid() const { return _p.processId(); }
    // Everything the program printed so far. What the pipe holds is read here and now: the
    // process's buffer is filled only when the events run, and a caller may not have let them
    // run since the program printed.
    QString output() {
        _p.waitForReadyRead(0);
        _seen += QString::fromUtf8(_p.readAll());
        return _seen;
    }

private:
    QProcess _p;
    QString _seen;
};

}  // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(TestPaths::binDir() + "/quellix"), "the program is not built");
        _hasDisplay = _x.start();
        if (!_hasDisplay) qWarning("Xvfb unavailable: the window is checked offscreen only");
    }

    void writesItsLogAndTraceAndShowsTheWindow() {
        QTemporaryDir home, tmp;
        Program program(newUserEnvironment(home.path(), tmp.path(), _x.display()));
        QVERIFY(program.started());
        // The program names its log by the day it writes it: the day the case began, or the
        // next one when the start runs past midnight.
        const QDate startDay = QDate::currentDate();
        const auto logOf = [&](const QDate& day) {
            return home.path() + "/Documents/Quellix/logs/app_" +
                   day.toString(QStringLiteral("yyyy-MM-dd")) + ".log";
        };
        QString logPath = logOf(startDay);
        QTRY_VERIFY_WITH_TIMEOUT(
            readAll(logPath = QFile::exists(logOf(startDay)) ? logOf(startDay)
                                                             : logOf(startDay.addDays(1)))
                .contains("App iniciado"),
            startBudgetMs);
        const QString firstLine = readAll(logPath).split('\n').first();
        QVERIFY2(
            QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d INFO    \\[SYSTEM\\] "
                               "App iniciado \\| " +
                               QRegularExpression::escape(logPath) + "$")
                .match(firstLine)
                .hasMatch(),
            qPrintable(firstLine));
        QCOMPARE(readAll(tmp.path() + "/win32_print_log.txt").split('\n').first(),
                 QStringLiteral("[WIN32 PRINT] App iniciado"));
        if (_hasDisplay) QVERIFY2(_x.waitForWindow("Quellix", startBudgetMs), seen(program));
        QVERIFY(program.running());
        QVERIFY(program.output().contains("[WIN32 PRINT] App iniciado"));
        // Its window on a real X display takes no OpenGL context, nor anything else that loads
        // when first used.
        QVERIFY(QFile::exists(QStringLiteral("/proc/%1/maps").arg(program.pid())));
        const QStringList lateMapped = mappedLibraries(program.pid(), librariesLoadedOnFirstUse);
        QVERIFY2(lateMapped.isEmpty(), qPrintable(lateMapped.join('\n')));
    }

    void unwritableDocumentsLeavesTheLogInMemory() {
        QTemporaryDir home, tmp;
        // A plain file where the documents folder belongs: no log folder can be made (this holds
        // for root too, which ignores permission bits).
        QFile blocker(home.path() + "/Documents");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Program program(newUserEnvironment(home.path(), tmp.path(), _x.display()));
        QVERIFY(program.started());
        QTRY_VERIFY_WITH_TIMEOUT(
            readAll(tmp.path() + "/win32_print_log.txt").contains("App iniciado"), startBudgetMs);
        if (_hasDisplay)
            QVERIFY2(_x.waitForWindow("Quellix", startBudgetMs), seen(program));
        else
            // No window to wait for: the program must still run a while after its start.
            QTest::qWait(1500);
        QVERIFY(program.running());
        QTRY_VERIFY(program.output().contains("[AppLogger] Falha ao iniciar: "));
        QVERIFY(QFileInfo(home.path() + "/Documents").isFile());
    }

private:
    // What a failed wait for the window saw: the display's windows, whether the program still
    // runs, and the end of what it printed.
    const char* seen(Program& program) {
        _seen = (QStringLiteral("windows: [") + _x.windowNames().join(QStringLiteral(", ")) +
                 QStringLiteral("]; running: ") +
                 (program.running() ? QStringLiteral("yes") : QStringLiteral("no")) +
                 QStringLiteral("; output ends:\n") + program.output().right(3000) +
                 QStringLiteral("\n") + _x.serverState())
                    .toUtf8();
        return _seen.constData();
    }

    XvfbDisplay _x;
    QByteArray _seen;
    bool _hasDisplay = false;
};

}  // namespace FirstStartTest

QTEST_GUILESS_MAIN(FirstStartTest::TestFirstStart)
#include "tst_first_start.moc"
