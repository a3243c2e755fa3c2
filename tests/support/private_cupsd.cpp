/*
 * Runs a cupsd on a loopback port with all its files in a temporary folder, and drives it through
 * the CUPS command-line tools. start() comes first: it prepares the folders, picks the port,
 * writes both configuration files, launches the daemon and returns once a connection succeeds. The
 * queue methods and jobs() then go through runTool(), which points each tool at that port.
 * Failures leave their message in _error, and the destructor ends the daemon.
 */
#include "support/private_cupsd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpSocket>

#include <sys/stat.h>

#include "support/child_process.h"
#include "support/event_loop.h"
#include "support/test_waits.h"

namespace {

// The count is compared in UTF-8 bytes, not characters, so a short write counts as a failure even
// when the text is not plain ASCII.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

PrivateCupsd::PrivateCupsd() = default;

// Waits for the daemon to be gone before the members go: the folder it writes to and the held port
// are destroyed after this body. Without a started daemon there is nothing to end.
PrivateCupsd::~PrivateCupsd() {
    if (!_daemon) return;
    // Asked to end, the daemon stops its jobs and their backends first.
    _daemon->terminate();
    // A daemon that outlasts the limit is killed, then waited for again so that its process is
    // reaped.
    if (!_daemon->waitForFinished(TestWaits::limitMs)) {
        _daemon->kill();
        _daemon->waitForFinished(TestWaits::limitMs);
    }
}

QString PrivateCupsd::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(_port);
}

QString PrivateCupsd::errorLog() const {
    QFile log(_dir.filePath(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    // Only the last 4000 characters, where the cause of a failure is most likely to stand.
    return QString::fromUtf8(log.readAll()).right(4000);
}

bool PrivateCupsd::start() {
    // The comma expression stores the message and then yields false; the failures below use the
    // same form.
    if (!_dir.isValid()) return _error = QStringLiteral("no temporary folder"), false;
    const QString root = _dir.path();
    const QStringList folders{QStringLiteral("conf"),  QStringLiteral("spool"),
                              QStringLiteral("cache"), QStringLiteral("state"),
                              QStringLiteral("log"),   QStringLiteral("tmp")};
    // Run as root, cupsd hands jobs to its backends as the unprivileged "lp": the folders must be
    // open to it. Run as anyone else, it stays that user and the modes change nothing.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    for (const QString& folder : folders) {
        if (!QDir(root).mkpath(folder)) return _error = QStringLiteral("mkdir ") + folder, false;
        // The subfolders copy the mode just given to the root folder, so one setting decides who
        // may enter them all.
        QFile::setPermissions(root + QLatin1Char('/') + folder, QFile::permissions(root));
    }
    // The leading 1 is the sticky bit, which QFile's permissions cannot express: everyone may
    // create files here, but not remove those of others.
    if (::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777) != 0)
        return _error = QStringLiteral("chmod tmp"), false;
    // Held from every other program for as long as this daemon runs: the daemon opens it all
    // the same, and what answers there can only be this daemon.
    _heldPort = std::make_unique<HeldPort>();
    // The port must be known before the configuration is written, since the Listen line names it;
    // 0 means none could be held.
    _port = _heldPort->port();
    if (_port == 0) return _error = QStringLiteral("no free port"), false;

    const QString cupsdConf = QStringLiteral(
                                  "Listen 127.0.0.1:%1\n"
                                  "LogLevel info\n"
                                  "Browsing No\n"
                                  "DefaultAuthType None\n"
                                  "WebInterface No\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                  "    Allow all\n  </Limit>\n</Policy>\n")
                                  .arg(_port);
    // The single arg() fills every %1, so all paths the daemon writes to lie under the temporary
    // folder; the programs and data still come from the system's CUPS.
    const QString filesConf =
        QStringLiteral(
            "ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
            "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
            "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
            "Sandboxing Relaxed\n")
            .arg(root);
    const QString conf = root + QStringLiteral("/conf/cupsd.conf");
    const QString files = root + QStringLiteral("/conf/cups-files.conf");
    if (!writeFile(conf, cupsdConf) || !writeFile(files, filesConf))
        return _error = QStringLiteral("cannot write the configuration"), false;

    _daemon = std::make_unique<QProcess>();
    // Standard error is merged in, so the readAll() below also catches what the daemon prints
    // there before it ends.
    _daemon->setProcessChannelMode(QProcess::MergedChannels);
    // Should the test end without this object's destructor (a fatal message, the runner's time
    // limit), the daemon is still asked to end, and puts its jobs away.
    ChildProcess::endsWithTest(*_daemon, SIGTERM);
    // With -f cupsd stays in the foreground. Otherwise it would fork away, and the process watched
    // and ended here would not be the daemon.
    _daemon->start(QStringLiteral("/usr/sbin/cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files});
    if (!_daemon->waitForStarted(TestWaits::limitMs))
        return _error = QStringLiteral("cupsd did not start: ") + _daemon->errorString(), false;

    // The daemon gives no sign when it listens: its port is tried every few milliseconds.
    QDeadlineTimer deadline(TestWaits::limitMs);
    while (!deadline.hasExpired()) {
        // A daemon that has ended, for example over a bad configuration, is reported at once
        // instead of after the whole wait.
        if (_daemon->state() != QProcess::Running) {
            _error = QStringLiteral("cupsd ended: ") + QString::fromUtf8(_daemon->readAll()) +
                     errorLog();
            return false;
        }
        // Each try uses a fresh socket. It is closed when the round ends, so a successful probe
        // leaves no connection behind.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, _port);
        if (probe.waitForConnected(1000)) return true;
        EventLoop::waitForMoreEvents(50);
    }
    _error = QStringLiteral("cupsd never answered on ") + server() + QLatin1Char('\n') + errorLog();
    return false;
}

// Succeeds only when the tool ended by itself with code 0 within the limit. On failure its output
// goes to _error and *output is left untouched.
bool PrivateCupsd::runTool(const QString& program, const QStringList& arguments, QString* output) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The CUPS tools read this variable to find their server; without it they would act on the
    // machine's own spooler.
    env.insert(QStringLiteral("CUPS_SERVER"), server());
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    ChildProcess::endsWithTest(tool);
    tool.start(program, arguments);
    if (!tool.waitForFinished(TestWaits::limitMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        _error = program + QStringLiteral(" failed: ") + QString::fromUtf8(tool.readAll());
        return false;
    }
    if (output) *output = QString::fromUtf8(tool.readAll());
    return true;
}

bool PrivateCupsd::addRawSocketQueue(const QString& name, quint16 port) {
    return addRawQueue(name, QStringLiteral("socket://127.0.0.1:%1").arg(port));
}

bool PrivateCupsd::addRawQueue(const QString& name, const QString& deviceUri) {
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p it would ask for encryption.
    return runTool(
        QStringLiteral("/usr/sbin/lpadmin"),
        {QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri, QStringLiteral("-E")});
}

bool PrivateCupsd::stopQueue(const QString& name) {
    return runTool(QStringLiteral("/usr/sbin/cupsdisable"), {name});
}

// The counterpart of stopQueue(): new jobs are refused, but those already queued may still print.
bool PrivateCupsd::rejectJobs(const QString& name) {
    return runTool(QStringLiteral("/usr/sbin/cupsreject"), {name});
}

// An empty list means either no jobs or a failed lpstat; in the second case errorText() holds the
// message. lpstat wants -W before the -o it applies to.
QStringList PrivateCupsd::jobs(const QString& name, bool completed) {
    QString output;
    QStringList arguments{QStringLiteral("-o"), name};
    if (completed)
        arguments =
            QStringList{QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), name};
    if (!runTool(QStringLiteral("/usr/bin/lpstat"), arguments, &output)) return {};
    QStringList ids;
    // The id is the first word of a line: "q-1 ana 1024 ..." gives "q-1".
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids.append(line.section(QLatin1Char(' '), 0, 0));
    return ids;
}
