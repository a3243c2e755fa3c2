#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class QTcpSocket;

// A network print or check that did not get through; what() is the socket's own text ("Connection
// refused", "Network unreachable", "Connection timed out", ...), which the diagnosis reads.
class PrintConnectionError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the TCP connection of a network printer. The program's one connects with QTcpSocket; a
// test can hold a connection back to see the time-out.
class TcpConnector {
public:
    virtual ~TcpConnector() = default;
    // A connected socket; throws PrintConnectionError when it cannot connect within timeoutMs.
    virtual QCoro::Task<std::unique_ptr<QTcpSocket>> connectTo(QString host, quint16 port,
                                                               int timeoutMs) = 0;
};

class SocketTcpConnector final : public TcpConnector {
public:
    QCoro::Task<std::unique_ptr<QTcpSocket>> connectTo(QString host, quint16 port,
                                                       int timeoutMs) override;
};
