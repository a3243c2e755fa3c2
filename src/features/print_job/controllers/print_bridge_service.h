#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include <QTcpSocket>

#include "common/controller.h"
#include "features/print_job/domain/models/bridge_config.h"
#include "features/print_job/helpers/bridge_trace.h"

class BridgeConfigRepository;
class PrintTargetWriter;
class QTcpServer;
class QTimer;

// The bridge's limits and seams, named so a test can run them in milliseconds.
struct PrintBridgeOptions final {
    // A connection's job ends this long after its last bytes.
    int idleMs = 800;
    // The longest a connection is kept, from its accept.
    int connectionCapMs = 10'000;
    int watchdogMs = 30'000;
    // A larger job is dropped whole: no receipt is that big, and the memory of the PC is not
    // anybody's to fill.
    qint64 maxJobBytes = 4LL * 1024 * 1024;
    // Past it the port takes no more connections until one ends; the others wait their turn.
    int maxConnectionsPerPort = 32;
    // Senders waiting their turn are held, each with a small read buffer (the system's own holds
    // the rest of its job and slows the sender): the PCs of a restaurant and a kitchen's rush of
    // tickets. Past it a sender is turned away at once, not left to time out.
    int maxWaitingPerPort = 1024;
    qint64 waitingReadBufferBytes = 16 * 1024;
    // The system's queue of connections not yet taken, for a burst faster than they are taken.
    int listenBacklog = 1024;
    // Where each trace line goes; standard output when unset.
    std::function<void(const QString&)> writeLine;
    // The peer of a connection; the socket's own when unset.
    std::function<QHostAddress(const QTcpSocket&)> peerAddress;
    // The PC's addresses; the system's when unset; none when they cannot be listed.
    std::function<std::optional<QList<QHostAddress>>()> interfaceAddresses;
};

// The print bridge: other machines of the local network print on this PC's printers by opening a
// TCP connection to one of its ports and sending raw printer bytes. One connection is one job,
// written unchanged to every printer of the port. Keeps the listeners' configurations, one
// listening socket per port with its watchdog, and each port's job count and last error.
class PrintBridgeService final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintBridgeService)

public:
    PrintBridgeService(BridgeConfigRepository& repository, PrintTargetWriter& writer,
                       PrintBridgeOptions options = {}, QObject* parent = nullptr);
    ~PrintBridgeService() override;

    // The one registered in the container.
    static PrintBridgeService& instance();

    QCoro::Task<> autoStart();
    QCoro::Task<> loadConfig();
    void refreshLocalIps();
    QCoro::Task<> saveConfig(BridgeConfig config);
    QCoro::Task<> toggleConfig(QString id);
    QCoro::Task<> deleteConfig(QString id);

    QList<BridgeConfig> configs() const { return _configs; }
    const QStringList& localIps() const { return _localIps; }
    bool isPortRunning(int port) const;
    int jobCount(int port) const;
    std::optional<QDateTime> lastJobAt(int port) const;
    std::optional<QString> lastError(int port) const;
    // Connections being received on the port now.
    int openConnections(int port) const { return _openConnections.value(port); }

private:
    struct PortStats {
        int jobs = 0;
        std::optional<QDateTime> lastJobAt;
        std::optional<QString> lastError;
    };
    struct Connection;

    void persist();
    QStringList printersForPort(int port) const;
    bool enabledElsewhere(int port, const QString& exceptId) const;
    bool startPort(int port);
    void stopPort(int port);
    void startWatchdog(int port);
    void onWatchdog(int port);

    void takePending(int port);
    // Gives the places freed to the senders waiting longest.
    void takeWaiting(int port);
    void handleClient(QTcpSocket* socket, int port);
    void onData(const std::shared_ptr<Connection>& connection);
    void endJob(const std::shared_ptr<Connection>& connection, bool destroy);
    // Aborts the socket without a word to the job; used when the service goes away.
    void dropConnection(Connection& connection);
    QCoro::Task<> forward(int port, QByteArray bytes);

    void log(BridgeTraceLevel level, const QString& message) const;
    void logInfo(const QString& message) const { log(BridgeTraceLevel::info, message); }
    void logOk(const QString& message) const { log(BridgeTraceLevel::ok, message); }
    void logWarn(const QString& message) const { log(BridgeTraceLevel::warn, message); }
    void logError(const QString& message) const { log(BridgeTraceLevel::error, message); }
    void logData(const QString& message) const { log(BridgeTraceLevel::data, message); }

    BridgeConfigRepository& _repository;
    PrintTargetWriter& _writer;
    PrintBridgeOptions _options;

    QList<BridgeConfig> _configs;
    QHash<int, QTcpServer*> _listeners;
    QHash<int, QTimer*> _watchdogs;
    QHash<int, PortStats> _stats;
    QHash<int, int> _openConnections;
    // Accepted connections waiting for a place, oldest first.
    QHash<int, QList<QPointer<QTcpSocket>>> _waiting;
    QHash<Connection*, std::shared_ptr<Connection>> _connections;
    QStringList _localIps;
};
