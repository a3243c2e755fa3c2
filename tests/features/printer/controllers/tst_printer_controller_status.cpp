/*
 * Checks how the controller decides whether a printer or print point is online, and when it looks.
 * A fixture's transport answers USB and queue questions from prepared maps and records each
 * question, while its connector sends network connects on to a local listener. Records are added
 * first, then either a direct check or the running monitor asks the transport or the connector,
 * and the result is read back by the record's id. The status has three values: true, false, and no
 * value while a check is still running.
 */
#include <QtTest>

#include "features/printer/printer_test_support.h"
#include "support/print_listener.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrinterControllerStatusTest {

using namespace PrinterTestSupport;

class TestPrinterControllerStatus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachKindIsCheckedByItsOwnMeans_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("asked");
        // A PC has no road to a Bluetooth printer: never online here, and nothing is asked.
        QTest::newRow("bluetooth without a check")
            << PrinterConnectionType::bluetooth << "AA:BB" << false << "";
        QTest::newRow("raw usb plugged")
            << PrinterConnectionType::usb << "usbraw:0483:5743" << true << "usb? usbraw:0483:5743";
        QTest::newRow("raw usb unplugged")
            << PrinterConnectionType::usb << "usbraw:1111:2222" << false << "usb? usbraw:1111:2222";
        QTest::newRow("usb queue")
            << PrinterConnectionType::usb << "POS-80" << true << "queue? POS-80";
        // The display prefix is cut off before the question: "[Windows] Bar" is asked as "Bar".
        // That queue is not in the transport's map, so it counts as offline.
        QTest::newRow("windows queue")
            << PrinterConnectionType::windows << "[Windows] Bar" << false << "queue? Bar";
        QTest::newRow("network listening")
            << PrinterConnectionType::wifi << "127.0.0.1" << true << "";
        QTest::newRow("network refused")
            << PrinterConnectionType::wifi << "127.0.0.1" << false << "";
    }
    void eachKindIsCheckedByItsOwnMeans() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(QString, address);
        QFETCH(bool, online);
        QFETCH(QString, asked);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        // Only this device and the POS-80 queue are entered as present. The rows with 1111:2222
        // and Bar expect offline because the maps hold no entry for them.
        f.transport->usbConnected.insert(QStringLiteral("usbraw:0483:5743"), true);
        f.transport->queueOnline.insert(QStringLiteral("POS-80"), true);
        PrintListener listener;
        QVERIFY(listener.listen());
        // Closing matters for the refused network row, where the connect must find nobody
        // listening. The other offline rows never reach the listener.
        if (!online) listener.close();
        awaitTask(f.controller->addPrintPoint(point(QStringLiteral("pt"), type, {}, address)));
        // The network point names a port that is not a number: it is checked on 9100, which the
        // connector sends on to the listener.
        PrintPointModel changed = f.controller->printPoints().first();
        changed.port = QStringLiteral("impressora");
        awaitTask(f.controller->updatePrintPoint(changed));
        f.connector->redirectTo = listener.port();
        awaitTask(f.controller->recheckPrintPointStatus(QStringLiteral("pt")));
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("pt")), online);
        QVERIFY(!f.controller->isCheckingPrinter(QStringLiteral("pt")));
        // The whole list is compared, so adding and updating the point must not have asked
        // anything themselves: the recheck accounts for the single question. Bluetooth and network
        // rows must leave the list empty.
        QCOMPARE(f.transport->calls, asked.isEmpty() ? QStringList() : QStringList{asked});
        if (type == PrinterConnectionType::wifi)
            QCOMPARE(f.connector->asked, QStringList{QStringLiteral("127.0.0.1:9100")});
    }

    void aRunningCheckShowsAsUnknown() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        PrintListener listener;
        QVERIFY(listener.listen());
        f.connector->redirectTo = listener.port();
        // The connector must hold before the printer is added. Otherwise the connect could finish
        // before the test sees the check in progress.
        f.connector->hold = true;
        awaitTask(f.controller->addPrinter(printer(
            QStringLiteral("net"), PrinterConnectionType::wifi, QStringLiteral("127.0.0.1"))));
        // Adding the printer restarted the monitor, whose first pass runs now.
        QTRY_VERIFY(f.controller->isCheckingPrinter(QStringLiteral("net")));
        // No value is not the same as false: a printer being checked for the first time is not
        // shown as offline.
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("net")), std::nullopt);
        f.connector->gate.open();
        QTRY_COMPARE(f.controller->onlineStatus(QStringLiteral("net")), true);
        QVERIFY(!f.controller->isCheckingPrinter(QStringLiteral("net")));
        QVERIFY(f.controller->isStatusMonitorRunning());
        f.controller->onClose();
        QVERIFY(!f.controller->isStatusMonitorRunning());
    }

    void theMonitorTicksOnlyInTheForeground() {
        PrinterControllerOptions options = ControllerFixture::quietOptions();
        // The period is short enough for several ticks to fit in a brief wait: the 200 ms below
        // span five periods of 40 ms.
        options.statusIntervalMs = 40;
        ControllerFixture f(options);
        QVERIFY(f.api.ready());
        PrintListener listener;
        QVERIFY(listener.listen());
        f.connector->redirectTo = listener.port();
        // The printer is written straight to the store before onInit, so the controller has to
        // load it from there instead of being told through addPrinter.
        f.api.store().setString(AppConstants::savedPrintersKey,
                                json::toText(json::list(QList<SavedPrinter>{
                                    printer(QStringLiteral("net"), PrinterConnectionType::wifi,
                                            QStringLiteral("127.0.0.1"))})));
        f.api.backend().close();
        f.controller->onInit();
        // A pass at once, then one per tick.
        QTRY_VERIFY(f.connector->asked.size() >= 3);

        // Going to the background does not stop a pass already in progress, so the count of
        // connects can still grow for a moment.
        f.foreground = false;
        // A pass that began before the window went to the background ends first.
        QTRY_VERIFY(!f.controller->isCheckingPrinter(QStringLiteral("net")));
        // The count is taken only after the running check has ended. Taken earlier, a late connect
        // from that pass would look like a background tick.
        const qsizetype whileHidden = f.connector->asked.size();
        // Several periods pass in the background without a check.
        QTest::qWait(200);
        QCOMPARE(f.connector->asked.size(), whileHidden);

        // Nothing is restarted by hand here, so the monitor itself has to resume once the
        // foreground flag is back.
        f.foreground = true;
        QTRY_VERIFY(f.connector->asked.size() > whileHidden);
    }

    void aPassChecksThePrinterAndEveryPoint() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        awaitTask(f.controller->addPrintPoint(
            point(QStringLiteral("a"), PrinterConnectionType::bluetooth)));
        awaitTask(f.controller->addPrintPoint(point(QStringLiteral("b"), PrinterConnectionType::usb,
                                                    {}, QStringLiteral("usbraw:1:2"))));
        f.transport->usbConnected.insert(QStringLiteral("usbraw:1:2"), true);
        awaitTask(f.controller->addPrinter(
            printer(QStringLiteral("p"), PrinterConnectionType::windows, QStringLiteral("Q"))));
        // The queue is marked online only after the printer was added, so a status taken while
        // adding could not give the true expected below.
        f.transport->queueOnline.insert(QStringLiteral("Q"), true);
        // One pass has to settle three records of different kinds: the saved printer through its
        // queue, and two print points, one of which has no road from this machine.
        awaitTask(f.controller->checkAllPrintersStatus());
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("p")), true);
        // A Bluetooth point set up on a phone cannot be reached from this PC: never online here.
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("a")), false);
        QCOMPARE(f.controller->onlineStatus(QStringLiteral("b")), true);
    }
};

}  // namespace PrinterControllerStatusTest

QTEST_GUILESS_MAIN(PrinterControllerStatusTest::TestPrinterControllerStatus)
#include "tst_printer_controller_status.moc"
