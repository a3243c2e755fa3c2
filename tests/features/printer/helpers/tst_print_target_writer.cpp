/*
 * Follows receipt text on its way to a printer, in three layers. The free functions come first:
 * one byte per character unit, the framing around the text, and the prefix taken off a queue
 * target. Then a writer over a fake print queue and fake USB ports is driven through a small
 * wrapper that gathers its log, to see which route a target takes and what success, route and
 * error come back. Last, a writer runs over a port scan of a made-up device tree, with a FIFO in
 * the printer's place. Cases script the fakes before they write, because a write runs to its end
 * before it returns.
 */
#include <QtTest>

#include "features/printer/helpers/print_target_writer.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/usb_sysfs_tree.h"

namespace PrintTargetWriterTest {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The receipt stream and the road that ready bytes take to a print target.
class TestPrintTargetWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so devices,
    // documents and log lines of one case cannot leak into the next.
    void init() {
        _queue = std::make_unique<FakePrintQueue>();
        _usb = std::make_unique<FakeUsbPorts>();
        _writer = std::make_unique<PrintTargetWriter>(*_usb, *_queue);
        _log.clear();
    }

    void textBecomesOneBytePerUnit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The low byte of each unit is the output: ã is U+00E3 and gives E3, the dash U+2014 gives
        // 14, so 16 units become 16 bytes.
        QTest::newRow("accents and the dash")
            << QStringLiteral("São Paulo — ação")
            << hex("53 E3 6F 20 50 61 75 6C 6F 20 14 20 61 E7 E3 6F");
        QTest::newRow("capital accent") << QStringLiteral("É") << hex("C9");
        // The literal is split after \x11 because a hex escape runs on over hex digits and would
        // swallow the A. The zero is added as a QChar to check that a NUL inside the text is kept
        // and does not end it.
        QTest::newRow("control bytes pass") << QStringLiteral(
                                                   "\x1D!\x11"
                                                   "A\x1D!") +
                                                   QChar(0)
                                            << hex("1D 21 11 41 1D 21 00");
        // Above U+00FF only the low byte is kept: the euro sign U+20AC becomes AC, never "?".
        QTest::newRow("euro") << QStringLiteral("€") << hex("AC");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void textBecomesOneBytePerUnit() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(escPosTextBytes(text).toHex(' '), bytes.toHex(' '));
    }

    void receiptFraming_data() {
        QTest::addColumn<QByteArray>("logo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty text")
            << QByteArray() << QString() << false << hex("1B6100 1B7410 1B6405 1D5600");
        // The letter gives 61 right after the two opening commands; the beep flag adds 1B420303
        // behind the feed, since the cut has to stay last.
        QTest::newRow("buzzer between feed and cut")
            << QByteArray() << QStringLiteral("a") << true
            << hex("1B6100 1B7410 61 1B6405 1B420303 1D5600");
        // The logo goes in front unchanged. The frame still brings its own 1B6100, which replaces
        // the 1B6101 the logo left in force before the text starts.
        QTest::newRow("logo first") << hex("1B40 1B6101") << QStringLiteral("ç") << false
                                    << hex("1B40 1B6101 1B6100 1B7410 E7 1B6405 1D5600");
    }
    void receiptFraming() {
        QFETCH(QByteArray, logo);
        QFETCH(QString, text);
        QFETCH(bool, beep);
        QFETCH(QByteArray, bytes);
        QCOMPARE(escPosReceiptBytes(logo, text, beep).toHex(' '), bytes.toHex(' '));
    }

    void windowsPrefixGoesOnce_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("queue");
        QTest::newRow("prefixed") << QStringLiteral("[Windows] EPSON TM-T20")
                                  << QStringLiteral("EPSON TM-T20");
        QTest::newRow("bare name") << QStringLiteral("Caixa") << QStringLiteral("Caixa");
        // Without the blank the prefix is part of the name.
        QTest::newRow("no blank") << QStringLiteral("[Windows]Caixa")
                                  << QStringLiteral("[Windows]Caixa");
        QTest::newRow("only the first")
            << QStringLiteral("[Windows] [Windows] X") << QStringLiteral("[Windows] X");
    }
    void windowsPrefixGoesOnce() {
        QFETCH(QString, target);
        QFETCH(QString, queue);
        QCOMPARE(withoutWindowsPrefix(target), queue);
    }

    void usbWrittenDirectly() {
        _usb->addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("0483"),
                        QStringLiteral("5743"));
        const QByteArray bytes = hex("1B6100 41 1D5600");
        const TargetWriteResult result = write(QStringLiteral("usbraw:0483:5743"), bytes);
        QVERIFY(result.success);
        QCOMPARE(result.route, QStringLiteral("usb-direto"));
        QCOMPARE(result.error, std::nullopt);
        QCOMPARE(_usb->written.value(QStringLiteral("/dev/usb/lp0")), bytes);
        QVERIFY(_queue->documents.isEmpty());
        QVERIFY(_log.isEmpty());
    }

    // No port entry ties this device to a queue, so there is nothing to fall back to: the route
    // stays direct and the result carries the text for the failed open. It is code 32 at the open
    // stage that yields the busy text.
    void usbFailureWithoutQueueStaysDirect() {
        _usb->addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("0483"),
                        QStringLiteral("5743"));
        _usb->failWrites(QStringLiteral("/dev/usb/lp0"), UsbWriteOutcome::Stage::OpenFailed, 32);
        const TargetWriteResult result = write(QStringLiteral("usbraw:0483:5743"), "x");
        QVERIFY(!result.success);
        QCOMPARE(result.route, QStringLiteral("usb-direto"));
        QCOMPARE(result.error,
                 QStringLiteral("A impressora está ocupada pelo Windows. Feche a fila de "
                                "impressão dela (ou remova a impressora instalada) e "
                                "tente de novo."));
        QVERIFY(_queue->documents.isEmpty());
    }

    void usbFallsBackToItsQueue_data() {
        QTest::addColumn<bool>("queueWorks");
        QTest::newRow("queue prints") << true;
        QTest::newRow("queue fails too") << false;
    }
    // The fallback finds its queue in two steps: the device path leads to a port name, and the
    // port name to the queue that prints on it. Both matches must ignore case: the path is
    // USB#VID_0483 on the device and usb#vid_0483 on the port, and USB001 is usb001 on the queue.
    void usbFallsBackToItsQueue() {
        QFETCH(bool, queueWorks);
        _usb->addDevice(QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#1"), QStringLiteral("0483"),
                        QStringLiteral("5743"));
        _usb->ports.append(
            {QStringLiteral("\\\\?\\usb#vid_0483&pid_5743#1"), QStringLiteral("USB001")});
        _usb->failWrites(QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#1"),
                         UsbWriteOutcome::Stage::OpenFailed, 32);
        FakePrintQueue::Queue& queue =
            _queue->addQueue(QStringLiteral("POS-58"), QStringLiteral("usb001"));
        if (!queueWorks) queue.openError = 5;
        const QByteArray bytes = hex("1B40 41 42");
        const TargetWriteResult result = write(QStringLiteral("usbraw:0483:5743"), bytes);
        QCOMPARE(result.route, QStringLiteral("fila-windows (plano B)"));
        // The one log line quotes the USB error and names the queue to be tried. It is the same in
        // both rows, so it does not depend on how the queue fares.
        QCOMPARE(_log,
                 QStringList{QStringLiteral(
                     "USB direto falhou (A impressora está ocupada pelo Windows. Feche a fila "
                     "de impressão dela (ou remova a impressora instalada) e tente de novo.) — "
                     "tentando pela fila \"POS-58\"")});
        QCOMPARE(result.success, queueWorks);
        if (queueWorks) {
            QCOMPARE(result.error, std::nullopt);
            QCOMPARE(_queue->documents.size(), 1);
            QCOMPARE(_queue->documents[0].bytes, bytes);
            QCOMPARE(_queue->documents[0].name, QStringLiteral("Bridge Print Job"));
        } else {
            // When both routes fail, the USB text is kept and the queue's failure is added behind
            // it, so the first cause is not lost.
            QVERIFY(result.error->endsWith(
                QStringLiteral("tente de novo. (a fila do Windows também falhou)")));
        }
    }

    void queueTargets_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("shortBy");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::newRow("prefixed queue")
            << QStringLiteral("[Windows] Cozinha") << qint64(0) << true << std::optional<QString>();
        // A missing queue fails without a text, so a caller must judge the outcome by success and
        // not by whether error is set.
        QTest::newRow("unknown queue")
            << QStringLiteral("[Windows] Bar") << qint64(0) << false << std::optional<QString>();
        // Of the 5 bytes in "12345" the queue takes 5 - 2 = 3, and a partial write counts as a
        // failure.
        QTest::newRow("short write")
            << QStringLiteral("Cozinha") << qint64(2) << false
            << std::optional<QString>(
                   QStringLiteral("A impressora aceitou só 3 de 5 bytes — verifique o cabo."));
    }
    void queueTargets() {
        QFETCH(QString, target);
        QFETCH(qint64, shortBy);
        QFETCH(bool, success);
        QFETCH(std::optional<QString>, error);
        _queue->addQueue(QStringLiteral("Cozinha")).shortBy = shortBy;
        const TargetWriteResult result = write(target, "12345");
        QCOMPARE(result.route, QStringLiteral("fila-windows"));
        QCOMPARE(result.success, success);
        QCOMPARE(result.error, error);
        QCOMPARE(_queue->openHandles(), 0);
    }

    void labels_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("label");
        QTest::newRow("queue") << QStringLiteral("[Windows] Caixa") << QStringLiteral("Caixa");
        QTest::newRow("present usb, its queue")
            << QStringLiteral("usbraw:04b8:0e15") << QStringLiteral("POS-58");
        QTest::newRow("ids in capitals")
            << QStringLiteral("usbraw:04B8:0E15") << QStringLiteral("POS-58");
        QTest::newRow("usb without queue")
            << QStringLiteral("usbraw:1fc9:2016") << QStringLiteral("Impressora USB 1fc9:2016");
        QTest::newRow("absent usb")
            << QStringLiteral("usbraw:0DD4:0195") << QStringLiteral("USB 0dd4:0195 (desconectada)");
    }
    // A queue on the device's port gives the label, even over the device's own name Gprinter; the
    // port is in capitals on the queue, so case must not matter. The second device has neither
    // name nor port and gets a fixed text with its ids. An id pair with no device is put in lower
    // case and marked as disconnected.
    void labels() {
        QFETCH(QString, target);
        QFETCH(QString, label);
        _usb->addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("04b8"),
                        QStringLiteral("0e15"), QStringLiteral("Gprinter"));
        _usb->addDevice(QStringLiteral("/dev/usb/lp1"), QStringLiteral("1fc9"),
                        QStringLiteral("2016"));
        _usb->ports.append({QStringLiteral("/dev/usb/lp0"), QStringLiteral("/dev/usb/lp0")});
        _queue->addQueue(QStringLiteral("POS-58"), QStringLiteral("/DEV/USB/LP0"));
        QCOMPARE(_writer->labelForPrintTarget(target), label);
    }

    // The port scan runs against a temporary tree, not the system's device directories. The queue
    // is still the fake from init() with no queues added, so it can neither lend a name nor take
    // over a failed write.
    void realUsbNodeTakesTheBytes() {
        UsbSysfsTree tree;
        tree.addPrinter(QStringLiteral("lp0"), QStringLiteral("1-1"), QStringLiteral("0483"),
                        QStringLiteral("5743"), QStringLiteral("Gprinter"),
                        QStringLiteral("GP-58"));
        UsbPrinterPortsOptions options;
        options.sysfsRoot = tree.sysfsRoot();
        options.devRoot = tree.devRoot();
        const std::unique_ptr<UsbPrinterPorts> ports = UsbPrinterPorts::createDefault(options);
        PrintTargetWriter writer(*ports, *_queue);
        QCOMPARE(writer.labelForPrintTarget(QStringLiteral("usbraw:0483:5743")),
                 QStringLiteral("Gprinter GP-58"));

        // Nobody reads the node: the printer is not there, and no queue sits on its port.
        const TargetWriteResult absent = awaitTask(writer.writeBytesToPrintTarget(
            QStringLiteral("usbraw:0483:5743"), "x", [](const QString&) {}));
        // A non-blocking open of a FIFO for writing fails with ENXIO while nobody has it open for
        // reading, and on Linux that is the 6 in the text below.
        QVERIFY(!absent.success);
        QCOMPARE(absent.route, QStringLiteral("usb-direto"));
        QCOMPARE(absent.error, QStringLiteral("Não foi possível abrir a impressora USB (erro 6)."));

        FifoReader reader(tree.node(QStringLiteral("lp0")));
        reader.start();
        const QByteArray bytes = escPosReceiptBytes({}, QStringLiteral("São Paulo — ação"), true);
        // Until the reader's thread has opened its end, the node cannot be opened.
        TargetWriteResult result;
        // Bounds the retries: if the reader never opens its end, the check after the loop fails
        // and the run does not hang.
        const QDeadlineTimer deadline(TestWaits::limitMs);
        for (;;) {
            result = awaitTask(writer.writeBytesToPrintTarget(QStringLiteral("usbraw:0483:5743"),
                                                              bytes, [](const QString&) {}));
            if (result.success || deadline.hasExpired()) break;
            QTest::qWait(5);
        }
        QVERIFY(result.success);
        QCOMPARE(result.route, QStringLiteral("usb-direto"));
        // The reader's thread must have ended before its bytes are looked at here, or the
        // comparison could meet a half-filled buffer.
        QVERIFY(reader.wait(TestWaits::limitMs));
        QCOMPARE(reader.bytes.toHex(' '), hex("1B6100 1B7410 53 E3 6F 20 50 61 75 6C 6F 20 14 20 "
                                              "61 E7 E3 6F 1B6405 1B420303 1D5600")
                                              .toHex(' '));
    }

private:
    // The callback captures this and fills _log; that is valid because the task is awaited here
    // and does not outlive the call.
    TargetWriteResult write(const QString& target, const QByteArray& bytes) {
        return awaitTask(_writer->writeBytesToPrintTarget(
            target, bytes, [this](const QString& line) { _log.append(line); }));
    }

    // Members are destroyed from the last one up, so the writer goes before the fakes it was built
    // over. Keep it declared after them.
    std::unique_ptr<FakePrintQueue> _queue;
    std::unique_ptr<FakeUsbPorts> _usb;
    std::unique_ptr<PrintTargetWriter> _writer;
    QStringList _log;
};

}  // namespace PrintTargetWriterTest

// The tasks need an event loop but no window, so a main without a GUI is enough. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(PrintTargetWriterTest::TestPrintTargetWriter)
#include "tst_print_target_writer.moc"
