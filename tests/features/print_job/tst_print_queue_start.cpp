/*
 * Runs the real registrations of the printer and print job features against a fake queue, fake USB
 * ports and a scripted backend. The fakes, the stored bridge config and the pending answer are in
 * place before the start objects are created, since the start already uses them. The test then
 * waits for the queue, the bridge port and one request to each endpoint, and closes the printer
 * controller.
 */
#include <QtTest>

#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/domain/models/bridge_config.h"
#include "features/print_job/print_job_registration.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/printer_registration.h"
#include "helper/get_di.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/held_port.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace PrintQueueStartTest {

class TestPrintQueueStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The printer controller's start opens the stored bridge ports and starts the queue with the
    // claimed jobs printed here; its close stops the queue.
    void thePrinterStartSetsTheQueueAndTheBridgeGoing() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        // Held from every other program until the bridge opens it.
        const HeldPort held;
        const int port = held.port();
        wiring.store().setString(
            AppConstants::printBridgeConfigsKey,
            json::toText(json::list(QList<BridgeConfig>{
                BridgeConfig{QStringLiteral("1"), port, {QStringLiteral("[Windows] A")}, true}})));
        // An empty pending list gives the first poll a valid answer with no job to print.
        wiring.backend().respond("GET", QStringLiteral("/api/v1/vendor/print-jobs/pending"),
                                 ScriptedResponse::json(200, Json{{"data", Json::array()}}));

        registerPrinter();
        registerPrintJob();
        Get::createStartObjects();
        PrintJobController& jobs = Get::find<PrintJobController>();
        // The start finishes through the event loop, so this and the later QTRY checks poll
        // instead of testing once.
        QTRY_VERIFY(jobs.isActive());
        QVERIFY(jobs.hasClaimedJobHandler());
        QTRY_VERIFY(Get::find<PrintBridgeService>().isPortRunning(port));
        QTRY_COMPARE(wiring.backend().requestCount(
                         QStringLiteral("/api/v1/vendor/print-targets/connected-to-device")),
                     1);
        QTRY_COMPARE(
            wiring.backend().requestCount(QStringLiteral("/api/v1/vendor/print-jobs/pending")), 1);

        Get::find<PrinterController>().onClose();
        // Checked without a retry: the queue must already be stopped when onClose returns.
        QVERIFY(!jobs.isActive());
        QVERIFY(wiring.settle());
    }
};

}  // namespace PrintQueueStartTest

QTEST_GUILESS_MAIN(PrintQueueStartTest::TestPrintQueueStart)
#include "tst_print_queue_start.moc"
