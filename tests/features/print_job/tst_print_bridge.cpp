/*
 * Sends real TCP connections over loopback to a PrintBridgeService and reads what reached a fake
 * spooler. In most cases the Bridge fixture saves configurations, which opens their ports, and the
 * case then connects sockets, writes bytes and waits for finished documents, trace lines or
 * counters. The bytes of one connection make one job, which ends when the client closes, when the
 * idle time passes without a byte, or when the connection cap is reached. Both the sockets and the
 * bridge depend on the event loop, so a case has to wait with QTRY or qWait for anything to move.
 * The last table cases check the address rule and the trace format without a service.
 */
#include <QtTest>

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "features/print_job/helpers/bridge_trace.h"
#include "features/print_job/helpers/local_network_peer.h"
#include "features/printer/helpers/print_target_writer.h"
#include "helper/runtime/detached_task.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/held_port.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace PrintBridgeTest {

namespace {

// The bridge's ports are the user's numbers: a case holds one from the system (HeldPort) for as
// long as it runs, so no other program takes it between the case choosing it and the bridge
// opening it, nor while the bridge has it closed.
BridgeConfig config(const QString& id, int port, QStringList printers, bool enabled = true) {
    // Enabled unless told otherwise, so saving the result also opens its port when it names a
    // printer.
    return BridgeConfig{id, port, std::move(printers), enabled};
}

// The bridge over spooler queues of a fake spooler: A, B and C; a test reads what each one got.
struct Bridge {
    // writeLine is replaced whatever the options bring, so traced() works in each case. The lambda
    // appends to a field of this object, so the service that holds it must not outlive the trace.
    explicit Bridge(PrintBridgeOptions options = fastOptions())
        : store(folder.filePath(QStringLiteral("prefs.json"))),
          repository(store),
          writer(ports, queue) {
        for (const char* name : {"A", "B", "C"}) queue.addQueue(QString::fromLatin1(name));
        options.writeLine = [this](const QString& line) { trace.append(line); };
        service = std::make_unique<PrintBridgeService>(repository, writer, std::move(options));
    }
    // Print tasks may still be using the service, the writer and the queue, so they are waited for
    // while those exist, and the service goes only afterwards.
    ~Bridge() {
        QTRY_COMPARE(detachedTasksRunning(), 0);
        service.reset();
    }
    // Waits until no forwarded job is still being written; false when one never ends.
    bool settleJobs() {
        // Events are processed in turns of up to 10 ms because the tasks advance only while the
        // event loop runs; sleeping would hold them up. The limit turns a stuck task into a false,
        // which the case can check on a line of its own.
        QDeadlineTimer deadline(60'000);
        while (detachedTasksRunning() > 0) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Times short enough for quick cases. A case raises the one that a slow machine could let run
    // out too early: the idle time when the bytes come in pieces, the cap when many clients queue.
    static PrintBridgeOptions fastOptions() {
        PrintBridgeOptions options;
        options.idleMs = 200;
        options.connectionCapMs = 3000;
        options.watchdogMs = 100;
        return options;
    }

    // When this returns the port is open or its error is noted, so cases read isPortRunning on the
    // very next line.
    void save(BridgeConfig c) { awaitTask(service->saveConfig(std::move(c))); }

    // The documents the spooler finished, as "queue:size".
    QStringList printed() const {
        // Documents not yet finished are left out, so a job shows up here only once it is whole. A
        // job of 500 bytes on queue A reads "A:500".
        QStringList out;
        for (const FakePrintQueue::Document& d : queue.documents)
            if (d.finished)
                out.append(d.queue + QLatin1Char(':') + QString::number(d.bytes.size()));
        return out;
    }
    // Searches the whole trace since the fixture was built, so a text logged earlier in the case
    // matches as well.
    bool traced(const QString& part) const {
        for (const QString& line : trace)
            if (line.contains(part)) return true;
        return false;
    }

    // Fields are destroyed from the last one up, so whatever service uses has to be declared above
    // it.
    QTemporaryDir folder;
    PreferencesStore store;
    BridgeConfigRepository repository;
    FakeUsbPorts ports;
    FakePrintQueue queue;
    PrintTargetWriter writer;
    QStringList trace;
    std::unique_ptr<PrintBridgeService> service;
};

// Null when the connection fails within the limit. A connected socket means that the system
// accepted it, not that the bridge has already taken it up, so cases wait for a trace line or a
// result as well.
std::unique_ptr<QTcpSocket> connectTo(int port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket->waitForConnected(TestWaits::limitMs)) return nullptr;
    return socket;
}

// The most connections open on a port at once, looked at every few milliseconds while it lives.
class MostOpen final {
public:
    // Samples every 5 ms while the event loop runs, so a shorter peak can be missed: the result is
    // at most the true maximum. The lambda keeps a reference to the service, so declare the object
    // after the fixture, to have it destroyed first.
    MostOpen(const PrintBridgeService& service, int port) {
        QObject::connect(&_sampler, &QTimer::timeout, [this, &service, port] {
            _most = std::max(_most, service.openConnections(port));
        });
        _sampler.start(5);
    }
    int seen() const { return _most; }

private:
    QTimer _sampler;
    int _most = 0;
};

// flush hands the bytes to the system at once instead of leaving them until the event loop next
// runs.
void send(QTcpSocket& socket, const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
}

}  // namespace

class TestPrintBridge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chunksBecomeOneJobAfterTheIdleTime() {
        // An idle time a busy machine does not pass between two sends of the case by itself.
        PrintBridgeOptions options = Bridge::fastOptions();
        options.idleMs = 1000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        // The prefix is part of the configured name only: the spooler's queue is called plain A,
        // and so is the printer in the trace line for the printed job.
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        QVERIFY(b.service->isPortRunning(port));
        const std::unique_ptr<QTcpSocket> client = connectTo(port);
        QVERIFY(client);
        send(*client, QByteArray(300, 'x'));
        // Waiting until the bridge has logged the first chunk keeps the two sends from arriving as
        // one, so the totals really go 300, then 500.
        QTRY_VERIFY(b.traced(QStringLiteral("→ +300 bytes (total: 300)")));
        send(*client, QByteArray(200, 'y'));
        // The idle time runs from the last chunk: most of it after the send, nothing is printed.
        const WhenDue withinTheIdleTime(900, [&] { return b.printed().isEmpty(); });
        QTRY_COMPARE(b.printed(), QStringList{QStringLiteral("A:500")});
        QVERIFY(withinTheIdleTime.wait());
        QVERIFY2(withinTheIdleTime.held(), "the job was printed before the idle time");
        QCOMPARE(b.queue.documents.first().bytes, QByteArray(300, 'x') + QByteArray(200, 'y'));
        QVERIFY(b.traced(QStringLiteral("→ +200 bytes (total: 500)")));
        QVERIFY(b.traced(QStringLiteral(" — idle 1000ms, encerrando...")));
        QVERIFY(b.traced(QStringLiteral("Job impresso em \"A\" ✓ (via fila-windows)")));
        // The bridge cut the connection; the client is told so.
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(b.service->jobCount(port), 1);
        QVERIFY(b.service->lastJobAt(port));
    }

    void aJobIsForwardedWhenTheClientCloses() {
        // Neither the idle time nor the cap ends the connection while the case runs: the job
        // comes only because the client closed it.
        PrintBridgeOptions options = Bridge::fastOptions();
        options.idleMs = 3'600'000;
        options.connectionCapMs = 3'600'000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        {
            const std::unique_ptr<QTcpSocket> client = connectTo(port);
            QVERIFY(client);
            // The bytes are flushed here, before the socket starts to close and is then destroyed
            // at the end of the block.
            send(*client, QByteArray(100, 'z'));
            client->disconnectFromHost();
        }
        QTRY_COMPARE(b.printed(), QStringList{QStringLiteral("A:100")});
        QVERIFY(b.traced(QStringLiteral(" — fechado pelo cliente (100 bytes)")));
    }

    // Two configurations on one port: their printers in configuration order, each once.
    void aJobGoesToEveryPrinterOfThePortInOrder() {
        Bridge b;
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port,
                      {QStringLiteral("[Windows] A"), QStringLiteral("[Windows] B")}));
        b.save(config(QStringLiteral("2"), port,
                      {QStringLiteral("[Windows] B"), QStringLiteral("[Windows] C")}));
        {
            const std::unique_ptr<QTcpSocket> client = connectTo(port);
            QVERIFY(client);
            send(*client, "abc");
            client->disconnectFromHost();
        }
        // The two configurations name A, B and B, C. B is taken once, in the place of its first
        // mention, so four entries give three documents.
        QTRY_COMPARE(b.printed(), QStringList({QStringLiteral("A:3"), QStringLiteral("B:3"),
                                               QStringLiteral("C:3")}));
        QVERIFY(b.traced(QStringLiteral("Encaminhando 3 bytes → 3 impressora(s): A, B, C")));
    }

    // The job counts once any printer took it; a failing one only leaves its error.
    void theCountRisesOnlyWhenAPrinterTookTheJob_data() {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QString>("lastError");
        // Printers are tried in order and a later failure replaces the earlier text, so with both
        // failing the error left is B's. In the second row B takes the job, yet A's error stays: a
        // success does not clear it.
        QTest::newRow("both fail") << QStringList{"A", "B"} << 0 << "Falha em \"B\"";
        QTest::newRow("one fails") << QStringList{"A"} << 1 << "Falha em \"A\"";
    }
    void theCountRisesOnlyWhenAPrinterTookTheJob() {
        QFETCH(QStringList, failing);
        QFETCH(int, jobs);
        QFETCH(QString, lastError);
        Bridge b;
        for (const QString& name : failing)
            b.queue.queue(name).openError = PrintQueue::errorSpoolerUnavailable;
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port,
                      {QStringLiteral("[Windows] A"), QStringLiteral("[Windows] B")}));
        {
            const std::unique_ptr<QTcpSocket> client = connectTo(port);
            QVERIFY(client);
            send(*client, "abc");
            client->disconnectFromHost();
        }
        // The forwarding line shows that the job has started. Without this wait, zero running
        // tasks could also mean that it had not begun, and the counter would be read too early.
        QTRY_VERIFY(b.traced(QStringLiteral("impressora(s)")));
        QTRY_COMPARE(detachedTasksRunning(), 0);
        QCOMPARE(b.service->jobCount(port), jobs);
        QCOMPARE(b.service->lastError(port), std::optional<QString>(lastError));
        // A fails in both rows, so this line is expected in both, whatever the count is.
        QVERIFY(b.traced(QStringLiteral("Falha ao imprimir em \"A\" (fila-windows): ")));
    }

    void aPortInUseStaysClosedWithItsError() {
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::AnyIPv4, 0));
        const int port = occupant.serverPort();
        Bridge b;
        // The save itself succeeds although the port cannot be opened; the failure shows only in
        // isPortRunning and lastError.
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        QVERIFY(!b.service->isPortRunning(port));
        const std::optional<QString> error = b.service->lastError(port);
        QVERIFY(error);
        QVERIFY2(error->startsWith(QStringLiteral("Falha ao abrir porta %1: ").arg(port)),
                 qPrintable(*error));
        // Once the port is free, a save opens it and forgets the error.
        occupant.close();
        // Takes hold of the port as soon as the occupant has let it go, so that no other program
        // gets it before the save opens it.
        const HeldPort held{quint16(port)};
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        QVERIFY(b.service->isPortRunning(port));
        QCOMPARE(b.service->lastError(port), std::nullopt);
    }

    void theWatchdogReopensADeadPort() {
        Bridge b;
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        // The listener is reached as a child object of the service. Closing it from outside
        // imitates a port that died by itself, since the service is not told and its watchdog,
        // which looks every 100 ms, has to notice.
        const QList<QTcpServer*> listeners = b.service->findChildren<QTcpServer*>();
        QCOMPARE(listeners.size(), 1);
        // The port stays held while it is closed, so the bridge gets it back.
        listeners.first()->close();
        QTRY_VERIFY(
            b.traced(QStringLiteral("Watchdog: porta %1 morreu — reiniciando...").arg(port)));
        QTRY_VERIFY(b.service->isPortRunning(port));
        {
            // Sends a real job as well, so the case shows that the reopened port accepts and
            // prints, not just that it is reported as running.
            const std::unique_ptr<QTcpSocket> client = connectTo(port);
            QVERIFY(client);
            send(*client, "ok");
            client->disconnectFromHost();
        }
        QTRY_COMPARE(b.printed(), QStringList{QStringLiteral("A:2")});
    }

    void aPeerOutsideTheLocalNetworksIsRefused() {
        PrintBridgeOptions options = Bridge::fastOptions();
        // The client really connects from this machine; the option changes which address the
        // bridge believes it sees.
        options.peerAddress = [](const QTcpSocket&) {
            return QHostAddress(QStringLiteral("203.0.113.5"));
        };
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        const std::unique_ptr<QTcpSocket> client = connectTo(port);
        QVERIFY(client);
        send(*client, "bytes from far away");
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        // Longer than the idle time of 200 ms, so a job kept by mistake would have been printed by
        // the time the list is checked.
        QTest::qWait(300);
        QVERIFY(b.printed().isEmpty());
        QVERIFY(b.traced(QStringLiteral("conexão de 203.0.113.5:")));
        QVERIFY(b.traced(QStringLiteral("recusada — fora da rede local")));
    }

    void aJobPastTheLimitIsDroppedWhole() {
        Bridge b;
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        const std::unique_ptr<QTcpSocket> client = connectTo(port);
        QVERIFY(client);
        const QByteArray block(64 * 1024, 'p');
        // write only queues the blocks, 80 of 64 KiB or 5 MiB in all, which is past the limit.
        // They go out while the next line runs the event loop, until the bridge cuts the
        // connection.
        for (int i = 0; i < 80; ++i) client->write(block);
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        QTest::qWait(300);
        QVERIFY(b.printed().isEmpty());
        QVERIFY(b.traced(QStringLiteral("conexão encerrada sem imprimir")));
        QCOMPARE(b.service->jobCount(port), 0);
    }

    // What arrived by the cap is the job; a connection that sent nothing forwards nothing.
    void theCapEndsAConnection() {
        PrintBridgeOptions options = Bridge::fastOptions();
        // Well above the idle time of 200 ms, so a client that keeps sending meets the cap and not
        // the silence.
        options.connectionCapMs = 1000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        const std::unique_ptr<QTcpSocket> silent = connectTo(port);
        const std::unique_ptr<QTcpSocket> chatty = connectTo(port);
        QVERIFY(silent && chatty);
        QTimer trickle;
        // One piece every 50 ms keeps the gaps under the idle time of 200 ms. Naming the socket as
        // the context ends the calls if it is destroyed.
        connect(&trickle, &QTimer::timeout, chatty.get(), [&] { send(*chatty, "0123456789"); });
        trickle.start(50);
        QTRY_COMPARE(chatty->state(), QAbstractSocket::UnconnectedState);
        trickle.stop();
        QTRY_COMPARE(b.printed().size(), 1);
        // However many pieces a busy machine got through in the second, the job is every byte
        // the bridge had received when the cap came, more than one piece of them.
        const qsizetype size = b.queue.documents.first().bytes.size();
        // Each piece is 10 bytes, so 20 or more and a multiple of 10 means at least two pieces,
        // none of them cut.
        QVERIFY2(size >= 20 && size % 10 == 0, qPrintable(QString::number(size)));
        static const QRegularExpression total(QStringLiteral("\\(total: (\\d+)\\)"));
        qsizetype received = 0;
        // Each chunk's trace line carries the running total, so the largest one is what the bridge
        // had received by the cap. The printed size must equal it: no byte lost and none added.
        for (const QString& line : b.trace)
            if (const QRegularExpressionMatch m = total.match(line); m.hasMatch())
                received = std::max(received, qsizetype(m.captured(1).toLongLong()));
        QCOMPARE(size, received);
        QVERIFY(b.traced(QStringLiteral(" — timeout 1s, forçando encerramento")));
        QTRY_VERIFY(b.traced(QStringLiteral(" — nenhum byte recebido, job ignorado")));
        // Checked again after the silent connection has ended, so a document of zero bytes from it
        // would show up here.
        QCOMPARE(b.printed().size(), 1);
    }

    // Fifty senders at once: never more than the cap open, every job printed in the end.
    void manyClientsWaitTheirTurn() {
        PrintBridgeOptions options = Bridge::fastOptions();
        // With 50 senders this leaves 18 without a place at first. No client closes its
        // connection, so places come free only as jobs reach their idle time.
        options.maxConnectionsPerPort = 32;
        // Long enough that the first jobs do not end before the last of the 32 are taken, on a
        // machine that runs the case late.
        options.idleMs = 1000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        MostOpen mostOpen(*b.service, port);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 50; ++i) {
            // The case does not wait for each connection: the socket keeps the bytes until it is
            // connected, so the fifty start together. Each job is its own number padded to four
            // digits, such as 0007, and is thus unique.
            auto client = std::make_unique<QTcpSocket>();
            client->connectToHost(QHostAddress::LocalHost, quint16(port));
            client->write(QByteArray::number(i).rightJustified(4, '0'));
            clients.push_back(std::move(client));
        }
        QTRY_COMPARE(b.printed().size(), 50);
        // Equal and not merely at most: the places must all have been in use at some sample, and
        // no sample may show more.
        QCOMPARE(mostOpen.seen(), 32);
        QSet<QByteArray> jobs;
        for (const FakePrintQueue::Document& d : b.queue.documents) jobs.insert(d.bytes);
        // Fifty documents with fifty different contents mean that no job was printed twice in the
        // place of another.
        QCOMPARE(jobs.size(), 50);
        QCOMPARE(b.service->jobCount(port), 50);
    }

    // Two hundred senders at once, some closing after their job and some keeping the
    // connection: those past the cap wait their turn, held, and every job prints exactly once.
    void twoHundredSendersAtOncePrintEveryJobOnce() {
        PrintBridgeOptions options = Bridge::fastOptions();
        // Raised from 3 s so that a slow machine does not have a connection cut while its job is
        // still coming in.
        options.connectionCapMs = 60'000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        MostOpen mostOpen(*b.service, port);
        constexpr int senders = 200;
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < senders; ++i) {
            auto client = std::make_unique<QTcpSocket>();
            client->connectToHost(QHostAddress::LocalHost, quint16(port));
            // The first seven characters name the job and the 2000 letters give it some size:
            // sender 7 writes "job 007 " and then 2000 times h.
            const QByteArray job = "job " + QByteArray::number(i).rightJustified(3, '0') + ' ' +
                                   QByteArray(2000, char('a' + i % 26));
            client->write(job);
            // Even numbers close right away, often before the connection is up; the socket holds
            // the closing back until its bytes are written. Odd numbers stay open, so their jobs
            // end by the idle time.
            if (i % 2 == 0) client->disconnectFromHost();
            clients.push_back(std::move(client));
        }
        QTRY_COMPARE_WITH_TIMEOUT(b.printed().size(), senders, 120'000);
        // Lets the last tasks finish first, so that a job printed twice would be in the list and
        // the counter has its final value when they are compared below.
        QVERIFY(b.settleJobs());
        QCOMPARE(b.printed().size(), senders);
        // 32 is the cap that applies when the options do not set one, as here. At most and not
        // equal, because jobs that end quickly may free their places before all of them are in
        // use.
        QVERIFY2(mostOpen.seen() <= 32, qPrintable(QString::number(mostOpen.seen())));
        QMap<QByteArray, int> times;
        for (const FakePrintQueue::Document& d : b.queue.documents) times[d.bytes.left(7)] += 1;
        QCOMPARE(times.size(), senders);
        for (auto it = times.cbegin(); it != times.cend(); ++it) QCOMPARE(it.value(), 1);
        QCOMPARE(b.service->jobCount(port), senders);
    }

    // Past the places and the waiting line, a sender is turned away at once: its connection is
    // reset, and its job is not printed later.
    void aSenderPastTheWaitingLineIsTurnedAwayAtOnce() {
        PrintBridgeOptions options = Bridge::fastOptions();
        options.maxConnectionsPerPort = 2;
        options.maxWaitingPerPort = 3;
        // The first jobs stay open until the test ends them.
        options.idleMs = 60'000;
        // The cap has to be raised along with the idle time: the 3 s of the fast options would
        // otherwise end the first jobs while the case is still waiting.
        options.connectionCapMs = 120'000;
        Bridge b(options);
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        QSet<int> turnedAway;
        for (int i = 0; i < 8; ++i) {
            auto client = std::make_unique<QTcpSocket>();
            // The number of a sender is noted when its socket reports an error. With 2 places and
            // 3 waiting, senders 0 and 1 are taken, 2 to 4 wait, and 5 to 7 must end up in the
            // set.
            connect(client.get(), &QTcpSocket::errorOccurred, this,
                    [&turnedAway, i](QAbstractSocket::SocketError) { turnedAway.insert(i); });
            client->connectToHost(QHostAddress::LocalHost, quint16(port));
            client->write("job " + QByteArray::number(i));
            // One after the other, so the line is known: two take the places, three wait.
            QVERIFY(client->waitForConnected(TestWaits::limitMs));
            clients.push_back(std::move(client));
        }
        // The last three are reset while the first jobs are still being received.
        QTRY_COMPARE_WITH_TIMEOUT(turnedAway, (QSet<int>{5, 6, 7}), TestWaits::limitMs);
        // The jobs in the two places are still open, so an empty list shows that the others were
        // turned away without waiting for a place to come free.
        QVERIFY(b.printed().isEmpty());
        QVERIFY(b.traced(QStringLiteral(" recusada — fila cheia")));
        // Closing the first two ends their jobs and frees the places for the three that wait. On
        // the sockets that were already reset the call does nothing.
        for (auto& client : clients) client->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(b.printed().size(), 5, TestWaits::limitMs);
        QVERIFY(b.settleJobs());
        // Counted again after the tasks have settled: a job of a sender that was turned away would
        // make it more than five.
        QCOMPARE(b.printed().size(), 5);
    }

    void aPortListensWhileAnEnabledConfigurationUsesIt() {
        Bridge b;
        const HeldPort held;
        const int port = held.port();
        b.save(config(QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}));
        b.save(config(QStringLiteral("2"), port, {QStringLiteral("[Windows] B")}));
        // Switches configuration 1 off. Configuration 2 still uses the port, so it has to stay
        // open.
        awaitTask(b.service->toggleConfig(QStringLiteral("1")));
        QVERIFY(b.service->isPortRunning(port));
        QCOMPARE(b.service->configs().first().enabled, false);
        // Enabled without printers: the other enabled configuration keeps the port.
        b.save(config(QStringLiteral("3"), port, {}));
        QVERIFY(b.service->isPortRunning(port));
        // After both deletions only configuration 1 is left, and it is off. A configuration that
        // is stored but not enabled does not hold the port open.
        awaitTask(b.service->deleteConfig(QStringLiteral("2")));
        awaitTask(b.service->deleteConfig(QStringLiteral("3")));
        QVERIFY(!b.service->isPortRunning(port));
        QVERIFY(b.traced(QStringLiteral("Bridge porta %1 parado.").arg(port)));

        // The whole stored text is compared before and after, so a toggle with an unknown id may
        // neither change a configuration nor add one.
        const QString stored = b.store.getString(AppConstants::printBridgeConfigsKey).value();
        awaitTask(b.service->toggleConfig(QStringLiteral("none")));
        QCOMPARE(b.store.getString(AppConstants::printBridgeConfigsKey).value(), stored);
    }

    // The start opens each port of the enabled configurations with printers, once.
    void autoStartOpensTheStoredPorts() {
        const HeldPort firstHeld;
        const HeldPort secondHeld;
        const int first = firstHeld.port();
        const int second = secondHeld.port();
        Bridge b;
        // Written through the repository and not the service, so nothing is open until autoStart
        // reads the store.
        b.repository.storeConfigs(
            {config(QStringLiteral("1"), first, {QStringLiteral("[Windows] A")}),
             config(QStringLiteral("2"), first, {QStringLiteral("[Windows] B")}),
             config(QStringLiteral("3"), second, {QStringLiteral("[Windows] C")}, false)});
        awaitTask(b.service->autoStart());
        QCOMPARE(b.service->configs().size(), 3);
        QVERIFY(b.service->isPortRunning(first));
        QVERIFY(!b.service->isPortRunning(second));
        // Two enabled configurations share the first port and the third one is off, so a single
        // start line is expected, and it lists the printers of both.
        QCOMPARE(b.trace.filter(QStringLiteral("Iniciando bridge porta")).size(), 1);
        QVERIFY(b.traced(
            QStringLiteral("Iniciando bridge porta %1 → [Windows] A, [Windows] B").arg(first)));
    }

    void localIpsLeaveOutLoopbackAndLinkLocal() {
        PrintBridgeOptions options = Bridge::fastOptions();
        // One private address among link-local and loopback ones. Link-local addresses are left
        // out here although the peer table below accepts them: what is shown to the user and who
        // may connect are two separate rules.
        options.interfaceAddresses = []() -> std::optional<QList<QHostAddress>> {
            return QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.0.10")),
                                       QHostAddress(QStringLiteral("169.254.3.4")),
                                       QHostAddress(QStringLiteral("127.0.0.1")),
                                       QHostAddress(QStringLiteral("fe80::1"))};
        };
        Bridge b(options);
        b.service->refreshLocalIps();
        QCOMPARE(b.service->localIps(), QStringList{QStringLiteral("192.168.0.10")});
    }

    void localNetworkPeers_data() {
        // The /12 rows stand on either side of the end of the range: 31 as the second number is
        // inside and 32 is outside. The mapped rows wrap an IPv4 address in IPv6 form and must
        // follow the rule of the address inside.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("local");
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("10/8") << "10.20.30.40" << true;
        QTest::newRow("172.16/12") << "172.31.255.1" << true;
        QTest::newRow("past 172.16/12") << "172.32.0.1" << false;
        QTest::newRow("192.168/16") << "192.168.1.9" << true;
        QTest::newRow("link-local") << "169.254.3.4" << true;
        QTest::newRow("public") << "8.8.8.8" << false;
        QTest::newRow("mapped private") << "::ffff:192.168.0.7" << true;
        QTest::newRow("mapped public") << "::ffff:8.8.4.4" << false;
        QTest::newRow("ipv6 loopback") << "::1" << true;
        QTest::newRow("unique local") << "fd12:3456::1" << true;
        QTest::newRow("ipv6 link-local") << "fe80::abcd" << true;
        QTest::newRow("ipv6 global") << "2001:db8::1" << false;
    }
    void localNetworkPeers() {
        QFETCH(QString, address);
        QFETCH(bool, local);
        QCOMPARE(isLocalNetworkPeer(QHostAddress(address)), local);
    }

    void traceLines_data() {
        // The level travels as an int, so the enum needs no metatype of its own to be a column;
        // the case casts it back.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("tag");
        // The escape codes set a colour and then bold. The level names are padded to the five
        // letters of ERROR, so the brackets and the messages after them line up from line to line.
        QTest::newRow("info") << int(BridgeTraceLevel::info) << "\x1b[36m\x1b[1m[BRIDGE INFO ]";
        QTest::newRow("ok") << int(BridgeTraceLevel::ok) << "\x1b[32m\x1b[1m[BRIDGE OK   ]";
        QTest::newRow("warn") << int(BridgeTraceLevel::warn) << "\x1b[33m\x1b[1m[BRIDGE WARN ]";
        QTest::newRow("error") << int(BridgeTraceLevel::error) << "\x1b[31m\x1b[1m[BRIDGE ERROR]";
        QTest::newRow("data") << int(BridgeTraceLevel::data) << "\x1b[35m\x1b[1m[BRIDGE DATA ]";
    }
    void traceLines() {
        QFETCH(int, level);
        QFETCH(QString, tag);
        // The time has 5 minutes, 9 seconds and 42 ms, so padding shows in each part:
        // 14:05:09.042. The reset code after the tag keeps the message itself uncoloured.
        QCOMPARE(bridgeTraceLine(BridgeTraceLevel(level), QStringLiteral("mensagem"),
                                 QTime(14, 5, 9, 42)),
                 QStringLiteral("\x1b[90m14:05:09.042\x1b[0m ") + tag +
                     QStringLiteral("\x1b[0m  mensagem"));
    }
};

}  // namespace PrintBridgeTest

// Sockets, timers and the fake spooler need an event loop but no display, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(PrintBridgeTest::TestPrintBridge)
#include "tst_print_bridge.moc"
