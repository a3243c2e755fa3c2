#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/child_process.h"
#include "support/test_paths.h"
#include "support/test_waits.h"
#include "support/xvfb_display.h"

namespace WindowFrameTest {

namespace {

// The program's start in a sanitized build on a busy machine; it only runs out when the
// program never comes up.
constexpr int startBudgetMs = 60'000;
// The screen of the report: a laptop whose height is the window's own preferred height or less.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 768;

// What a tool printed, once it ended; empty when it did not run.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    ChildProcess::endsWithTest(p);
    p.start(program, arguments);
    if (!p.waitForFinished(TestWaits::limitMs)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The window's client area as the X server has it, and the frame the window manager put
// around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
struct Placed {
    QRect client;
    QMargins frame;
    bool framed = false;
};

Placed placedWindow(const QString& display, const QString& name) {
    Placed placed;
    const QString info = run(QStringLiteral("xwininfo"),
                             {QStringLiteral("-display"), display, QStringLiteral("-name"), name});
    const auto number = [&info](const char* label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    placed.client = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                          number("Width"), number("Height"));
    const QString id =
        QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)")).match(info).captured(1);
    if (id.isEmpty()) return placed;
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-id"),
                                      id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!m.hasMatch()) return placed;
    placed.frame = QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                            m.captured(4).toInt());
    placed.framed = !placed.frame.isNull();
    return placed;
}

}  // namespace

// The window under a real window manager: the frame it draws (the title bar above all) must
// stand inside the screen, or the window cannot be grabbed and moved.
class TestWindowFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(TestPaths::binDir() + "/quellix"), "the program is not built");
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        QVERIFY2(!openbox.isEmpty(), "openbox is missing (scripts/install-deps.sh installs it)");
        QVERIFY2(_x.start(screenWidth, screenHeight), "Xvfb did not start");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), _x.display());
        _wmHome.setAutoRemove(true);
        env.insert(QStringLiteral("HOME"), _wmHome.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        _wm.setProcessEnvironment(env);
        ChildProcess::endsWithTest(_wm, SIGTERM);
        _wm.start(openbox, {QStringLiteral("--sm-disable")});
        QVERIFY(_wm.waitForStarted(TestWaits::limitMs));
        // The manager is up once it has named itself on the root window.
        QTRY_VERIFY(run(QStringLiteral("xprop"),
                        {QStringLiteral("-display"), _x.display(), QStringLiteral("-root"),
                         QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QStringLiteral("window id")));
    }
    void cleanupTestCase() {
        if (_wm.state() != QProcess::NotRunning) {
            _wm.terminate();
            if (!_wm.waitForFinished(TestWaits::limitMs)) _wm.kill();
        }
    }

    void theFrameStandsInsideTheScreen() {
        QTemporaryDir home, tmp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* k : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                              "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(k));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), _x.display());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        ChildProcess::endsWithTest(program);
        program.start(TestPaths::binDir() + QStringLiteral("/quellix"), {});
        QVERIFY(program.waitForStarted(TestWaits::limitMs));
        QVERIFY(_x.waitForWindow(QStringLiteral("Quellix"), startBudgetMs));
        // Placed again once the frame is there; the manager reports it as it draws it.
        const QRect screen(0, 0, screenWidth, screenHeight);
        Placed placed;
        QTRY_VERIFY_WITH_TIMEOUT(
            (placed = placedWindow(_x.display(), QStringLiteral("Quellix"))).framed &&
                screen.contains(placed.client.marginsAdded(placed.frame)),
            startBudgetMs);
        const QRect frame = placed.client.marginsAdded(placed.frame);
        QVERIFY2(frame.top() >= 0, qPrintable(QStringLiteral("frame top %1").arg(frame.top())));
        QVERIFY(frame.bottom() < screenHeight);
        QVERIFY(frame.left() >= 0 && frame.right() < screenWidth);
        // The title bar has room: the client starts below it.
        QVERIFY(placed.client.top() >= placed.frame.top());
        QVERIFY(program.state() == QProcess::Running);
        program.terminate();
        if (!program.waitForFinished(TestWaits::limitMs)) program.kill();
    }

private:
    XvfbDisplay _x;
    QProcess _wm;
    QTemporaryDir _wmHome;
};

}  // namespace WindowFrameTest

QTEST_GUILESS_MAIN(WindowFrameTest::TestWindowFrame)
#include "tst_window_frame.moc"
