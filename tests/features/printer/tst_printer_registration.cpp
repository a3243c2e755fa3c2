/*
 * Starts the printer feature through the real registrations and checks what the container then
 * holds and does. The spooler and the USB ports are replaced by fakes before anything is
 * registered, while the backend and the store come from the wiring fixture. A test first fills the
 * fakes and the store, then calls start(), and then looks the controller up in the container. The
 * tests cover creation at the start, the reload on sign-in and the bytes that reach the two
 * platform layers.
 */
#include <QtTest>

#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/printer_registration.h"
#include "helper/get_di.h"
#include "interface/print_point_assignment.h"
#include "interface/print_points_refresh.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrinterRegistrationTest {

namespace {

// The buzzer is switched on so that the send test can tell the two paths apart: one stream must
// contain it and the other must not. Fields not named here keep their defaults.
SavedPrinter storedPrinter(const QString& address, PrinterConnectionType type) {
    return SavedPrinter{.id = QStringLiteral("p1"),
                        .name = QStringLiteral("Caixa"),
                        .connectionType = type,
                        .address = address,
                        .port = QStringLiteral("9100"),
                        .paperSize = QStringLiteral("80mm"),
                        .beepOnPrint = true};
}

// The wiring with the platform's spooler and USB ports replaced by scripted ones.
struct PrinterWiring {
    // The wiring member is built before this body runs, so the container is set up by the time the
    // fakes are put into it. The raw pointers only refer to objects which the container was given
    // as shared pointers.
    PrinterWiring() {
        queue = &Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        ports = &Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
    }
    // The static cast holds because the constructor put exactly this fake under the interface; the
    // same goes for the ports below.
    FakePrintQueue& fakeQueue() { return static_cast<FakePrintQueue&>(*queue); }
    FakeUsbPorts& fakePorts() { return static_cast<FakeUsbPorts&>(*ports); }
    // Kept apart from the constructor so that a test can fill the store and the fakes first. Both
    // registrations come before the start objects are created, since those are built from what was
    // registered.
    void start() {
        registerAuth();
        registerPrinter();
        Get::createStartObjects();
    }

    WiringFixture wiring;
    PrintQueue* queue = nullptr;
    UsbPrinterPorts* ports = nullptr;
};

}  // namespace

// Each test makes its own PrinterWiring, so the fakes, the store and the controller start fresh.
class TestPrinterRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theControllerComesAtTheStartWithWhatThisPcStored() {
        PrinterWiring w;
        QVERIFY(w.wiring.ready());
        w.fakeQueue().addQueue(QStringLiteral("EPSON"));
        // Stored before start(), because the controller loads its saved printers when it is
        // created at the start. The address names the queue added to the fake spooler above.
        w.wiring.store().setString(
            AppConstants::savedPrintersKey,
            json::toText(json::list(QList<SavedPrinter>{storedPrinter(
                QStringLiteral("[Windows] EPSON"), PrinterConnectionType::windows)})));
        w.start();
        // The log is read before find() is called: find() might create the controller on demand
        // and so hide that the start had not done it.
        const auto& created = Get::creationLog();
        QVERIFY(std::find(created.begin(), created.end(),
                          std::type_index(typeid(PrinterController))) != created.end());
        PrinterController& controller = Get::find<PrinterController>();
        QCOMPARE(controller.printers().size(), 1);
        // The product form and the dashboard find the same controller under their interfaces.
        QCOMPARE(static_cast<PrintPointAssignment*>(&controller),
                 Get::tryFind<PrintPointAssignment>());
        QCOMPARE(static_cast<PrintPointsRefresh*>(&controller), Get::tryFind<PrintPointsRefresh>());
        // The monitor checked the stored queue through the platform's spooler.
        QTRY_COMPARE(controller.onlineStatus(QStringLiteral("p1")), true);
        QVERIFY(w.wiring.settle());
    }

    void aSignInReloadsTheThreeRecords() {
        PrinterWiring w;
        QVERIFY(w.wiring.ready());
        w.start();
        QVERIFY(w.wiring.settle());
        // The start may send requests of its own. They are allowed to settle and are then cleared,
        // so the counts below belong to the sign-in alone.
        w.wiring.backend().clearRequests();
        // Emitting the signal directly tests the printer feature's reaction to it without going
        // through a login.
        Q_EMIT Get::find<AuthController>().signedIn();
        QTRY_COMPARE(w.wiring.backend().requestsTo(AppConstants::userPrintAutomationUri).size(), 1);
        QTRY_COMPARE(w.wiring.backend().requestsTo(AppConstants::printPointsUri).size(), 1);
        QTRY_COMPARE(w.wiring.backend().requestsTo(AppConstants::userPrinterUri).size(), 1);
        QVERIFY(w.wiring.settle());
    }

    // Through the platform's layers: the spooler frames the text itself and never beeps; a USB
    // printer written directly gets the controller's stream, buzzer included.
    void theSendReachesThePlatformLayers() {
        PrinterWiring w;
        QVERIFY(w.wiring.ready());
        w.fakeQueue().addQueue(QStringLiteral("EPSON"));
        // The two ids given here are the ones in the address "usbraw:0483:5743" used below; the
        // controller has to get from them to the device path.
        w.fakePorts().addDevice(QStringLiteral("/dev/usb/lp0"), QStringLiteral("0483"),
                                QStringLiteral("5743"));
        w.start();
        PrinterController& controller = Get::find<PrinterController>();
        QVERIFY(awaitTask(controller.sendTextToPrinter(
            storedPrinter(QStringLiteral("[Windows] EPSON"), PrinterConnectionType::windows),
            QStringLiteral("ação"), false)));
        // One send must make one document. The four letters of "ação" arrive as four bytes, one
        // for each letter, where UTF-8 would take six.
        QCOMPARE(w.fakeQueue().documents.size(), 1);
        QCOMPARE(w.fakeQueue().documents.first().bytes.toHex(' '),
                 QByteArray::fromHex("1b61001b7410"
                                     "61e7e36f"
                                     "1b6405"
                                     "1d5600")
                     .toHex(' '));

        QVERIFY(awaitTask(controller.sendTextToPrinter(
            storedPrinter(QStringLiteral("usbraw:0483:5743"), PrinterConnectionType::usb),
            QStringLiteral("ação"), false)));
        // The same text to the same kind of record, sent by USB: the expected stream differs from
        // the spooler's by the one extra group before the last. Hex with spaces makes a mismatch
        // readable in the test output.
        QCOMPARE(w.fakePorts().written.value(QStringLiteral("/dev/usb/lp0")).toHex(' '),
                 QByteArray::fromHex("1b61001b7410"
                                     "61e7e36f"
                                     "1b6405"
                                     "1b420303"
                                     "1d5600")
                     .toHex(' '));
        QVERIFY(w.wiring.settle());
    }
};

}  // namespace PrinterRegistrationTest

QTEST_GUILESS_MAIN(PrinterRegistrationTest::TestPrinterRegistration)
#include "tst_printer_registration.moc"
