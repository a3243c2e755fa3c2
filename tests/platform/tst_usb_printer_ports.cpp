#include <QtTest>

#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/usb_printer_ports.h"
#include "support/usb_sysfs_tree.h"

namespace UsbPrinterPortsTest {

// The Linux USB printer ports: sysfs listing under a root of our choice and writes to the nodes.
class TestUsbPrinterPorts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        _sysfs = std::make_unique<UsbSysfsTree>();
        // A write never runs out of time while a reader of the case's own, on a thread a busy
        // machine may run late, takes the bytes; the case of a printer that stops taking them
        // shortens it.
        _ports = portsWithWriteLimit(TestWaits::limitMs);
        _log.clear();
    }

    void listsPrintersInNodeOrder() {
        _sysfs->addPrinter("lp10", "1-4", "1FC9", "2016");
        _sysfs->addPrinter("lp0", "1-1", "0483", "5743", "Gprinter", "GP-58");
        _sysfs->addPrinter("lp2", "1-2", "04b8", "0e15", QString(), "TM-T20");
        const QList<UsbPortDevice> devices = list();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].devicePath, _sysfs->node("lp0"));
        QCOMPARE(devices[0].vid, QStringLiteral("0483"));
        QCOMPARE(devices[0].pid, QStringLiteral("5743"));
        QCOMPARE(devices[0].friendlyName, QStringLiteral("Gprinter GP-58"));
        QCOMPARE(devices[0].description, QStringLiteral("GP-58"));
        QCOMPARE(devices[1].friendlyName, QStringLiteral("TM-T20"));
        QCOMPARE(devices[2].devicePath, _sysfs->node("lp10"));
        QCOMPARE(devices[2].vid, QStringLiteral("1fc9"));
        QCOMPARE(devices[2].friendlyName, std::nullopt);
        QVERIFY(_log.isEmpty());
        // Each device is the port it is known by.
        const auto ports = _ports->portNames(nullptr);
        QCOMPARE(ports.size(), 3);
        QCOMPARE(ports[0].second, _sysfs->node("lp0"));
    }

    void skipsWhatIsNoPrinter() {
        _sysfs->addPrinter("lp0", "1-1", "04x3", "5743");
        _sysfs->addPrinter("lp1", "1-2", "0483", "574");
        _sysfs->addPrinter("hiddev0", "1-3", "046d", "c077");
        const QList<UsbPortDevice> devices = list();
        QVERIFY(devices.isEmpty());
        QCOMPARE(_log, (QStringList{QStringLiteral("caminho sem VID/PID reconhecível, ignorado: ") +
                                        _sysfs->node("lp0"),
                                    QStringLiteral("caminho sem VID/PID reconhecível, ignorado: ") +
                                        _sysfs->node("lp1")}));
    }

    void missingTreeListsNothing() {
        UsbPrinterPortsOptions options;
        options.sysfsRoot = QStringLiteral("/nonexistent/sys");
        QVERIFY(UsbPrinterPorts::createDefault(options)->devices({}).isEmpty());
    }

    void writesToTheNode() {
        _sysfs->addPrinter("lp0", "1-1", "0483", "5743");
        FifoReader reader(_sysfs->node("lp0"));
        reader.start();
        QByteArray bytes(100000, '\0');
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
        const UsbWriteOutcome outcome = writeOnceOpen(_sysfs->node("lp0"), bytes);
        QCOMPARE(int(outcome.stage), int(UsbWriteOutcome::Stage::Written));
        QCOMPARE(outcome.written, bytes.size());
        QVERIFY(reader.wait(TestWaits::limitMs));
        QCOMPARE(reader.bytes, bytes);
    }

    void deviceThatStopsTakingBytesIsAShortWrite() {
        _sysfs->addPrinter("lp0", "1-1", "0483", "5743");
        // A printer that takes a small buffer and then nothing more (its reader never reads).
        const int readEnd =
            ::open(QFile::encodeName(_sysfs->node("lp0")).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(readEnd >= 0);
        const int capacity = ::fcntl(readEnd, F_SETPIPE_SZ, 4096);
        QVERIFY(capacity > 0);
        const UsbWriteOutcome outcome =
            portsWithWriteLimit(200)->write(_sysfs->node("lp0"), QByteArray(3 * capacity, 'x'));
        QCOMPARE(int(outcome.stage), int(UsbWriteOutcome::Stage::Written));
        QCOMPARE(outcome.written, qint64(capacity));
        ::close(readEnd);
    }

    void readerGoneMidWriteIsAWriteFailure() {
        _sysfs->addPrinter("lp0", "1-1", "0483", "5743");
        // A printer that takes a few bytes and goes away (unplugged in the middle of a receipt).
        FifoReader reader(_sysfs->node("lp0"));
        reader.stopAfter = 100;
        reader.start();
        const UsbWriteOutcome outcome =
            writeOnceOpen(_sysfs->node("lp0"), QByteArray(1 << 20, 'x'));
        // A broken pipe is an error; the process lives on (no SIGPIPE reaches it).
        QCOMPARE(int(outcome.stage), int(UsbWriteOutcome::Stage::WriteFailed));
        QCOMPARE(outcome.code, std::uint32_t(EPIPE));
        QVERIFY(reader.wait(TestWaits::limitMs));
    }

    void openFailures_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<uint>("code");
        QTest::newRow("no such node") << QStringLiteral("lp9") << uint(ENOENT);
        // A node nobody is reading: the printer is not there.
        QTest::newRow("nobody reading") << QStringLiteral("lp0") << uint(ENXIO);
    }
    void openFailures() {
        QFETCH(QString, node);
        QFETCH(uint, code);
        _sysfs->addPrinter("lp0", "1-1", "0483", "5743");
        const UsbWriteOutcome outcome = _ports->write(_sysfs->node(node), "x");
        QCOMPARE(int(outcome.stage), int(UsbWriteOutcome::Stage::OpenFailed));
        QCOMPARE(outcome.code, code);
    }

    void openErrorNumbers_data() {
        QTest::addColumn<int>("systemError");
        QTest::addColumn<uint>("code");
        QTest::newRow("busy") << EBUSY << 32u;
        QTest::newRow("access") << EACCES << 5u;
        QTest::newRow("not permitted") << EPERM << 5u;
        QTest::newRow("no device") << ENODEV << uint(ENODEV);
    }
    void openErrorNumbers() {
        QFETCH(int, systemError);
        QFETCH(uint, code);
        QCOMPARE(usbOpenErrorCode(systemError), code);
    }

    void windowsInterfacePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ids");
        QTest::newRow("lower") << QStringLiteral("\\\\?\\usb#vid_0483&pid_5743#5&1a2b#{28d78fad}")
                               << QStringLiteral("0483:5743");
        QTest::newRow("digits in capitals")
            << QStringLiteral("\\\\?\\usb#vid_04B8&pid_0E15#x") << QStringLiteral("04b8:0e15");
        QTest::newRow("VID in capitals")
            << QStringLiteral("\\\\?\\USB#VID_0483&PID_5743#x") << QString();
        QTest::newRow("three digits")
            << QStringLiteral("\\\\?\\usb#vid_483&pid_5743#x") << QString();
    }
    void windowsInterfacePaths() {
        QFETCH(QString, path);
        QFETCH(QString, ids);
        const auto parsed = parseUsbVidPid(path);
        QCOMPARE(parsed ? parsed->first + ':' + parsed->second : QString(), ids);
    }

private:
    std::unique_ptr<UsbPrinterPorts> portsWithWriteLimit(int ms) const {
        UsbPrinterPortsOptions options;
        options.sysfsRoot = _sysfs->sysfsRoot();
        options.devRoot = _sysfs->devRoot();
        options.writeTimeoutMs = ms;
        return UsbPrinterPorts::createDefault(options);
    }

    // The reader's thread may not have opened its end yet, and a node nobody reads cannot be
    // opened: tries until the open succeeds, then the write is the one that counts.
    UsbWriteOutcome writeOnceOpen(const QString& node, const QByteArray& bytes) {
        QDeadlineTimer deadline(TestWaits::limitMs);
        UsbWriteOutcome outcome;
        do {
            outcome = _ports->write(node, bytes);
            if (outcome.stage != UsbWriteOutcome::Stage::OpenFailed || outcome.code != ENXIO) break;
            QTest::qWait(5);
        } while (!deadline.hasExpired());
        return outcome;
    }

    QList<UsbPortDevice> list() {
        return _ports->devices([this](const QString& line) { _log.append(line); });
    }

    std::unique_ptr<UsbSysfsTree> _sysfs;
    std::unique_ptr<UsbPrinterPorts> _ports;
    QStringList _log;
};

}  // namespace UsbPrinterPortsTest

QTEST_GUILESS_MAIN(UsbPrinterPortsTest::TestUsbPrinterPorts)
#include "tst_usb_printer_ports.moc"
