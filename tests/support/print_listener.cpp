#include "support/print_listener.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

PrintListener::PrintListener(QObject* parent) : QObject(parent), _server(new QTcpServer(this)) {
    connect(_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = _server->nextPendingConnection()) take(socket);
    });
}

PrintListener::~PrintListener() = default;

bool PrintListener::listen(quint16 port) {
    return _server->listen(QHostAddress::LocalHost, port);
}

quint16 PrintListener::port() const {
    return _server->serverPort();
}

void PrintListener::close() {
    _server->close();
}

bool PrintListener::waitForJobs(int count, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (_jobs.size() < count) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

void PrintListener::take(QTcpSocket* socket) {
    ++_connections;
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this,
            [socket, buffer] { *buffer += socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        _jobs.append(*buffer);
        Q_EMIT jobReceived(*buffer);
        socket->deleteLater();
    });
}
