#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>

#include "features/printer/controllers/tcp_connector.h"
#include "support/held_port.h"
#include "support/task_runner.h"

namespace TcpConnectorTest {

namespace {

// What a connect came to: the socket's state, or the error's text.
struct Outcome {
    bool connected = false;
    QString error;
};

QCoro::Task<Outcome> attempt(quint16 port, int timeoutMs) {
    Outcome out;
    SocketTcpConnector connector;
    try {
        std::unique_ptr<QTcpSocket> socket =
            co_await connector.connectTo(QStringLiteral("127.0.0.1"), port, timeoutMs);
        out.connected = socket->state() == QAbstractSocket::ConnectedState;
    } catch (const PrintConnectionError& e) {
        out.error = QString::fromUtf8(e.what());
    }
    co_return out;
}

}  // namespace

// The network printer's connect: a listening printer connects, and one that refuses fails with
// the socket's own text as soon as it refuses, not when the connect's time runs out.
class TestTcpConnector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aListeningPrinterConnects() {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        const Outcome out = awaitTask(attempt(printer.serverPort(), 3'600'000));
        QVERIFY2(out.connected, qPrintable(out.error));
        QVERIFY(out.error.isEmpty());
    }

    void aRefusingPrinterFailsAtOnce() {
        const HeldPort refused;
        // The connect's own time is an hour: a connect that waited for it would outlast the
        // test's wait, so ending at all means it ended at the refusal.
        const Outcome out = awaitTask(attempt(refused.port(), 3'600'000));
        QVERIFY(!out.connected);
        QCOMPARE(out.error, QStringLiteral("Connection refused"));
    }
};

}  // namespace TcpConnectorTest

QTEST_GUILESS_MAIN(TcpConnectorTest::TestTcpConnector)
#include "tst_tcp_connector.moc"
