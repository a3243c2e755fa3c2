/*
 * Checks the printer discovery on fakes of the USB ports and of the spooler. discover() returns a
 * subscription, and the printers then arrive through the handlers from the event loop, closed by
 * one done or one error unless the subscription is cancelled or destroyed first. A Recorder writes
 * these calls down as text, so that a case can compare a whole stream with a list of strings.
 * init() runs before each case and each data row, so a change to a fake does not reach the next
 * one.
 */
#include <QtTest>

#include "platform/printer_discovery.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"

namespace PrinterDiscoveryTest {

namespace {

// What a stream delivered, in order: "device <name> <address> <vid> <pid>", "done", "error <text>".
struct Recorder {
    QStringList events;
    // The handlers keep a pointer to this Recorder, so it has to outlive the stream. The cases
    // declare it before the subscription, which is therefore destroyed first.
    PrinterDiscoveryHandlers handlers() {
        PrinterDiscoveryHandlers h;
        h.onDevice = [this](const FoundPrinter& p) {
            events.append(QStringLiteral("device %1|%2|%3|%4")
                              .arg(p.name, p.address, p.vendorId, p.productId));
        };
        h.onDone = [this] { events.append(QStringLiteral("done")); };
        h.onError = [this](const QString& error, const QString&) {
            events.append(QStringLiteral("error ") + error);
        };
        return h;
    }
    // Only the last event counts, so anything delivered after a done would make this false again.
    // The test for an empty list comes first because last() needs an element.
    bool ended() const {
        return !events.isEmpty() &&
               (events.last() == QLatin1String("done") || events.last().startsWith("error"));
    }
};

}  // namespace

// The discovery over the USB ports and the spooler's queues, as the printer forms' scans use it.
class TestPrinterDiscovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        _ports = std::make_unique<FakeUsbPorts>();
        _queue = std::make_unique<FakePrintQueue>();
        _discovery = PrinterDiscovery::createDefault(*_queue, *_ports);
        _ports->addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("0483"),
                          QStringLiteral("5743"), QStringLiteral("GP-58"));
        _ports->addDevice(QStringLiteral("/dev/usb/lp1"), QStringLiteral("04b8"),
                          QStringLiteral("0e15"));
        // Two local queues and two with a host in their address: the USB scan must leave out Bar
        // and Balcao, the network scan Cozinha and PDF.
        _queue->addQueue(QStringLiteral("Cozinha"), QStringLiteral("usb://EPSON/TM-T20?serial=1"));
        _queue->addQueue(QStringLiteral("Bar"), QStringLiteral("socket://192.168.0.50:9100"));
        _queue->addQueue(QStringLiteral("Balcao"), QStringLiteral("ipp://balcao.local/ipp/print"));
        _queue->addQueue(QStringLiteral("PDF"), QStringLiteral("cups-pdf:/"));
    }

    void eachKindListsItsPrinters_data() {
        QTest::addColumn<PrinterDiscoveryKind>("kind");
        // An event reads name|address|vendor|product. A queue has no ids, hence the two empty
        // fields at the end of its lines.
        QTest::addColumn<QStringList>("events");
        QTest::newRow("usb: devices, then the local queues")
            << PrinterDiscoveryKind::usb
            << QStringList{"device GP-58|usbraw:0483:5743|0483|5743",
                           // A device without a name is still offered, by its ids.
                           "device USB 04b8:0e15|usbraw:04b8:0e15|04b8|0e15",
                           "device Cozinha|[Windows] Cozinha||", "device PDF|[Windows] PDF||",
                           "done"};
        QTest::newRow("network: the queues on the network, by host")
            << PrinterDiscoveryKind::network
            << QStringList{"device Bar|192.168.0.50||", "device Balcao|balcao.local||", "done"};
        // The error is the whole stream; no done follows it.
        QTest::newRow("bluetooth: this build has none")
            << PrinterDiscoveryKind::bluetooth
            << QStringList{"error Bluetooth não disponível neste computador"};
    }
    void eachKindListsItsPrinters() {
        QFETCH(PrinterDiscoveryKind, kind);
        QFETCH(QStringList, events);
        Recorder r;
        const std::unique_ptr<PrinterDiscoverySubscription> s =
            _discovery->discover(kind, false, r.handlers());
        // A stream: nothing arrives before the caller holds its subscription.
        QVERIFY(r.events.isEmpty());
        // Runs the event loop while it waits, which is what lets the stream deliver.
        QTRY_VERIFY(r.ended());
        QCOMPARE(r.events, events);
    }

    void aFailedQueueListingEndsInAnError() {
        _queue->listFails = true;
        Recorder r;
        const auto s = _discovery->discover(PrinterDiscoveryKind::usb, false, r.handlers());
        QTRY_VERIFY(r.ended());
        // The USB devices found before the failure still reach the caller.
        QCOMPARE(r.events.size(), 3);
        QVERIFY(r.events.last().startsWith(QStringLiteral("error Não foi possível listar")));
    }

    void cancellingStopsTheStream_data() {
        QTest::addColumn<bool>("fromHandler");
        QTest::newRow("between two printers") << false;
        QTest::newRow("inside the printer's handler") << true;
    }
    void cancellingStopsTheStream() {
        QFETCH(bool, fromHandler);
        Recorder r;
        // Captured by reference in the handler below and filled only when discover() returns.
        // Calling cancel() there relies on no printer being delivered inside discover(), when this
        // pointer would still be null.
        std::unique_ptr<PrinterDiscoverySubscription> s;
        PrinterDiscoveryHandlers handlers = r.handlers();
        // A copy taken before onDevice is replaced, so the new handler can still record.
        const auto record = handlers.onDevice;
        handlers.onDevice = [&](const FoundPrinter& p) {
            record(p);
            if (fromHandler)
                s->cancel();
            else
                // Runs before the stream's next turn, which is queued after this handler returns.
                QTimer::singleShot(0, this, [&s] { s->cancel(); });
        };
        s = _discovery->discover(PrinterDiscoveryKind::usb, false, std::move(handlers));
        QTRY_COMPARE(r.events.size(), 1);
        // The count is 1 as soon as the first printer arrives, so time has to pass before it
        // proves anything. Left alone, this stream would go on to 5 events: two devices, two
        // queues and the done.
        QTest::qWait(50);
        QCOMPARE(r.events.size(), 1);
        // Destroying a cancelled subscription is harmless.
        s.reset();
    }

    void destroyingTheSubscriptionCancels() {
        Recorder r;
        // The subscription is destroyed before the event loop has had a turn, so not even the
        // first printer may arrive.
        _discovery->discover(PrinterDiscoveryKind::network, false, r.handlers()).reset();
        QTest::qWait(50);
        QVERIFY(r.events.isEmpty());
    }

    void theHostOfAQueuePort_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("host");
        QTest::newRow("socket") << "socket://10.0.0.9:9100"
                                << "10.0.0.9";
        QTest::newRow("lpd") << "lpd://printer.lan/queue"
                             << "printer.lan";
        QTest::newRow("windows tcp/ip port") << "IP_192.168.1.20"
                                             << "192.168.1.20";
        // The "-" stands for no host at all. This address has a name in the host's place,
        // Gprinter, so its form is not enough: the scheme has to rule it out.
        QTest::newRow("usb uri") << "usb://Gprinter/GP-58"
                                 << "-";
        QTest::newRow("windows usb port") << "USB001"
                                          << "-";
        QTest::newRow("empty") << ""
                               << "-";
    }
    void theHostOfAQueuePort() {
        QFETCH(QString, port);
        QFETCH(QString, host);
        QCOMPARE(networkPortHost(port).value_or(QStringLiteral("-")), host);
    }

private:
    std::unique_ptr<FakeUsbPorts> _ports;
    std::unique_ptr<FakePrintQueue> _queue;
    std::unique_ptr<PrinterDiscovery> _discovery;
};

}  // namespace PrinterDiscoveryTest

QTEST_GUILESS_MAIN(PrinterDiscoveryTest::TestPrinterDiscovery)
#include "tst_printer_discovery.moc"
