/*
 * Runs the controller's test print and compares what arrives with the sample receipt built for the
 * same printer. The controller works over the real platform transport, whose spooler and USB ports
 * are fakes, and network connects are redirected to a local port. A wrapper around that transport
 * notes which printer is marked as under test at the moment of each send or connect. After a test
 * print, the cases read the bytes at their destination, then the online status, the newest print
 * log entry, the snackbar and the released testing flag. The clock is fixed for each case because
 * the receipt carries the date and time.
 */
#include <QtTest>

#include <QTcpServer>

#include "features/printer/controllers/platform_print_transport.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/printer_test_support.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/held_port.h"
#include "support/print_listener.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace PrinterControllerTestPrintTest {

using namespace PrinterTestSupport;

namespace {

// Walks the log from the newest entry back and returns the first one in the print category, so
// later entries of other categories do not get in the way. With no print entry it returns a
// default one, whose message then fails the caller's comparison.
LogEntry lastPrintLog() {
    const QList<LogEntry> entries = AppLogger::instance().memoryLogs();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->category == LogCategory::print) return *it;
    }
    return LogEntry{};
}

// The program's transport, noting at each send or connect which printer the controller says is
// under test.
class ObservingTransport final : public PrintTransport {
public:
    // Keeps only a reference, so the wrapped transport must outlive this object. PlatformFixture
    // ensures that by declaring it earlier.
    explicit ObservingTransport(PrintTransport& real) : _real(real) {}
    // The arguments are taken by value because a coroutine keeps its own copies across suspension;
    // a reference could outlive what the caller passed.
    QCoro::Task<PrintAttempt> printTextToQueue(QString queueName, QString text,
                                               bool printLogo) override {
        // Observing comes before the forwarded call, since the flag may already be released by the
        // time the send has finished.
        observe();
        co_return co_await _real.printTextToQueue(queueName, text, printLogo);
    }
    QCoro::Task<PrintAttempt> writeBytesToTarget(QString target, QByteArray bytes,
                                                 OnLog onLog) override {
        observe();
        co_return co_await _real.writeBytesToTarget(target, bytes, onLog);
    }
    // Not observed, because fetching the logo sends nothing to a printer, and the fixture itself
    // calls it to build the expected bytes.
    QCoro::Task<QByteArray> logoBytes() override { co_return co_await _real.logoBytes(); }
    bool isUsbDeviceConnected(const QString& address) override {
        return _real.isUsbDeviceConnected(address);
    }
    QCoro::Task<bool> isQueueOnline(QString queueName) override {
        co_return co_await _real.isQueueOnline(queueName);
    }
    // Records an id only while the controller reports a test. An empty list therefore means that
    // no send or connect happened with the flag held, not necessarily that nothing was sent.
    void observe() {
        if (controller && controller->isTesting())
            testingIds.append(controller->testingPrinterId());
    }

    // Not owned, and null until the fixture has built its controller; observe() does nothing
    // before that.
    PrinterController* controller = nullptr;
    // The printer under test at each send that happened while a test held the flag.
    QStringList testingIds;

private:
    PrintTransport& _real;
};

// The controller over the program's own transport, its spooler and USB ports faked, so that a test
// print's bytes are read where they arrive.
struct PlatformFixture {
    // The wrapper is shared: the controller's fixture sends through it while this fixture keeps
    // its own pointer to read the ids.
    PlatformFixture()
        : real(queue, ports),
          transport(std::make_shared<ObservingTransport>(real)),
          f(ControllerFixture::quietOptions(), transport) {
        // These two entries are the destinations the rows name: the queue "Caixa", and the device
        // with ids 0483 and 5743, which the address usbraw:0483:5743 resolves to and whose bytes
        // land under /dev/usb/lp0.
        queue.addQueue(QStringLiteral("Caixa"), QStringLiteral("usb://Gprinter/GP-80"));
        ports.addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("0483"),
                        QStringLiteral("5743"));
        // The controller exists only once f is built, so it is linked here and not in the
        // initializer list. The connect hook below captures this, so the fixture must not be moved
        // or copied.
        transport->controller = f.controller.get();
        // A network test is seen at its connect.
        f.connector->onConnect = [this] { transport->observe(); };
    }
    QByteArray logo() { return awaitTask(real.logoBytes()); }
    const QStringList& testingIds() const { return transport->testingIds; }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The fakes exist before the transport that uses them, and the controller in f goes
    // away before its transport does.
    FakePrintQueue queue;
    FakeUsbPorts ports;
    PlatformPrintTransport real;
    std::shared_ptr<ObservingTransport> transport;
    ControllerFixture f;
};

}  // namespace

// The printer cards' test print: the sample receipt, and its bytes through each transport.
class TestPrinterControllerTestPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row. Without a fixed time, a minute passing between the print and the
    // rebuilt receipt would make the two texts differ.
    void init() { Clock::set(QDateTime(QDate(2026, 3, 7), QTime(9, 5))); }
    // Runs even when a row fails, so the fixed time does not leak into the next one.
    void cleanup() { Clock::reset(); }

    void theSampleReceipt_data() {
        QTest::addColumn<QString>("paperSize");
        QTest::addColumn<QString>("restaurant");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("nameLine");
        // Centring puts half of the free columns in front, rounded down: "Restaurant" has 10
        // characters, so (32 - 10) / 2 gives 11 blanks here and (48 - 10) / 2 gives 19 on the wide
        // paper.
        QTest::newRow("58mm, short name") << "58mm"
                                          << "Restaurant" << 32 << QString(11, u' ') + "Restaurant";
        QTest::newRow("80mm, short name") << "80mm"
                                          << "Restaurant" << 48 << QString(19, u' ') + "Restaurant";
        const QString forty = QStringLiteral("Restaurante e Pizzaria Bella Napoli Ltda");
        QTest::newRow("58mm, name wider than the paper") << "58mm" << forty << 32 << forty;
        // An empty restaurant name is replaced by a placeholder of 19 characters, centred like a
        // real name: (32 - 19) / 2 rounds down to 6 blanks.
        QTest::newRow("58mm, no restaurant")
            << "58mm"
            << "" << 32 << QString(6, u' ') + "NOME DO RESTAURANTE";
        // The paper size is matched as exact text. The blank in "58 mm" is enough to make the
        // receipt 48 columns wide.
        QTest::newRow("only exactly 58mm is narrow")
            << "58 mm"
            << "Restaurant" << 48 << QString(19, u' ') + "Restaurant";
    }
    void theSampleReceipt() {
        QFETCH(QString, paperSize);
        QFETCH(QString, restaurant);
        QFETCH(int, width);
        QFETCH(QString, nameLine);
        ControllerFixture f;
        f.restaurant = restaurant;
        SavedPrinter target = printer(QStringLiteral("1"), PrinterConnectionType::usb, {});
        target.name = QStringLiteral("Balcao");
        target.paperSize = paperSize;
        const QString text = f.controller->buildTestReceiptText(target);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Splitting on line breaks gives one part more than there are breaks, so 41 parts mean 40
        // breaks. The text opens with a break, which leaves index 0 empty and puts the first
        // printed line at index 1.
        QCOMPARE(lines.size(), 41);
        QVERIFY(text.startsWith(QLatin1Char('\n')));
        QVERIFY(text.endsWith(QLatin1String("\n\n")));
        QCOMPARE(lines[1], nameLine);
        // The printer's name is centred by the same rule: 6 characters leave 13 blanks in front on
        // 32 columns and 21 on 48.
        QCOMPARE(lines[2], QString((width - 6) / 2, u' ') + "Balcao");
        QCOMPARE(lines[3], QString((width - 16) / 2, u' ') + "07/03/2026 09:05");
        QCOMPARE(lines[4], QString(width, u'-'));
        // "Retirada" ends exactly at the last column.
        QCOMPARE(lines[5].size(), width);
        QCOMPARE(lines[5].mid(width - 8), QStringLiteral("Retirada"));
        QVERIFY(lines[5].startsWith(QLatin1String("Tipo de pedido ")));
        // The longest row keeps a gap of two blanks on the narrow paper.
        QCOMPARE(lines[27], QStringLiteral("Gorjetas do entregador") + QString(width - 30, u' ') +
                                QStringLiteral("RS  0.00"));
        // Label and value are pushed to opposite edges. The two texts take 9 + 5 = 14 columns, so
        // the gap is 18 on the narrow paper and 34 on the wide one.
        QCOMPARE(lines[10], QStringLiteral("Qtd  Item") + QString(width - 14, u' ') + "Preco");
        QCOMPARE(lines[15], QStringLiteral("       Calabresa : RS 0.00"));
        // The amount is padded to five characters, so " 5.00" here and "27.10" in the total end in
        // the same column. The sign belongs to the value: 8 + 10 characters leave a gap of 14 on
        // 32 columns.
        QCOMPARE(lines[24], QStringLiteral("Desconto") + QString(width - 18, u' ') + "- RS  5.00");
        QCOMPARE(lines[30], QStringLiteral("Total") + QString(width - 13, u' ') + "RS 27.10");
        QCOMPARE(lines[32], QStringLiteral("Pago Pelo: Dinheiro"));
        QCOMPARE(lines[35], QString((width - 8) / 2, u' ') + "OBRIGADO");
        // Trimmed because the blanks in front depend on the paper's width, and only the wording is
        // compared here.
        QCOMPARE(lines[38].trimmed(), QStringLiteral("reservados"));
        // A centred line wider than the paper is left as it is.
        const QString slogan = QStringLiteral("Por pedir comida usando o Quellix");
        // The slogan has 33 characters, one more than the narrow paper holds, so it gets no blanks
        // there and is not cut. On 48 columns (48 - 33) / 2 rounds down to 7.
        QCOMPARE(lines[36], width == 32 ? slogan : QString((width - 33) / 2, u' ') + slogan);
    }

    // Each record's road, with the bytes read where they arrive: the spooler's document, the USB
    // device, the listener. Only the network and USB roads hold the testing flag.
    void theTestPrintGoesByTheRecordsRoad_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<QString>("arrivesAt");
        QTest::addColumn<bool>("holdsTesting");
        QTest::newRow("windows queue")
            << PrinterConnectionType::windows << "[Windows] Caixa" << true << "queue" << false;
        // The prefix in the address outweighs the record's type: this USB record goes the same way
        // as the Windows one, without the testing flag.
        QTest::newRow("usb record with a [Windows] address")
            << PrinterConnectionType::usb << "[Windows] Caixa" << true << "queue" << false;
        // Without the prefix, the same queue is reached as a USB test. The bytes still end in the
        // spooler, but the flag is held while they are sent.
        QTest::newRow("usb record naming its queue")
            << PrinterConnectionType::usb << "Caixa" << true << "queue" << true;
        QTest::newRow("raw usb, beeping")
            << PrinterConnectionType::usb << "usbraw:0483:5743" << true << "usb" << true;
        QTest::newRow("raw usb, quiet")
            << PrinterConnectionType::usb << "usbraw:0483:5743" << false << "usb" << true;
        QTest::newRow("network") << PrinterConnectionType::wifi << "127.0.0.1" << true << "listener"
                                 << true;
    }
    void theTestPrintGoesByTheRecordsRoad() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(QString, address);
        QFETCH(bool, beep);
        QFETCH(QString, arrivesAt);
        QFETCH(bool, holdsTesting);
        PlatformFixture p;
        QVERIFY(p.f.api.ready());
        // Must exist before the test print starts, so that the message shown at its end is
        // recorded.
        RecordingSnackbarSink snackbars;
        PrintListener listener;
        QVERIFY(listener.listen());
        p.f.connector->redirectTo = listener.port();
        const SavedPrinter target =
            printer(QStringLiteral("t"), type, address, QString::number(listener.port()), beep);
        QVERIFY(awaitTask(ended(p.f.controller->testPrint(target))));

        // The receipt is built a second time from the same record. It matches the printed one
        // because the clock stands still.
        const QString text = p.f.controller->buildTestReceiptText(target);
        // The spooler's writer frames its own stream, which never beeps.
        const QByteArray expected =
            escPosReceiptBytes(p.logo(), text, beep && arrivesAt != "queue");
        QByteArray received;
        if (arrivesAt == QLatin1String("queue")) {
            // Exactly one document is expected; a test print sent twice would fail here before its
            // bytes are compared.
            QCOMPARE(p.queue.documents.size(), 1);
            QCOMPARE(p.queue.documents.first().queue, QStringLiteral("Caixa"));
            QVERIFY(p.queue.documents.first().finished);
            received = p.queue.documents.first().bytes;
        } else if (arrivesAt == QLatin1String("usb")) {
            // A device that was never written gives an empty array, so a lost print shows up as a
            // difference in the bytes below.
            received = p.ports.written.value(QStringLiteral("/dev/usb/lp0"));
        } else {
            // The bytes cross a real socket, so the listener may still be receiving when the test
            // print has ended. The two fakes need no such wait.
            QVERIFY(listener.waitForJobs(1));
            received = listener.jobs().first();
        }
        // Compared as spaced hex so that a mismatch in control bytes can be read in the failure
        // message.
        QCOMPARE(received.toHex(' '), expected.toHex(' '));
        // The record was never added to the controller, yet the successful test leaves an online
        // status under its id.
        QCOMPARE(p.f.controller->onlineStatus(QStringLiteral("t")), true);
        QCOMPARE(lastPrintLog().message, QStringLiteral("Teste OK: Impressora t"));
        QCOMPARE(snackbars.app.size(), 1);
        QCOMPARE(snackbars.app.first().title, QStringLiteral("Teste enviado"));
        // Checks both directions: a road that should hold the flag must have been seen with it,
        // and the prefixed queue road must not.
        QCOMPARE(p.testingIds().isEmpty(), !holdsTesting);
        if (holdsTesting) QCOMPARE(p.testingIds().first(), QStringLiteral("t"));
        // The flag and the id have to be released together once the test is over.
        QVERIFY(!p.f.controller->isTesting());
        QVERIFY(p.f.controller->testingPrinterId().isEmpty());
    }

    // A network record tests the network even with a raw USB address (a real receipt to it goes
    // to the USB device), and a failure names the port as the user typed it.
    void aFailedNetworkTestNamesThePortAsStored_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("asked");
        QTest::newRow("empty port") << "127.0.0.1"
                                    << ""
                                    << "127.0.0.1:9100";
        QTest::newRow("port not a number") << "127.0.0.1"
                                           << "abc"
                                           << "127.0.0.1:9100";
        QTest::newRow("raw usb address") << "usbraw:0483:5743"
                                         << "9100"
                                         << "usbraw:0483:5743:9100";
    }
    void aFailedNetworkTestNamesThePortAsStored() {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, asked);
        PlatformFixture p;
        QVERIFY(p.f.api.ready());
        // Stays in scope until the end of the case, so the port remains taken and connects to it
        // are refused.
        const HeldPort refused;
        p.f.connector->redirectTo = refused.port();
        const SavedPrinter target =
            printer(QStringLiteral("n"), PrinterConnectionType::wifi, address, port);
        QVERIFY(awaitTask(ended(p.f.controller->testPrint(target))));
        QCOMPARE(p.f.connector->asked, QStringList{asked});
        // Matters most for the raw USB address: the fixture does have that device, and the test
        // print must still leave it alone.
        QVERIFY(p.ports.writes.isEmpty());
        QCOMPARE(p.f.controller->onlineStatus(QStringLiteral("n")), false);
        QCOMPARE(lastPrintLog().message, QStringLiteral("Teste FALHOU: Impressora n"));
        // The detail is optional. An absent one becomes an empty text, which fails the prefix
        // check below instead of being read without a value.
        const QString reason = lastPrintLog().detail.value_or(QString());
        QVERIFY2(reason.startsWith(QStringLiteral("Falha ao conectar em ") + address +
                                   QLatin1Char(':') + port + QStringLiteral(" — ")),
                 qPrintable(reason));
        // One entry means one connect, made while the flag was held; a second attempt would add a
        // second id.
        QCOMPARE(p.testingIds(), QStringList{"n"});
        QVERIFY(!p.f.controller->isTesting());
    }

    void aFailedUsbTestMarksThePrinterOffline() {
        PlatformFixture p;
        QVERIFY(p.f.api.ready());
        // The device stays listed and only opening it fails, so the offline status below comes
        // from the failed write and not from a missing printer.
        p.ports.failWrites(QStringLiteral("/dev/usb/lp0"), UsbWriteOutcome::Stage::OpenFailed,
                           UsbPrinterPorts::errorAccessDenied);
        const SavedPrinter target = printer(QStringLiteral("u"), PrinterConnectionType::usb,
                                            QStringLiteral("usbraw:0483:5743"));
        QVERIFY(awaitTask(ended(p.f.controller->testPrint(target))));
        QCOMPARE(p.f.controller->onlineStatus(QStringLiteral("u")), false);
        QCOMPARE(lastPrintLog().message, QStringLiteral("Teste FALHOU: Impressora u"));
        QVERIFY(!p.f.controller->isTesting());
    }

    void aBluetoothRecordIsNotTested() {
        PlatformFixture p;
        QVERIFY(p.f.api.ready());
        RecordingSnackbarSink snackbars;
        const SavedPrinter target =
            printer(QStringLiteral("b"), PrinterConnectionType::bluetooth, QStringLiteral("x"));
        QVERIFY(awaitTask(ended(p.f.controller->testPrint(target))));
        QCOMPARE(snackbars.app.size(), 1);
        QCOMPARE(snackbars.app.first().title, QStringLiteral("Não suportado"));
        QCOMPARE(snackbars.app.first().message,
                 PrinterController::notReachableHereText(target.name));
        // The refusal also sets a status: the printer reads as offline and is not left unknown.
        QCOMPARE(p.f.controller->onlineStatus(QStringLiteral("b")), false);
        // None of the three roads may be touched: no spooler document, no USB write and no network
        // connect.
        QVERIFY(p.queue.documents.isEmpty());
        QVERIFY(p.ports.writes.isEmpty());
        QVERIFY(p.f.connector->asked.isEmpty());
        QVERIFY(p.testingIds().isEmpty());
    }
};

}  // namespace PrinterControllerTestPrintTest

QTEST_GUILESS_MAIN(PrinterControllerTestPrintTest::TestPrinterControllerTestPrint)
#include "tst_printer_controller_test_print.moc"
