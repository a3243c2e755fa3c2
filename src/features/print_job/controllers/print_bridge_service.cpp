// The bridge's configurations, its listening sockets and their watchdogs.

#include "features/print_job/controllers/print_bridge_service.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTimer>

#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "helper/get_di.h"

namespace {

// Keeps the listening ports in step with the bridge configurations. Changes go into _configs
// first, are stored, and then open or close ports through startPort and stopPort, which read that
// list back through printersForPort and enabledElsewhere. Several configurations may share a port:
// they share one listener, and their printers are merged. Each opened port gets a watchdog timer
// that replaces its listener if it stops listening. _stats is kept apart from the listeners, so a
// port's job count survives a stop or a restart.
QString bridgePortText(int port) {
    return QString::number(port);
}

}  // namespace

PrintBridgeService::PrintBridgeService(BridgeConfigRepository& repository,
                                       PrintTargetWriter& writer, PrintBridgeOptions options,
                                       QObject* parent)
    : Controller(parent), _repository(repository), _writer(writer), _options(std::move(options)) {}

PrintBridgeService::~PrintBridgeService() {
    // Nothing of a connection may call back into a service that is going away.
    for (QTcpServer* server : std::as_const(_listeners)) server->disconnect(this);
    // The keys are copied because dropConnection removes entries from the hash. Jobs still being
    // received are discarded, not printed.
    const QList<Connection*> open = _connections.keys();
    for (Connection* connection : open) dropConnection(*connection);
}

PrintBridgeService& PrintBridgeService::instance() {
    return Get::find<PrintBridgeService>();
}

void PrintBridgeService::log(BridgeTraceLevel level, const QString& message) const {
    const QString line = bridgeTraceLine(level, message, QTime::currentTime());
    if (_options.writeLine)
        _options.writeLine(line);
    else
        writeBridgeTraceToStdout(line);
}

QCoro::Task<> PrintBridgeService::autoStart() {
    co_await loadConfig();
    // Gathered without repeats, since configurations sharing a port need a single start; startPort
    // collects the printers of all of them itself.
    QList<int> ports;
    for (const BridgeConfig& config : _configs) {
        if (config.enabled && !config.printerNames.isEmpty() && !ports.contains(config.port))
            ports.append(config.port);
    }
    for (int port : ports) startPort(port);
}

QCoro::Task<> PrintBridgeService::loadConfig() {
    // When the repository returns nothing, the list already in memory stays.
    if (std::optional<QList<BridgeConfig>> stored = _repository.storedConfigs())
        _configs = std::move(*stored);
    refreshLocalIps();
    notify();
    // Nothing is awaited here; this statement is what makes the function a coroutine.
    co_return;
}

void PrintBridgeService::refreshLocalIps() {
    std::optional<QList<QHostAddress>> addresses =
        _options.interfaceAddresses ? _options.interfaceAddresses()
                                    : std::optional(QNetworkInterface::allAddresses());
    _localIps.clear();
    // Addresses that cannot be listed leave the list empty rather than showing old ones.
    if (!addresses) return;
    for (const QHostAddress& address : *addresses) {
        // The listeners bind to IPv4 only, so an IPv6 address would be no use to a sender, and
        // loopback cannot be reached from another machine.
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
        const QString text = address.toString();
        // Link-local addresses are ones the system gives itself when the network assigned none.
        if (text.startsWith(QLatin1String("169.254."))) continue;
        _localIps.append(text);
    }
}

void PrintBridgeService::persist() {
    _repository.storeConfigs(_configs);
}

// Replaces the configuration with the same id or appends a new one. The list is updated before any
// port is touched, because startPort reads the printers from it.
QCoro::Task<> PrintBridgeService::saveConfig(BridgeConfig config) {
    std::optional<int> formerPort;
    bool replaced = false;
    for (BridgeConfig& existing : _configs) {
        if (existing.id != config.id) continue;
        formerPort = existing.port;
        existing = config;
        replaced = true;
        break;
    }
    if (!replaced) _configs.append(config);
    persist();
    if (config.enabled && !config.printerNames.isEmpty())
        startPort(config.port);
    else if (!enabledElsewhere(config.port, config.id))
        stopPort(config.port);
    // A port moved elsewhere listens no more once nothing enabled uses it.
    if (formerPort && *formerPort != config.port && !enabledElsewhere(*formerPort, QString()))
        stopPort(*formerPort);
    notify();
    co_return;
}

QCoro::Task<> PrintBridgeService::toggleConfig(QString id) {
    for (const BridgeConfig& config : _configs) {
        if (config.id == id) {
            co_await saveConfig(config.copyWith(!config.enabled));
            // Leaves the loop for good, since saveConfig writes to the list being walked.
            co_return;
        }
    }
}

QCoro::Task<> PrintBridgeService::deleteConfig(QString id) {
    // Copied out before the removal, which destroys the configuration it comes from. An unknown id
    // ends the call with nothing stored or notified.
    std::optional<int> removedPort;
    for (const BridgeConfig& config : _configs) {
        if (config.id == id) {
            removedPort = config.port;
            break;
        }
    }
    if (!removedPort) co_return;
    _configs.removeIf([&id](const BridgeConfig& config) { return config.id == id; });
    persist();
    if (!enabledElsewhere(*removedPort, id)) stopPort(*removedPort);
    notify();
}

bool PrintBridgeService::enabledElsewhere(int port, const QString& exceptId) const {
    for (const BridgeConfig& config : _configs) {
        if (config.id != exceptId && config.enabled && config.port == port) return true;
    }
    return false;
}

// A printer named in two configurations of the same port appears once, so a job is not printed
// twice on it.
QStringList PrintBridgeService::printersForPort(int port) const {
    QStringList names;
    for (const BridgeConfig& config : _configs) {
        if (!config.enabled || config.port != port) continue;
        for (const QString& name : config.printerNames)
            if (!names.contains(name)) names.append(name);
    }
    return names;
}

bool PrintBridgeService::isPortRunning(int port) const {
    const QTcpServer* server = _listeners.value(port);
    return server && server->isListening();
}

int PrintBridgeService::jobCount(int port) const {
    // value() returns a default PortStats for a port never seen, giving 0 without adding an entry.
    return _stats.value(port).jobs;
}

std::optional<QDateTime> PrintBridgeService::lastJobAt(int port) const {
    return _stats.value(port).lastJobAt;
}

std::optional<QString> PrintBridgeService::lastError(int port) const {
    return _stats.value(port).lastError;
}

// Returns true when the port has a listener afterwards, whether opened now or before.
bool PrintBridgeService::startPort(int port) {
    const QStringList printers = printersForPort(port);
    if (printers.isEmpty()) {
        logWarn(QStringLiteral("Porta ") + bridgePortText(port) +
                QStringLiteral(": sem impressoras habilitadas, ignorando."));
        return false;
    }
    // Only presence in the hash is tested, so onWatchdog must remove a dead listener before
    // calling here.
    if (_listeners.contains(port)) {
        logInfo(QStringLiteral("Porta ") + bridgePortText(port) +
                QStringLiteral(" já ativa — configs atualizados sem reiniciar."));
        return true;
    }
    const QString joined = printers.join(QStringLiteral(", "));
    logInfo(QStringLiteral("Iniciando bridge porta ") + bridgePortText(port) +
            QStringLiteral(" → ") + joined);
    auto* server = new QTcpServer(this);
    server->setListenBacklogSize(_options.listenBacklog);
    // The range is tested before the cast to 16 bits, which would wrap: 70000 would open port
    // 4464. Port 0 is refused because the system would pick a port of its own.
    if (port < 1 || port > 65535 || !server->listen(QHostAddress::AnyIPv4, quint16(port))) {
        const QString error =
            port < 1 || port > 65535 ? QStringLiteral("porta inválida") : server->errorString();
        // The error text was copied first, since it comes from this object. No signal is connected
        // yet, so it can be deleted directly.
        delete server;
        _stats[port].lastError = QStringLiteral("Falha ao abrir porta ") + bridgePortText(port) +
                                 QStringLiteral(": ") + error;
        logError(*_stats[port].lastError);
        return false;
    }
    _listeners.insert(port, server);
    _stats[port].lastError.reset();
    // Connected after listen() without missing a sender: arrivals are announced from the event
    // loop, which runs later.
    connect(server, &QTcpServer::newConnection, this, [this, port] { takePending(port); });
    connect(server, &QTcpServer::acceptError, this, [this, port, server] {
        _stats[port].lastError = server->errorString();
        logError(QStringLiteral("Porta ") + bridgePortText(port) + QStringLiteral(": ") +
                 server->errorString());
        notify();
    });
    logOk(QStringLiteral("Bridge ativo — 0.0.0.0:") + bridgePortText(port) + QStringLiteral(" → ") +
          joined);
    logInfo(QStringLiteral("IPs disponíveis: ") + _localIps.join(QStringLiteral(", ")));
    startWatchdog(port);
    return true;
}

void PrintBridgeService::stopPort(int port) {
    // take() returns null for a port with no entry, so stopping a port that is not running only
    // logs.
    if (QTimer* watchdog = _watchdogs.take(port)) {
        watchdog->stop();
        watchdog->deleteLater();
    }
    if (QTcpServer* server = _listeners.take(port)) {
        server->close();
        server->deleteLater();
    }
    logWarn(QStringLiteral("Bridge porta ") + bridgePortText(port) + QStringLiteral(" parado."));
}

void PrintBridgeService::startWatchdog(int port) {
    if (QTimer* former = _watchdogs.take(port)) {
        former->stop();
        // Deferred because a restart reaches this point from the former timer's own timeout,
        // through onWatchdog and startPort; deleting it there would destroy an object still
        // emitting its signal.
        former->deleteLater();
    }
    auto* watchdog = new QTimer(this);
    watchdog->setInterval(_options.watchdogMs);
    connect(watchdog, &QTimer::timeout, this, [this, port] { onWatchdog(port); });
    watchdog->start();
    _watchdogs.insert(port, watchdog);
}

void PrintBridgeService::onWatchdog(int port) {
    QTcpServer* server = _listeners.value(port);
    if (!server) return;
    // A closed or broken socket has no local address any more.
    if (server->isListening() && server->serverPort() != 0) return;
    logWarn(QStringLiteral("Watchdog: porta ") + bridgePortText(port) +
            QStringLiteral(" morreu — reiniciando..."));
    // Without this, startPort would find the port in the hash and return early, leaving the dead
    // listener in use.
    _listeners.remove(port);
    // Closed at once, since the deferred deletion comes too late to release the port for the new
    // listener.
    server->close();
    server->deleteLater();
    if (!startPort(port)) {
        logError(QStringLiteral("Watchdog: falha ao reiniciar porta ") + bridgePortText(port) +
                 QStringLiteral("!"));
    }
    notify();
}
