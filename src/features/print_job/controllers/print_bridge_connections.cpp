// The bridge's connections: one job each, collected until the sender goes quiet, closes, fails or
// runs out of time, then written to every printer of its port.

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/helpers/local_network_peer.h"
#include "features/printer/helpers/print_target_writer.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

// Carries each accepted TCP connection from the listener's queue to the printers. takePending
// screens the peer, then starts receiving at once, parks the socket in _waiting or resets it.
// handleClient ties the socket's signals and timers to a Connection, and onData gathers the bytes.
// The ways a job finishes meet in endJob, which the ended flag lets through once; it hands the
// buffer to forward and the freed place to takeWaiting. _connections is the lasting owner of a
// Connection while the signal handlers hold weak pointers, so removing its entry there releases
// the state.
struct PrintBridgeService::Connection {
    // Turns null by itself once the socket is deleted, so users test it before touching the
    // socket.
    QPointer<QTcpSocket> socket;
    int port = 0;
    QString peer;
    QByteArray buffer;
    // Made with the first bytes: a connection that never sends only meets the cap.
    QTimer* idle = nullptr;
    QTimer* cap = nullptr;
    bool ended = false;
    // Tells endJob to discard what was already buffered: the first part of an oversized job must
    // not reach a printer.
    bool tooLarge = false;
};

namespace {

QString bridgeQuoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Three significant digits without trailing zeros: 4,194,304 bytes give "4 MiB" and 2,621,440 give
// "2.5 MiB". From 1000 MiB up the number would switch to exponent form.
QString bridgeMegabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'g', 3) + QStringLiteral(" MiB");
}

}  // namespace

void PrintBridgeService::takePending(int port) {
    QTcpServer* server = _listeners.value(port);
    if (!server) return;
    // Every connection is taken off the system's queue as it comes: one left there past the cap
    // overflows the queue, and its sender is reset a minute later with its job unprinted.
    while (server->hasPendingConnections()) {
        QTcpSocket* socket = server->nextPendingConnection();
        // Its job outlives a stop of the port.
        socket->setParent(this);
        const QHostAddress address =
            _options.peerAddress ? _options.peerAddress(*socket) : socket->peerAddress();
        // Checked before the socket takes a place or a spot in the queue, so a peer from outside
        // the local network uses up neither.
        if (!isLocalNetworkPeer(address)) {
            logWarn(QStringLiteral("Porta ") + QString::number(port) +
                    QStringLiteral(": conexão de ") + address.toString() + QLatin1Char(':') +
                    QString::number(socket->peerPort()) +
                    QStringLiteral(" recusada — fora da rede local"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QList<QPointer<QTcpSocket>>& waiting = _waiting[port];
        // A free place is not enough: while others wait, a newcomer goes behind them, or it would
        // overtake older senders.
        if (_openConnections.value(port) < _options.maxConnectionsPerPort && waiting.isEmpty()) {
            handleClient(socket, port);
        } else if (waiting.size() < _options.maxWaitingPerPort) {
            socket->setReadBufferSize(_options.waitingReadBufferBytes);
            waiting.append(socket);
        } else {
            // Reset now: the sender knows at once that this job was not taken.
            logWarn(QStringLiteral("Porta ") + QString::number(port) +
                    QStringLiteral(": conexão de ") + address.toString() + QLatin1Char(':') +
                    QString::number(socket->peerPort()) + QStringLiteral(" recusada — fila cheia"));
            socket->abort();
            socket->deleteLater();
        }
    }
}

void PrintBridgeService::takeWaiting(int port) {
    QList<QPointer<QTcpSocket>>& waiting = _waiting[port];
    while (!waiting.isEmpty() && _openConnections.value(port) < _options.maxConnectionsPerPort) {
        // Taken off the list before handleClient runs: a sender that has already closed ends its
        // job inside that call, and endJob calls this method again for the same port.
        const QPointer<QTcpSocket> socket = waiting.takeFirst();
        // The socket may have been deleted while it waited; its entry is skipped without using a
        // place.
        if (!socket) continue;
        // Zero lifts the small limit set while waiting, so the rest of the job can flow in.
        socket->setReadBufferSize(0);
        handleClient(socket, port);
    }
}

void PrintBridgeService::handleClient(QTcpSocket* socket, int port) {
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    connection->port = port;
    const QHostAddress address =
        _options.peerAddress ? _options.peerAddress(*socket) : socket->peerAddress();
    bool mapped = false;
    // An IPv4 peer seen through an IPv6-mapped address is logged in plain IPv4 form; a real IPv6
    // address leaves mapped false and is logged as it is.
    const quint32 v4 = address.toIPv4Address(&mapped);
    connection->peer = (mapped ? QHostAddress(v4) : address).toString() + QLatin1Char(':') +
                       QString::number(socket->peerPort());
    _connections.insert(connection.get(), connection);
    _openConnections[port] += 1;
    logInfo(QStringLiteral("Porta ") + QString::number(port) +
            QStringLiteral(" — nova conexão de ") + connection->peer);

    // The handlers must not own the Connection: a shared pointer captured here would keep its
    // buffer alive for as long as the socket's signals stay connected.
    const std::weak_ptr<Connection> weak = connection;
    // Being a child of the socket, the timer goes away with it. It starts when the connection gets
    // its place, so time spent in _waiting does not count, and new bytes do not restart it as they
    // do the idle timer.
    connection->cap = new QTimer(socket);
    connection->cap->setSingleShot(true);
    connect(connection->cap, &QTimer::timeout, this, [this, weak] {
        const std::shared_ptr<Connection> c = weak.lock();
        if (!c || c->ended) return;
        logWarn(c->peer + QStringLiteral(" — timeout ") +
                QString::number(_options.connectionCapMs / 1000) +
                QStringLiteral("s, forçando encerramento"));
        endJob(c, true);
    });
    connection->cap->start(_options.connectionCapMs);

    connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
        if (const std::shared_ptr<Connection> c = weak.lock()) onData(c);
    });
    const auto closedByClient = [this, weak] {
        const std::shared_ptr<Connection> c = weak.lock();
        if (!c || c->ended) return;
        // Whatever came with the close belongs to the job.
        onData(c);
        // The last bytes can push the job over the size limit, in which case onData has already
        // ended it.
        if (c->ended) return;
        if (c->idle) c->idle->stop();
        logInfo(c->peer + QStringLiteral(" — fechado pelo cliente (") +
                QString::number(c->buffer.size()) + QStringLiteral(" bytes)"));
        endJob(c, false);
    };
    // One close can raise several of these signals. The first to arrive ends the job, and endJob
    // then disconnects the socket from the service, so the job is not forwarded twice.
    connect(socket, &QTcpSocket::readChannelFinished, this, closedByClient);
    connect(socket, &QTcpSocket::disconnected, this, closedByClient);
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, weak, closedByClient](QAbstractSocket::SocketError error) {
                const std::shared_ptr<Connection> c = weak.lock();
                if (!c || c->ended) return;
                // Qt reports an ordinary close by the sender as an error too; here it is the
                // normal end of a job, not a failure to log.
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    closedByClient();
                    return;
                }
                if (c->idle) c->idle->stop();
                logError(QStringLiteral("Erro de ") + c->peer + QStringLiteral(": ") +
                         c->socket->errorString());
                // A broken connection still prints what had arrived: endJob drops only an empty or
                // an oversized buffer.
                endJob(c, false);
            });
    // Bytes that came before the connection was taken from the queue, and a sender that closed
    // while it waited its turn.
    if (socket->bytesAvailable() > 0) onData(connection);
    // The close signals of a socket that shut while waiting were emitted before the handlers above
    // existed and will not come again, so the state is checked by hand.
    if (!connection->ended && socket->state() != QAbstractSocket::ConnectedState) closedByClient();
}

void PrintBridgeService::onData(const std::shared_ptr<Connection>& c) {
    if (c->ended || !c->socket) return;
    const QByteArray chunk = c->socket->readAll();
    if (chunk.isEmpty()) return;
    // Measured before appending, so the buffer never grows past the limit. With the default, a job
    // of exactly 4 MiB passes and one more byte ends it.
    if (c->buffer.size() + chunk.size() > _options.maxJobBytes) {
        c->tooLarge = true;
        logError(c->peer + QStringLiteral(" — job acima de ") +
                 bridgeMegabytes(_options.maxJobBytes) +
                 QStringLiteral(", conexão encerrada sem imprimir"));
        endJob(c, true);
        return;
    }
    c->buffer += chunk;
    logData(c->peer + QStringLiteral(" → +") + QString::number(chunk.size()) +
            QStringLiteral(" bytes (total: ") + QString::number(c->buffer.size()) +
            QLatin1Char(')'));
    if (!c->idle) {
        c->idle = new QTimer(c->socket);
        c->idle->setSingleShot(true);
        const std::weak_ptr<Connection> weak = c;
        connect(c->idle, &QTimer::timeout, this, [this, weak] {
            const std::shared_ptr<Connection> idle = weak.lock();
            if (!idle || idle->ended) return;
            logInfo(idle->peer + QStringLiteral(" — idle ") + QString::number(_options.idleMs) +
                    QStringLiteral("ms, encerrando..."));
            endJob(idle, true);
        });
    }
    // Starting a running timer begins its wait again. With 800 ms, bytes at 0 ms and at 500 ms end
    // the job at 1300 ms, not at 800 ms.
    c->idle->start(_options.idleMs);
}

// Leaves the open count alone and starts no waiting sender, unlike endJob. The removal comes last
// because it may free the Connection that the reference points to.
void PrintBridgeService::dropConnection(Connection& connection) {
    connection.ended = true;
    if (QTcpSocket* socket = connection.socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    _connections.remove(&connection);
}

void PrintBridgeService::endJob(const std::shared_ptr<Connection>& c, bool destroy) {
    if (c->ended) return;
    // Set before the socket is touched, so a handler reached from here on returns at once.
    c->ended = true;
    if (QTcpSocket* socket = c->socket) {
        // Bytes after the end are not the job's.
        socket->disconnect(this);
        if (destroy) socket->abort();
        socket->deleteLater();
    }
    _connections.remove(c.get());
    _openConnections[c->port] -= 1;
    if (!c->tooLarge) {
        if (c->buffer.isEmpty())
            logWarn(c->peer + QStringLiteral(" — nenhum byte recebido, job ignorado"));
        else
            runDetached(forward(c->port, c->buffer), QStringLiteral("job da bridge"));
    }
    // Comes after the count went down; otherwise takeWaiting would still see a full port and leave
    // the senders waiting.
    takeWaiting(c->port);
}

QCoro::Task<> PrintBridgeService::forward(int port, QByteArray bytes) {
    // Read when the job ends, not when the port opened, so a configuration saved meanwhile applies
    // to this job. The list then stays fixed while the writes are awaited.
    const QStringList printers = printersForPort(port);
    QStringList labels;
    for (const QString& printer : printers) labels.append(_writer.labelForPrintTarget(printer));
    logInfo(QStringLiteral("Encaminhando ") + QString::number(bytes.size()) +
            QStringLiteral(" bytes → ") + QString::number(printers.size()) +
            QStringLiteral(" impressora(s): ") + labels.join(QStringLiteral(", ")));
    bool anyPrinted = false;
    for (qsizetype i = 0; i < printers.size(); ++i) {
        const QString& label = labels.at(i);
        logInfo(QStringLiteral("Enviando para ") + bridgeQuoted(label) + QStringLiteral("..."));
        QCoro::Task<TargetWriteResult> writing = _writer.writeBytesToPrintTarget(
            printers.at(i), bytes, [this](const QString& remark) { logWarn(remark); });
        // Printers are written one after another, and a failure does not stop the next one.
        const TargetWriteResult result = co_await std::move(writing);
        if (result.success) {
            anyPrinted = true;
            logOk(QStringLiteral("Job impresso em ") + bridgeQuoted(label) +
                  QStringLiteral(" ✓ (via ") + result.route + QLatin1Char(')'));
        } else {
            logError(QStringLiteral("Falha ao imprimir em ") + bridgeQuoted(label) +
                     QStringLiteral(" (") + result.route + QStringLiteral("): ") +
                     result.error.value_or(QString()));
            _stats[port].lastError = QStringLiteral("Falha em ") + bridgeQuoted(label);
        }
    }
    // Counts jobs, not copies: with two printers of which one fails, jobs grows by one and
    // lastError names the failed one. If both fail, the count and the time stay as they were.
    if (anyPrinted) {
        _stats[port].jobs += 1;
        _stats[port].lastJobAt = Clock::now();
    }
    notify();
}
