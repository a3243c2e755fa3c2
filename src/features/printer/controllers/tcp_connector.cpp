#include "features/printer/controllers/tcp_connector.h"

#include <QTcpSocket>

#include <qcoro/qcoroabstractsocket.h>

QCoro::Task<std::unique_ptr<QTcpSocket>> SocketTcpConnector::connectTo(QString host, quint16 port,
                                                                       int timeoutMs) {
    auto socket = std::make_unique<QTcpSocket>();
    const bool connected = co_await qCoro(*socket).connectToHost(
        host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol,
        std::chrono::milliseconds(timeoutMs));
    if (connected) co_return socket;
    // A connect still pending when the time runs out leaves no error of its own.
    const bool timedOut = socket->error() == QAbstractSocket::SocketTimeoutError ||
                          socket->error() == QAbstractSocket::UnknownSocketError ||
                          socket->state() != QAbstractSocket::UnconnectedState;
    const QString reason = timedOut ? QStringLiteral("Connection timed out (%1 ms)").arg(timeoutMs)
                                    : socket->errorString();
    socket->abort();
    throw PrintConnectionError(reason.toStdString());
}
