#include "platform/in_app_browser_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <QWindow>

#include "platform/in_app_browser_channel.h"
#include "util/app_logger.h"

namespace {

const QString unavailableMessage = QStringLiteral("Navegador interno indisponível");
// How long a browser asked to close has to end before it is ended.
constexpr int closeGraceMs = 5000;

void logUnavailable(const QString& detail) {
    AppLogger::instance().log(LogCategory::system, unavailableMessage, detail, LogLevel::error);
}

// Where one window's process reports the addresses it starts to load, and those it refused;
// emptied when the window is closed, as its last messages may still be on the way.
using SharedSinks = std::shared_ptr<InAppBrowserHandlers>;

// The window that the browser's window should stay over, by its native id; none on platforms
// whose ids mean nothing to another process.
QString transientForId() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow* candidate : windows)
            if (candidate->isVisible()) window = candidate;
    }
    return window ? QString::number(window->winId()) : QString();
}

}  // namespace

// The processes of one factory, for its questions; a process lives on after its window object
// when asked to close, until it ends.
struct InAppBrowserProcessFactory::Processes {
    bool started = false;
    QList<QPointer<QProcess>> running;

    int count() {
        running.removeIf(
            [](const QPointer<QProcess>& p) { return !p || p->state() == QProcess::NotRunning; });
        return static_cast<int>(running.size());
    }
};

namespace {

// One browser process with its socket. It belongs to the application object, so that it is
// ended with the program, and removes itself once the process ended.
class BrowserSession final : public QObject {
public:
    BrowserSession(const QString& program, SharedSinks sink,
                   std::shared_ptr<InAppBrowserProcessFactory::Processes> processes)
        : QObject(QCoreApplication::instance()), _sink(std::move(sink)) {
        _server.setSocketOptions(QLocalServer::UserAccessOption);
        // Only the first connection is the browser's; the name is unguessable and the server
        // closes once it came.
        const QString name =
            QStringLiteral("quellix-browser-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!_server.listen(name)) {
            logUnavailable(_server.errorString());
            deleteLater();
            return;
        }
        connect(&_server, &QLocalServer::newConnection, this, &BrowserSession::takeConnection);
        connect(&_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                logUnavailable(_process.errorString());
                deleteLater();
            }
        });
        connect(&_process, &QProcess::finished, this, [this] { deleteLater(); });
        // The browser's own messages belong in this program's output, not in a pipe nobody reads.
        _process.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList arguments{QStringLiteral("--") + InAppBrowserChannel::serverOption,
                              _server.fullServerName()};
        if (const QString parent = transientForId(); !parent.isEmpty())
            arguments << QStringLiteral("--") + InAppBrowserChannel::transientForOption << parent;
        _process.start(program, arguments);
        processes->started = true;
        processes->running.append(&_process);
    }

    ~BrowserSession() override {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(1000);
        }
    }

    void send(const QByteArray& line) {
        if (_socket)
            _socket->write(line);
        else
            _pending += line;
    }

    // The window goes: the process is asked to end, and ended if it does not.
    void finish() {
        *_sink = InAppBrowserHandlers{};
        send(InAppBrowserChannel::line(InAppBrowserChannel::closeCommand));
        if (_socket) _socket->flush();
        if (_process.state() == QProcess::NotRunning) {
            deleteLater();
            return;
        }
        QTimer::singleShot(closeGraceMs, this, [this] { _process.kill(); });
    }

private:
    void takeConnection() {
        QLocalSocket* socket = _server.nextPendingConnection();
        if (!socket || _socket) return;
        _socket = socket;
        _server.close();
        connect(_socket, &QLocalSocket::readyRead, this, [this] {
            _input += _socket->readAll();
            for (const auto& message : InAppBrowserChannel::takeMessages(_input)) {
                // A copy runs: the handler may close the window, which empties the sink.
                std::function<void(const QString&)> handler;
                if (message.word == InAppBrowserChannel::loadStartEvent)
                    handler = _sink->loadStart;
                else if (message.word == InAppBrowserChannel::refusedEvent)
                    handler = _sink->refused;
                if (handler) handler(message.address);
            }
        });
        _socket->write(_pending);
        _pending.clear();
    }

    SharedSinks _sink;
    QLocalServer _server;
    QProcess _process;
    QPointer<QLocalSocket> _socket;
    QByteArray _pending;
    QByteArray _input;
};

class ProcessInAppBrowser final : public InAppBrowser {
public:
    ProcessInAppBrowser(QString program,
                        std::shared_ptr<InAppBrowserProcessFactory::Processes> processes)
        : _program(std::move(program)), _processes(std::move(processes)) {}
    ProcessInAppBrowser(const ProcessInAppBrowser&) = delete;
    ProcessInAppBrowser& operator=(const ProcessInAppBrowser&) = delete;
    ~ProcessInAppBrowser() override { close(); }

    void setOnLoadStart(std::function<void(const QString& address)> handler) override {
        _handlers.loadStart = std::move(handler);
        if (_sink) *_sink = _handlers;
    }
    void setOnRefused(std::function<void(const QString& address)> handler) override {
        _handlers.refused = std::move(handler);
        if (_sink) *_sink = _handlers;
    }

    void open(const QUrl& address) override {
        // Only a web page goes over to the browser, which is never started for anything else.
        if (!_handlers.admits(address)) return;
        if (!_session) {
            _sink = std::make_shared<InAppBrowserHandlers>(_handlers);
            _session = new BrowserSession(_program, _sink, _processes);
        }
        if (_session)
            _session->send(InAppBrowserChannel::line(InAppBrowserChannel::openCommand,
                                                     QString::fromUtf8(address.toEncoded())));
    }

    void close() override {
        if (_sink) *_sink = InAppBrowserHandlers{};
        _sink.reset();
        if (_session) _session->finish();
        _session = nullptr;
    }

private:
    QString _program;
    std::shared_ptr<InAppBrowserProcessFactory::Processes> _processes;
    InAppBrowserHandlers _handlers;
    SharedSinks _sink;
    QPointer<BrowserSession> _session;
};

}  // namespace

InAppBrowserProcessFactory::InAppBrowserProcessFactory(QString folder)
    : _folder(std::move(folder)), _processes(std::make_shared<Processes>()) {}

InAppBrowserProcessFactory::~InAppBrowserProcessFactory() = default;

std::unique_ptr<InAppBrowser> InAppBrowserProcessFactory::create() {
    const QString folder = _folder.isEmpty() ? QCoreApplication::applicationDirPath() : _folder;
    QString program = QDir(folder).filePath(QString::fromLatin1(programName));
#ifdef Q_OS_WIN
    program += QStringLiteral(".exe");
#endif
    if (!QFileInfo(program).isExecutable()) {
        logUnavailable(program);
        return nullptr;
    }
    return std::make_unique<ProcessInAppBrowser>(program, _processes);
}

bool InAppBrowserProcessFactory::hasStarted() const {
    return _processes->started;
}

int InAppBrowserProcessFactory::runningCount() const {
    return _processes->count();
}
