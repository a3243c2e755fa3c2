/*
 * Exercises WindowsUsbDevices against a fake print queue and fake USB ports: address parsing, the
 * choice of a display name, the path from device to port to queue, and the outcome of a direct
 * write. Each case fills the fakes, calls the object under test, then compares return values,
 * recorded calls and, in some cases, lines of the trace file. init() rebuilds the fakes and that
 * object and removes the trace, so a case or data row sees only its own devices and messages.
 * initTestCase() must first have moved the trace into a temporary folder.
 */
#include <QtTest>

#include "features/printer/helpers/windows_print_helper_io.h"
#include "features/printer/helpers/windows_usb_devices_io.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/test_metatypes.h"

namespace WindowsUsbDevicesTest {

using Stage = UsbWriteOutcome::Stage;

// A trace that can't be opened reads as an empty string, so a missing file shows up as a failed
// contains() check in the caller.
QString readTrace() {
    QFile file(printTraceFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The USB printers present, the queue on each one's port, and the direct write with its texts.
class TestWindowsUsbDevices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The trace goes to the temporary folder: this test's own.
        QVERIFY(_temp.isValid());
        // Set before init() runs, because init() deletes whatever file printTraceFilePath() names.
        qputenv("TMPDIR", QFile::encodeName(_temp.path()));
        // If the path doesn't follow the variable, this fails and Qt Test runs none of the cases,
        // so no file outside the temporary folder is removed.
        QCOMPARE(printTraceFilePath(), _temp.filePath(QStringLiteral("win32_print_log.txt")));
    }

    // Qt Test calls this before every test function and again before each data row.
    void init() {
        _queue = std::make_unique<FakePrintQueue>();
        _usb = std::make_unique<FakeUsbPorts>();
        // Built last because it works on these very fakes: cases add devices, ports and queues
        // after this point and expect the object to see them.
        _devices = std::make_unique<WindowsUsbDevices>(*_usb, *_queue);
        QFile::remove(printTraceFilePath());
    }

    // An empty vid marks a row whose address must not parse. It is separate from raw: an address
    // can carry the prefix and still yield no ids.
    void addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::newRow("plain") << QStringLiteral("usbraw:0483:5743") << true
                               << QStringLiteral("0483") << QStringLiteral("5743");
        QTest::newRow("capitals lowered") << QStringLiteral("usbraw:04B8:0E15") << true
                                          << QStringLiteral("04b8") << QStringLiteral("0e15");
        // The parts are not checked for length or digits.
        QTest::newRow("unchecked parts") << QStringLiteral("usbraw:x:12345") << true
                                         << QStringLiteral("x") << QStringLiteral("12345");
        // The prefix alone makes an address raw, but parsing needs exactly two parts after it: one
        // part or three give nothing.
        QTest::newRow("one part") << QStringLiteral("usbraw:0483") << true << QString()
                                  << QString();
        QTest::newRow("three parts")
            << QStringLiteral("usbraw:0483:5743:1") << true << QString() << QString();
        // The prefix is matched with its case, unlike the ids, which are accepted in capitals and
        // lowered.
        QTest::newRow("upper-case prefix")
            << QStringLiteral("USBRAW:0483:5743") << false << QString() << QString();
        QTest::newRow("queue") << QStringLiteral("[Windows] Caixa") << false << QString()
                               << QString();
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(bool, raw);
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QCOMPARE(UsbPrinterDevice::isRawUsbAddress(address), raw);
        const auto ids = UsbPrinterDevice::parseAddress(address);
        QCOMPARE(ids.has_value(), !vid.isEmpty());
        if (ids) {
            QCOMPARE(ids->first, vid);
            QCOMPARE(ids->second, pid);
            // Only the two ids matter to the token, so the other fields stay empty.
            const UsbPrinterDevice device{{}, ids->first, ids->second, {}, {}, {}};
            // The token is rebuilt from the parsed ids, so it comes out in lower case:
            // usbraw:04B8:0E15 returns as usbraw:04b8:0e15.
            QCOMPARE(device.addressToken(), QStringLiteral("usbraw:") + vid + ':' + pid);
        }
    }

    // The name is the trimmed product name, else the description, else a text made from the ids.
    // Here p0 loses its outer spaces, p1 has only a description, and p2 has a blank name and no
    // description, so it becomes "Impressora USB 1fc9:2016".
    void namesFallBackInTurn() {
        _usb->addDevice(QStringLiteral("p0"), QStringLiteral("0483"), QStringLiteral("5743"),
                        QStringLiteral("  Gprinter GP-58  "));
        _usb->addDevice(QStringLiteral("p1"), QStringLiteral("04b8"), QStringLiteral("0e15"))
            .description = QStringLiteral("TM-T20");
        _usb->addDevice(QStringLiteral("p2"), QStringLiteral("1fc9"), QStringLiteral("2016"),
                        QStringLiteral("   "))
            .description = QString();
        const QList<UsbPrinterDevice> devices = _devices->listConnectedUsbPrinters();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].name, QStringLiteral("Gprinter GP-58"));
        QCOMPARE(devices[1].name, QStringLiteral("TM-T20"));
        QCOMPARE(devices[2].name, QStringLiteral("Impressora USB 1fc9:2016"));
        // The plain listing doesn't look up ports; that is left to
        // listConnectedUsbPrintersWithPorts().
        QCOMPARE(devices[0].usbPort, std::nullopt);
        QVERIFY(readTrace().contains(
            QStringLiteral("[USB-RAW] encontrada: Impressora USB 1fc9:2016 (1fc9:2016) -> p2\n")));
    }

    // Follows two joins: device path to port through the port table, then port to queue. Device
    // #B, for example, leads to USB002 and from there to the queue Cozinha.
    void portsAndQueuesMatched() {
        _usb->addDevice(QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#A"), QStringLiteral("0483"),
                        QStringLiteral("5743"), QStringLiteral("Gprinter"));
        _usb->addDevice(QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#B"), QStringLiteral("0483"),
                        QStringLiteral("5743"), QStringLiteral("Gprinter"));
        _usb->addDevice(QStringLiteral("\\\\?\\USB#VID_04B8&PID_0E15#C"), QStringLiteral("04b8"),
                        QStringLiteral("0e15"), QStringLiteral("Epson"));
        // The same paths as the devices', but in lower case, so the lookup has to ignore case.
        _usb->ports = {
            {QStringLiteral("\\\\?\\usb#vid_0483&pid_5743#a"), QStringLiteral("USB001")},
            {QStringLiteral("\\\\?\\usb#vid_0483&pid_5743#b"), QStringLiteral("USB002")},
            {QStringLiteral("\\\\?\\usb#vid_04b8&pid_0e15#c"), QStringLiteral("USB003")}};
        // A queue on a port that no device has; it must not be attached to any of them. The queues
        // are also added in another order than the devices, so a match by position would fail.
        _queue->addQueue(QStringLiteral("Outra"), QStringLiteral("LPT1:"));
        // The port name differs only in case from the table's.
        _queue->addQueue(QStringLiteral("Cozinha"), QStringLiteral("usb002"));
        _queue->addQueue(QStringLiteral("Caixa"), QStringLiteral("USB001"));
        const QList<UsbPrinterDevice> devices = _devices->listConnectedUsbPrintersWithPorts();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].usbPort, QStringLiteral("USB001"));
        QCOMPARE(devices[0].queueName, QStringLiteral("Caixa"));
        // The queue's name replaces the product name "Gprinter". The third device has a port but
        // no queue, so it keeps "Epson".
        QCOMPARE(devices[0].name, QStringLiteral("Caixa"));
        QCOMPARE(devices[1].queueName, QStringLiteral("Cozinha"));
        QCOMPARE(devices[2].usbPort, QStringLiteral("USB003"));
        QCOMPARE(devices[2].queueName, std::nullopt);
        QCOMPARE(devices[2].name, QStringLiteral("Epson"));
        // Two identical printers: every lookup takes the first enumerated.
        QCOMPARE(_devices->spoolerNameForUsbToken(QStringLiteral("usbraw:0483:5743")),
                 QStringLiteral("Caixa"));
        QCOMPARE(_devices->resolveUsbDevicePath(QStringLiteral("usbraw:0483:5743")),
                 QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#A"));
        // The device is present, yet without a queue on its port there is no spooler name to give.
        QCOMPARE(_devices->spoolerNameForUsbToken(QStringLiteral("usbraw:04b8:0e15")),
                 std::nullopt);
        // An address that doesn't parse counts as not connected, even with 0483 devices present;
        // so does a well-formed one whose ids match no device.
        QVERIFY(!_devices->isUsbDeviceConnected(QStringLiteral("usbraw:0483")));
        QVERIFY(!_devices->isUsbDeviceConnected(QStringLiteral("usbraw:0dd4:0195")));
    }

    // A failed table read is traced but doesn't fail the listing: the device is still returned,
    // only without its port.
    void unreadablePortTableLeavesDevicesWithoutPorts() {
        _usb->addDevice(QStringLiteral("p0"), QStringLiteral("0483"), QStringLiteral("5743"));
        _usb->portTableError = QStringLiteral("erro 2");
        _queue->addQueue(QStringLiteral("Caixa"), QStringLiteral("USB001"));
        const QList<UsbPrinterDevice> devices = _devices->listConnectedUsbPrintersWithPorts();
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices[0].usbPort, std::nullopt);
        QVERIFY(readTrace().contains(
            QStringLiteral("[USB-RAW] não foi possível ler UsbPortList: erro 2\n")));
        // No device: neither the table nor the queues are read.
        _usb->present.clear();
        // Drops what the first listing recorded, so the check below covers the second one alone.
        _queue->calls.clear();
        QVERIFY(_devices->listConnectedUsbPrintersWithPorts().isEmpty());
        QVERIFY(_queue->calls.isEmpty());
    }

    // stage and code travel as int and are cast back in writeTexts(). shortBy is how many bytes
    // the fake leaves unwritten, an error without a value means success, and an empty trace means
    // the trace isn't checked.
    void writeTexts_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("shortBy");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QString>("trace");
        QTest::newRow("written") << true << int(Stage::Written) << 0 << qint64(0)
                                 << std::optional<QString>()
                                 << QStringLiteral("escrito 6/6 bytes em /dev/usb/lp0");
        // The stage is Written, so no failure is scripted and the error can come only from the
        // absent device.
        QTest::newRow("unplugged")
            << false << int(Stage::Written) << 0 << qint64(0)
            << std::optional<QString>(
                   QStringLiteral("Impressora USB não está conectada (ou foi trocada de porta)."))
            << QString();
        // Open errors 32 and 5 each get a text with advice for the user; 6 below gets a plain one
        // that just quotes the code.
        QTest::newRow("held by its queue")
            << true << int(Stage::OpenFailed) << 32 << qint64(0)
            << std::optional<QString>(QStringLiteral("A impressora está ocupada pelo Windows. "
                                                     "Feche a fila de impressão dela (ou remova a "
                                                     "impressora instalada) e tente de novo."))
            << QStringLiteral("CreateFile falhou em /dev/usb/lp0 — erro 32");
        QTest::newRow("no permission")
            << true << int(Stage::OpenFailed) << 5 << qint64(0)
            << std::optional<QString>(
                   QStringLiteral("Sem permissão para acessar a impressora USB (erro 5). "
                                  "Tente executar o Quellix como administrador."))
            << QStringLiteral("CreateFile falhou em /dev/usb/lp0 — erro 5");
        QTest::newRow("other open error")
            << true << int(Stage::OpenFailed) << 6 << qint64(0)
            << std::optional<QString>(
                   QStringLiteral("Não foi possível abrir a impressora USB (erro 6)."))
            << QStringLiteral("CreateFile falhou em /dev/usb/lp0 — erro 6");
        QTest::newRow("write failed")
            << true << int(Stage::WriteFailed) << 31 << qint64(0)
            << std::optional<QString>(
                   QStringLiteral("Falha ao enviar dados para a impressora USB (erro 31)."))
            << QStringLiteral("WriteFile falhou — erro 31");
        // The write itself succeeds, but 6 - 2 = 4 bytes are accepted, and a partial count must be
        // reported as an error.
        QTest::newRow("short write")
            << true << int(Stage::Written) << 0 << qint64(2)
            << std::optional<QString>(
                   QStringLiteral("A impressora aceitou só 4 de 6 bytes — verifique o cabo."))
            << QStringLiteral("escrito 4/6 bytes em /dev/usb/lp0");
    }
    void writeTexts() {
        QFETCH(bool, present);
        QFETCH(int, stage);
        QFETCH(int, code);
        QFETCH(qint64, shortBy);
        QFETCH(std::optional<QString>, error);
        QFETCH(QString, trace);
        const QString path = QStringLiteral("/dev/usb/lp0");
        if (present) _usb->addDevice(path, QStringLiteral("0483"), QStringLiteral("5743"));
        // Scripts open failures as well as write failures, keyed by the same path the device was
        // added under.
        if (stage != int(Stage::Written))
            _usb->failWrites(path, static_cast<Stage>(stage), static_cast<std::uint32_t>(code));
        _usb->shortBy[path] = shortBy;
        // The payload is six bytes long, which is where the 6 in the expected texts comes from.
        QCOMPARE(_devices->writeRawToUsbDevice(QStringLiteral("usbraw:0483:5743"), "123456"),
                 error);
        // A present device sees exactly one attempt, even when opening fails, so nothing is
        // retried; an absent one sees none.
        QCOMPARE(_usb->writes.size(), present ? 1 : 0);
        if (!trace.isEmpty())
            QVERIFY2(readTrace().contains(QStringLiteral("[USB-RAW] ") + trace + '\n'),
                     qPrintable(readTrace()));
    }

private:
    // Members are destroyed in reverse order: _devices goes before the fakes it works on, and the
    // folder goes last.
    QTemporaryDir _temp;
    std::unique_ptr<FakePrintQueue> _queue;
    std::unique_ptr<FakeUsbPorts> _usb;
    std::unique_ptr<WindowsUsbDevices> _devices;
};

}  // namespace WindowsUsbDevicesTest

QTEST_GUILESS_MAIN(WindowsUsbDevicesTest::TestWindowsUsbDevices)
#include "tst_windows_usb_devices_io.moc"
