#include <QtTest>

#include <QTimer>

#include "features/printer/printer_test_support.h"
#include "support/task_runner.h"

namespace PrinterControllerScanTest {

using namespace PrinterTestSupport;

namespace {

PrinterControllerOptions withScanLimit(int ms) {
    PrinterControllerOptions options = ControllerFixture::quietOptions();
    options.scanTimeoutMs = ms;
    return options;
}

QStringList names(const QList<DiscoveredDevice>& devices) {
    QStringList out;
    for (const DiscoveredDevice& d : devices) out.append(d.name);
    return out;
}

}  // namespace

// The printer forms' device scans over a discovery the test drives.
class TestPrinterControllerScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachTypeScansItsKind_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<PrinterDiscoveryKind>("kind");
        QTest::newRow("usb") << PrinterConnectionType::usb << PrinterDiscoveryKind::usb;
        // A Windows record names a queue, which the USB discovery lists.
        QTest::newRow("windows") << PrinterConnectionType::windows << PrinterDiscoveryKind::usb;
        QTest::newRow("wifi") << PrinterConnectionType::wifi << PrinterDiscoveryKind::network;
        QTest::newRow("bluetooth")
            << PrinterConnectionType::bluetooth << PrinterDiscoveryKind::bluetooth;
    }
    void eachTypeScansItsKind() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(PrinterDiscoveryKind, kind);
        ControllerFixture f;
        awaitTask(f.controller->scanDevices(type));
        QCOMPARE(f.discovery->streams.size(), 1);
        QCOMPARE(f.discovery->last().kind, kind);
        QCOMPARE(f.discovery->last().lowEnergy, false);
        QVERIFY(f.controller->isScanning());
        QCOMPARE(f.controller->scanSession(), 1);
    }

    void foundPrintersAreListedOncePerName() {
        ControllerFixture f;
        awaitTask(f.controller->scanDevices(PrinterConnectionType::windows));
        int redraws = 0;
        connect(f.controller.get(), &Controller::changed, this, [&redraws] { ++redraws; });
        FakePrinterDiscovery::Stream& stream = f.discovery->last();
        stream.found(QStringLiteral("GP-58"), QStringLiteral("usbraw:0483:5743"),
                     QStringLiteral("0483"), QStringLiteral("5743"));
        stream.found(QStringLiteral("Cozinha"), QStringLiteral("[Windows] Cozinha"));
        stream.found(QStringLiteral("GP-58"), QStringLiteral("usbraw:0483:5744"));
        QTRY_VERIFY(redraws > 0);
        // The address the discovery gave is not kept: the form asks the user for it.
        const QList<DiscoveredDevice> expected{
            {QStringLiteral("GP-58"), QString(), PrinterConnectionType::windows},
            {QStringLiteral("Cozinha"), QString(), PrinterConnectionType::windows}};
        QCOMPARE(f.controller->discoveredDevices(), expected);
        QVERIFY(f.controller->isScanning());
    }

    void howAScanEnds_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("the discovery ends") << "done" << false;
        QTest::newRow("the discovery fails") << "error" << false;
        QTest::newRow("the user stops it") << "stop" << true;
    }
    void howAScanEnds() {
        QFETCH(QString, end);
        QFETCH(bool, cancelled);
        ControllerFixture f;
        awaitTask(f.controller->scanDevices(PrinterConnectionType::usb));
        FakePrinterDiscovery::Stream& stream = f.discovery->last();
        stream.found(QStringLiteral("GP-58"));
        if (end == QLatin1String("done")) stream.done();
        if (end == QLatin1String("error")) stream.fail(QStringLiteral("sysfs ilegível"));
        if (end == QLatin1String("stop")) f.controller->stopScan();
        QVERIFY(!f.controller->isScanning());
        QCOMPARE(stream.cancelled, cancelled);
        // What was found stays until the next scan starts.
        QCOMPARE(names(f.controller->discoveredDevices()), QStringList{"GP-58"});
        awaitTask(f.controller->scanDevices(PrinterConnectionType::usb));
        QVERIFY(f.controller->discoveredDevices().isEmpty());
        QCOMPARE(f.controller->scanSession(), 2);
    }

    void aScanWithoutAnEndStopsAtItsLimit() {
        ControllerFixture f(withScanLimit(200));
        awaitTask(f.controller->scanDevices(PrinterConnectionType::wifi));
        f.discovery->last().found(QStringLiteral("Bar"));
        QTRY_VERIFY(!f.controller->isScanning());
        QVERIFY(f.discovery->last().cancelled);
        QCOMPARE(names(f.controller->discoveredDevices()), QStringList{"Bar"});
    }

    // A scan replaced by a newer one: its subscription is cancelled, and neither its late end,
    // its late error nor its limit stops the newer scan, which runs its own full limit.
    void aNewerScanOwnsTheScanningFlag() {
        const int limit = 1200;
        ControllerFixture f(withScanLimit(limit));
        awaitTask(f.controller->scanDevices(PrinterConnectionType::usb));
        // Timers of the same kind fire in the order they fall due, however late a busy machine
        // runs them: this one, started between the two scans, falls due after the first scan's
        // limit and before the second scan's, so when it fires the first limit has passed and
        // the second has not, without the test reading a clock.
        std::optional<bool> scanningPastTheFirstLimit;
        QTimer pastTheFirstLimit;
        pastTheFirstLimit.setSingleShot(true);
        pastTheFirstLimit.setTimerType(Qt::PreciseTimer);
        connect(&pastTheFirstLimit, &QTimer::timeout, this,
                [&] { scanningPastTheFirstLimit = f.controller->isScanning(); });
        pastTheFirstLimit.start(limit);
        const std::shared_ptr<FakePrinterDiscovery::Stream> first = f.discovery->streams.last();
        first->found(QStringLiteral("GP-58"));
        awaitTask(f.controller->scanDevices(PrinterConnectionType::usb));
        QVERIFY(first->cancelled);
        QVERIFY(!f.discovery->last().cancelled);
        QVERIFY(f.controller->discoveredDevices().isEmpty());

        first->done();
        first->fail(QStringLiteral("tarde demais"));
        QVERIFY(f.controller->isScanning());

        QTRY_VERIFY(scanningPastTheFirstLimit.has_value());
        QVERIFY2(*scanningPastTheFirstLimit, "the first scan's limit stopped the newer scan");
        QTRY_VERIFY(!f.controller->isScanning());
        QVERIFY(f.discovery->last().cancelled);
    }
};

}  // namespace PrinterControllerScanTest

QTEST_GUILESS_MAIN(PrinterControllerScanTest::TestPrinterControllerScan)
#include "tst_printer_controller_scan.moc"
