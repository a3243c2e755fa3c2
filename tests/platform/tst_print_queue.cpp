/*
 * Runs the print queue against a real CUPS daemon, whose socket queues deliver to a listener
 * inside this test instead of a printer. initTestCase() sets up the daemon, its queues and the
 * PrintQueue once, and the cases share them, so a queue added by one case is still there for the
 * next. A job goes through open, startDocument, startPage, write, endPage, endDocument and close,
 * in that order.
 */
#include <QtTest>

#include "platform/print_queue.h"
#include "support/print_listener.h"
#include "support/private_cupsd.h"

namespace PrintQueueTest {

// The system queue on Linux: CUPS, here a private daemon of the test's own.
class TestPrintQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_cupsd.start(), qPrintable(_cupsd.errorText()));
        // The listener comes before the queues, because its port is part of their device
        // addresses.
        QVERIFY(_printer.listen());
        QVERIFY2(_cupsd.addRawSocketQueue(QStringLiteral("Caixa"), _printer.port()),
                 qPrintable(_cupsd.errorText()));
        QVERIFY(_cupsd.addRawSocketQueue(QStringLiteral("Bar"), _printer.port()));
        QVERIFY2(_cupsd.addRawQueue(QStringLiteral("USB"), QStringLiteral("parallel:/dev/usb/lp0")),
                 qPrintable(_cupsd.errorText()));
        _queue = PrintQueue::createDefault(_cupsd.server());
    }

    void listsQueuesWithTheirDevices() {
        const auto queues = _queue->list();
        QVERIFY(queues);
        // Holds only before stateBits() adds queues of its own. Qt Test runs the slots in the
        // order of their declaration, so this case has to stay ahead of that one.
        QCOMPARE(queues->size(), 3);
        // In the spooler's order, by name.
        QCOMPARE(queues->at(0).name, QStringLiteral("Bar"));
        QCOMPARE(queues->at(1).name, QStringLiteral("Caixa"));
        QCOMPARE(queues->at(1).portName,
                 QStringLiteral("socket://127.0.0.1:%1").arg(_printer.port()));
    }

    void jobGoesThroughTheSpooler() {
        const auto handle = _queue->open(QStringLiteral("Caixa"));
        QVERIFY(handle);
        QCOMPARE(_queue->status(*handle), std::optional<std::uint32_t>(0));
        QVERIFY(_queue->startDocument(*handle, QStringLiteral("Impressao via App Restaurante")) >
                0);
        QVERIFY(_queue->startPage(*handle));
        // Control bytes, a zero and bytes above 7F would not survive a conversion to text on the
        // way. The job is 7 + 3000 = 3007 bytes, and the listener must receive exactly these.
        const QByteArray bytes = QByteArray::fromHex("1B400001FF7F80") + QByteArray(3000, 'x');
        QCOMPARE(_queue->write(*handle, bytes), std::optional<qint64>(bytes.size()));
        QVERIFY(_queue->endPage(*handle));
        QVERIFY(_queue->endDocument(*handle));
        _queue->close(*handle);
        // The spooler delivers in its own time after the calls above have returned, so the job has
        // to be waited for.
        QVERIFY2(_printer.waitForJobs(1), qPrintable(_cupsd.errorLog()));
        QCOMPARE(_printer.jobs().last(), bytes);
    }

    void stateBits_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<uint>("bits");
        QTest::newRow("stopped") << QStringLiteral("stop") << uint(PrintQueue::statusOffline);
        QTest::newRow("not accepting")
            << QStringLiteral("reject") << uint(PrintQueue::statusNotAvailable);
    }
    void stateBits() {
        QFETCH(QString, change);
        QFETCH(uint, bits);
        // Only the first letter of the row's tag is added, which gives Estado_s and Estado_n. A
        // new row needs another first letter, or it would share a queue whose state was already
        // changed.
        const QString name = QStringLiteral("Estado_") + QTest::currentDataTag()[0];
        QVERIFY(_cupsd.addRawSocketQueue(name, _printer.port()));
        QVERIFY(change == "stop" ? _cupsd.stopQueue(name) : _cupsd.rejectJobs(name));
        const auto handle = _queue->open(name);
        QVERIFY(handle);
        QCOMPARE(_queue->status(*handle), std::optional<std::uint32_t>(bits));
        _queue->close(*handle);
    }

    void failuresAreNumbered() {
        QVERIFY(!_queue->open(QStringLiteral("Nenhuma")));
        QCOMPARE(_queue->lastError(), PrintQueue::errorFileNotFound);
        // A name that tries to reach another resource stays one queue name.
        QVERIFY(!_queue->open(QStringLiteral("../jobs/1")));
        QCOMPARE(_queue->lastError(), PrintQueue::errorFileNotFound);

        // Listening and closing again yields a port number where nobody should be answering any
        // more.
        PrintListener closed;
        QVERIFY(closed.listen());
        const quint16 port = closed.port();
        closed.close();
        const auto nowhere = PrintQueue::createDefault(QStringLiteral("127.0.0.1:%1").arg(port));
        QVERIFY(!nowhere->open(QStringLiteral("Caixa")));
        QCOMPARE(nowhere->lastError(), PrintQueue::errorSpoolerUnavailable);
        // No list at all, as opposed to an empty one: an unreachable spooler is told apart from
        // one without queues.
        QCOMPARE(nowhere->list(), std::nullopt);
    }

    void abandonedJobIsCancelled() {
        const auto handle = _queue->open(QStringLiteral("Caixa"));
        QVERIFY(handle);
        const std::uint32_t job =
            _queue->startDocument(*handle, QStringLiteral("Bridge Print Job"));
        QVERIFY(job > 0);
        // Closed without endDocument(), so the job is still open here and must not stay behind in
        // the spooler.
        _queue->close(*handle);
        QCOMPARE(_cupsd.jobs(QStringLiteral("Caixa")), QStringList());
    }

private:
    // Members are destroyed in reverse order: the queue goes first, then the listener, then the
    // daemon.
    PrivateCupsd _cupsd;
    PrintListener _printer;
    std::unique_ptr<PrintQueue> _queue;
};

}  // namespace PrintQueueTest

QTEST_GUILESS_MAIN(PrintQueueTest::TestPrintQueue)
#include "tst_print_queue.moc"
