#include "support/xvfb_display.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

XvfbDisplay::XvfbDisplay() = default;

XvfbDisplay::~XvfbDisplay() {
    if (_server.state() != QProcess::NotRunning) {
        _server.terminate();
        if (!_server.waitForFinished(3000)) _server.kill();
        _server.waitForFinished(1000);
    }
}

bool XvfbDisplay::start(int width, int height) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    // -displayfd lets the server pick a free display and tell us its number.
    _server.start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!_server.waitForStarted(5000)) return false;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < 10000) {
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
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), _display,
                                         QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!p.waitForFinished(5000)) return {};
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
    p.start(import, {QStringLiteral("-display"), _display, QStringLiteral("-window"),
                     QStringLiteral("root"), pngPath});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}
