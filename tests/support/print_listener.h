#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

#include "support/held_port.h"
#include "support/test_waits.h"

class QTcpServer;
class QTcpSocket;

// A printer on 127.0.0.1 (port 0: any free one) that keeps every byte it is sent, one job per
// connection, and never answers. A job is complete once its sender closed the connection.
class PrintListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintListener)

public:
    explicit PrintListener(QObject* parent = nullptr);
    ~PrintListener() override;

    // False when no port could be had.
    bool listen(quint16 port = 0);
    // After close() still the port it listened on.
    quint16 port() const;
    // Stops taking connections: later connects to port() are refused, never taken by another
    // listener the system gave the port to. The jobs received stay.
    void close();

    // The jobs whose sender has closed, in the order they ended.
    const QList<QByteArray>& jobs() const { return _jobs; }
    // Connections taken so far, complete or not.
    int connections() const { return _connections; }
    // Waits (with the events running) until count jobs are complete; false at the time-out.
    bool waitForJobs(int count, int timeoutMs = TestWaits::limitMs) const;

Q_SIGNALS:
    void jobReceived(const QByteArray& bytes);

private:
    void take(QTcpSocket* socket);

    QTcpServer* _server = nullptr;
    std::unique_ptr<HeldPort> _closedPort;
    QList<QByteArray> _jobs;
    int _connections = 0;
};
