#include <QtTest>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "features/printer/controllers/tcp_connector.h"
#include "support/task_runner.h"

namespace TcpConnectorTest {

namespace {

// What a connect came to: the socket's state, or the error's text, and how long it took.
struct Outcome {
    bool connected = false;
    QString error;
    qint64 elapsedMs = 0;
};

QCoro::Task<Outcome> attempt(quint16 port, int timeoutMs) {
    Outcome out;
    QElapsedTimer clock;
    clock.start();
    SocketTcpConnector connector;
    try {
        std::unique_ptr<QTcpSocket> socket =
            co_await connector.connectTo(QStringLiteral("127.0.0.1"), port, timeoutMs);
        out.connected = socket->state() == QAbstractSocket::ConnectedState;
    } catch (const PrintConnectionError& e) {
        out.error = QString::fromUtf8(e.what());
    }
    out.elapsedMs = clock.elapsed();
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
        const Outcome out = awaitTask(attempt(printer.serverPort(), 5'000));
        QVERIFY2(out.connected, qPrintable(out.error));
        QVERIFY(out.error.isEmpty());
    }

    void aRefusingPrinterFailsAtOnce() {
        // A port that was free a moment ago and has no listener now.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        const int timeoutMs = 20'000;
        const Outcome out = awaitTask(attempt(port, timeoutMs), 30'000);
        QVERIFY(!out.connected);
        QCOMPARE(out.error, QStringLiteral("Connection refused"));
        QVERIFY2(out.elapsedMs < timeoutMs / 4, qPrintable(QString::number(out.elapsedMs)));
    }
};

}  // namespace TcpConnectorTest

QTEST_GUILESS_MAIN(TcpConnectorTest::TestTcpConnector)
#include "tst_tcp_connector.moc"
