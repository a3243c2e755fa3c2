/*
 * Checks where Qt's messages and the program's own console lines end up, for a developer's console
 * and for a quiet one. theRoutes() asks the routing decision alone, while
 * aQuietConsoleStaysEmpty() installs the quiet handler and sends real lines with stdout and stderr
 * led into files. That second test changes state of the whole process (both streams, the message
 * handler, TMPDIR), so the order of swapping and putting back matters.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

#include "features/caixa/helpers/caixa_trace.h"
#include "features/printer/helpers/windows_print_helper_io.h"
#include "util/app_logger.h"
#include "util/console_messages.h"

namespace ConsoleMessagesTest {

namespace {

// The process's console, sent to files for the length of a case and put back after it.
class CapturedConsole final {
public:
    explicit CapturedConsole(const QString& folder)
        : _outPath(folder + QStringLiteral("/stdout.txt")),
          _errPath(folder + QStringLiteral("/stderr.txt")) {
        // Text still buffered belongs to the real console and has to leave before the streams
        // change their target.
        std::fflush(stdout);
        std::fflush(stderr);
        // freopen() closes the file behind a stream, so duplicates of both descriptors keep the
        // real console reachable for restore().
        _savedOut = ::dup(STDOUT_FILENO);
        _savedErr = ::dup(STDERR_FILENO);
        _ok = std::freopen(_outPath.toLocal8Bit().constData(), "w", stdout) &&
              std::freopen(_errPath.toLocal8Bit().constData(), "w", stderr);
    }
    ~CapturedConsole() { restore(); }
    // A copy would hold the same saved descriptors and close them a second time.
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    bool ok() const { return _ok; }
    // Called by the test and again by the destructor; the second call finds _savedOut at -1 and
    // does nothing.
    void restore() {
        if (_savedOut < 0) return;
        // The buffers must be emptied into the capture files before the descriptors switch back,
        // or the text would appear on the real console and be missing from out() and err().
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(_savedOut, STDOUT_FILENO);
        ::dup2(_savedErr, STDERR_FILENO);
        ::close(_savedOut);
        ::close(_savedErr);
        _savedOut = _savedErr = -1;
    }
    QByteArray out() const { return read(_outPath); }
    QByteArray err() const { return read(_errPath); }

private:
    // A file that cannot be opened reads as empty, just like a silent console, so ok() has to be
    // checked before an empty result means anything.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString _outPath;
    QString _errPath;
    int _savedOut = -1;
    int _savedErr = -1;
    bool _ok = false;
};

}  // namespace

// A release build says nothing on the console: the toolkit's warnings reach the application
// log, developer lines go nowhere, and the printing trace still fills its file.
class TestConsoleMessages final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRoutes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<int>("route");
        using R = ConsoleMessages::Route;
        QTest::newRow("debug, developer") << int(QtDebugMsg) << false << int(R::console);
        QTest::newRow("warning, developer") << int(QtWarningMsg) << false << int(R::console);
        QTest::newRow("debug, release") << int(QtDebugMsg) << true << int(R::dropped);
        QTest::newRow("info, release") << int(QtInfoMsg) << true << int(R::dropped);
        QTest::newRow("warning, release") << int(QtWarningMsg) << true << int(R::applicationLog);
        QTest::newRow("critical, release") << int(QtCriticalMsg) << true << int(R::applicationLog);
        // Qt aborts the program after a fatal message, and this is the one type in the table that
        // reaches the console even when quiet.
        QTest::newRow("fatal, release") << int(QtFatalMsg) << true << int(R::console);
    }
    void theRoutes() {
        QFETCH(int, type);
        QFETCH(bool, quiet);
        QFETCH(int, route);
        QCOMPARE(int(ConsoleMessages::routeFor(QtMsgType(type), quiet)), route);
    }

    void aQuietConsoleStaysEmpty() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // On Unix, Qt's temporary path follows TMPDIR, so temporary files placed by it from here
        // on land in a folder that is removed with `dir`.
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        // Installing a handler returns the one it replaces, so the current handler is read by
        // swapping in the default and putting the old one back at once.
        const QtMessageHandler before = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(before);
        const qsizetype logged = AppLogger::instance().memoryLogs().size();
        QByteArray out;
        QByteArray err;
        {
            CapturedConsole console(dir.path());
            QVERIFY(console.ok());
            // From here until the old handler is back there is no QVERIFY or QCOMPARE: a failing
            // one returns from the method and would leave the quiet handler installed.
            ConsoleMessages::install(true);
            debugPrintWin32(QStringLiteral("App iniciado"));
            caixaTrace(QStringLiteral("[PDV] _irParaPagamento: indo pra Pagamento"));
            ConsoleMessages::developerLine(QStringLiteral("linha do desenvolvedor"));
            qDebug("uma linha de depuração");
            qInfo("uma informação");
            qWarning("QWidget(caixaPagamentoHeader) does not have a property named x");
            console.restore();
            qInstallMessageHandler(before);
            ConsoleMessages::install(false);
            out = console.out();
            err = console.err();
        }
        QCOMPARE(out, QByteArray());
        QCOMPARE(err, QByteArray());
        const QList<LogEntry> logs = AppLogger::instance().memoryLogs();
        // Six lines were sent and just the qWarning() may add an entry. The count is relative
        // because the log may already hold entries.
        QCOMPARE(logs.size(), logged + 1);
        QCOMPARE(logs.last().level, LogLevel::warning);
        QCOMPARE(logs.last().message,
                 QStringLiteral("QWidget(caixaPagamentoHeader) does not have a property named x"));
        // The printing trace is the file's, whatever the console does.
        QFile trace(printTraceFilePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        QVERIFY(trace.readAll().contains("[WIN32 PRINT] App iniciado\n"));
        qunsetenv("TMPDIR");
    }
};

}  // namespace ConsoleMessagesTest

QTEST_GUILESS_MAIN(ConsoleMessagesTest::TestConsoleMessages)
#include "tst_console_messages.moc"
