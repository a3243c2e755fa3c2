#include "support/print_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/event_loop.h"

PrintListener::PrintListener(QObject* parent) : QObject(parent), _server(new QTcpServer(this)) {
    connect(_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = _server->nextPendingConnection()) take(socket);
    });
}

PrintListener::~PrintListener() = default;

bool PrintListener::listen(quint16 port) {
    _closedPort.reset();
    return _server->listen(QHostAddress::LocalHost, port);
}

quint16 PrintListener::port() const {
    if (_closedPort) return _closedPort->port();
    return _server->serverPort();
}

void PrintListener::close() {
    if (!_server->isListening()) return;
    const quint16 port = _server->serverPort();
    _server->close();
    _closedPort = std::make_unique<HeldPort>(port);
}

bool PrintListener::waitForJobs(int count, int timeoutMs) const {
    return EventLoop::waitUntil([&] { return _jobs.size() >= count; }, timeoutMs);
}

void PrintListener::take(QTcpSocket* socket) {
    ++_connections;
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this,
            [socket, buffer] { *buffer += socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        // A read's array is larger than what it read: kept as it is, a day's thousand receipts
        // of a few kilobytes held tens of megabytes in the process of the program under test.
        buffer->squeeze();
        _jobs.append(*buffer);
        Q_EMIT jobReceived(*buffer);
        socket->deleteLater();
    });
}
