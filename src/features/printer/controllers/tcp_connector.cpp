#include "features/printer/controllers/tcp_connector.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <chrono>

#include <qcoro/qcorosignal.h>

QCoro::Task<std::unique_ptr<QTcpSocket>> SocketTcpConnector::connectTo(QString host, quint16 port,
                                                                       int timeoutMs) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    // Until the socket connects or falls back to unconnected: a printer that refuses, a host
    // that cannot be looked up or a network that cannot be reached fails at once, not when the
    // time runs out.
    const QDeadlineTimer deadline(timeoutMs);
    while (socket->state() != QAbstractSocket::ConnectedState &&
           socket->state() != QAbstractSocket::UnconnectedState) {
        const qint64 left = deadline.isForever() ? -1 : deadline.remainingTime();
        if (left == 0) break;
        const auto changed = co_await qCoro(socket.get(), &QAbstractSocket::stateChanged,
                                            std::chrono::milliseconds(left));
        if (!changed) break;
    }
    if (socket->state() == QAbstractSocket::ConnectedState) co_return socket;
    // A connect still pending when the time runs out leaves no error of its own.
    const bool timedOut = socket->error() == QAbstractSocket::SocketTimeoutError ||
                          socket->error() == QAbstractSocket::UnknownSocketError ||
                          socket->state() != QAbstractSocket::UnconnectedState;
    const QString reason = timedOut ? QStringLiteral("Connection timed out (%1 ms)").arg(timeoutMs)
                                    : socket->errorString();
    socket->abort();
    throw PrintConnectionError(reason.toStdString());
}
