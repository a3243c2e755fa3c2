#include "support/xvfb_display.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "support/child_process.h"
#include "support/test_waits.h"

XvfbDisplay::XvfbDisplay() = default;

XvfbDisplay::~XvfbDisplay() {
    if (_server.state() != QProcess::NotRunning) {
        _server.terminate();
        if (!_server.waitForFinished(TestWaits::limitMs)) _server.kill();
        _server.waitForFinished(TestWaits::limitMs);
    }
}

bool XvfbDisplay::start(int width, int height) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    // -displayfd lets the server pick a free display and tell us its number. -noreset: by default
    // the server starts over each time its last client leaves (every window lookup is a client),
    // and a program connecting while it starts over on a loaded machine is turned away with
    // "could not connect to display".
    // Asked to end with the test, however it ends, the server removes its display's lock file.
    ChildProcess::endsWithTest(_server, SIGTERM);
    _server.start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!_server.waitForStarted(TestWaits::limitMs)) return false;
    QByteArray out;
    const QDeadlineTimer deadline(TestWaits::limitMs);
    while (!out.contains('\n') && !deadline.hasExpired()) {
        _server.waitForReadyRead(200);
        out += _server.readAllStandardOutput();
        if (_server.state() == QProcess::NotRunning) return false;
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) return false;
    _display = QStringLiteral(":%1").arg(number);
    return true;
}

QStringList XvfbDisplay::windowNames() const {
    QProcess p;
    ChildProcess::endsWithTest(p);
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), _display,
                                         QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!p.waitForFinished(TestWaits::limitMs)) return {};
    QStringList names;
    static const QRegularExpression re(QStringLiteral("0x[0-9a-f]+ \"([^\"]*)\""));
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) names << it.next().captured(1);
    return names;
}

bool XvfbDisplay::waitForWindow(const QString& name, int timeoutMs) const {
    // The events go on meanwhile, so a caller's own processes (their output, their end) are read
    // while it waits here; each look starts a program, so the looks stay a tenth of a second apart.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (windowNames().contains(name)) return true;
        if (deadline.hasExpired()) return false;
        QTest::qWait(100);
    }
}

bool XvfbDisplay::screenshot(const QString& pngPath) const {
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (import.isEmpty()) return false;
    QProcess p;
    ChildProcess::endsWithTest(p);
    p.start(import, {QStringLiteral("-display"), _display, QStringLiteral("-window"),
                     QStringLiteral("root"), pngPath});
    return p.waitForFinished(TestWaits::limitMs) && p.exitCode() == 0;
}

QString XvfbDisplay::serverState() {
    _serverOutput += QString::fromUtf8(_server.readAllStandardError());
    const QString state = _server.state() == QProcess::Running
                              ? QStringLiteral("running")
                              : QStringLiteral("ended (exit %1)").arg(_server.exitCode());
    return QStringLiteral("server on %1 %2; it printed:\n%3")
        .arg(_display, state, _serverOutput.right(2000));
}
