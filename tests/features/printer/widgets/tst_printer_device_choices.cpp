/*
 * Checks the functions that turn printers into choices: entries from plugged-in or scanned
 * devices, entries from Windows queues, the label for a stored address, and the pairing hint. Each
 * test is a pair of slots: the one ending in _data fills a table, and its namesake runs once per
 * row and fetches the columns by name. Inputs are plain values passed straight to the functions,
 * so no printer, scan or window takes part. Entries and labels are compared exactly, the hint only
 * by its opening words.
 */
#include <QtTest>

#include "features/printer/widgets/printer_device_choices.h"
#include "support/test_metatypes.h"

namespace PrinterDeviceChoicesTest {

namespace {

using Entries = QList<PrinterPickerEntry>;
using Discovered = QList<DiscoveredDevice>;

// Only the vid goes into the device path, so two devices with the same vid get the same path here.
// Leaving out port and queue gives a device whose second line names no port and reads "sem
// driver".
UsbPrinterDevice usb(const QString& name, const QString& vid, const QString& pid,
                     std::optional<QString> port = std::nullopt,
                     std::optional<QString> queue = std::nullopt) {
    return UsbPrinterDevice{QStringLiteral("\\\\?\\usb#vid_") + vid, vid, pid, name, port, queue};
}

// A detail of std::nullopt means no second line at all, which is not the same as a detail holding
// an empty string.
PrinterPickerEntry entry(const QString& label, std::optional<QString> detail,
                         const QString& value) {
    return {label, std::move(detail), value};
}

}  // namespace

// The choices both printer forms offer, the label of a typed address and the pairing notice.
class TestPrinterDeviceChoices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detectedChoices_data() {
        // QFETCH finds a column by name and checks its type, so a column renamed or retyped here
        // must change in detectedChoices() too.
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<QList<UsbPrinterDevice>>("plugged");
        QTest::addColumn<Discovered>("found");
        QTest::addColumn<Entries>("expected");
        const PrinterConnectionType bt = PrinterConnectionType::bluetooth;
        // The second line joins port, ids, direct connection and driver state with bullets. The
        // value is "usbraw:" plus vid and pid, so 0fe6 and 811e give usbraw:0fe6:811e and the port
        // has no part in it.
        QTest::newRow("usb: port, ids and a driver")
            << PrinterConnectionType::usb
            << QList<UsbPrinterDevice>{usb("Elgin i9", "0fe6", "811e", QStringLiteral("USB001"),
                                           QStringLiteral("Elgin i9"))}
            << Discovered{}
            << Entries{entry("Elgin i9",
                             QStringLiteral("Porta USB001 • 0fe6:811e • conexão direta "
                                            "• driver instalado"),
                             "usbraw:0fe6:811e")};
        // A missing port drops its part instead of leaving a gap, so the line starts with the ids.
        QTest::newRow("usb: no port, no driver")
            << PrinterConnectionType::usb
            << QList<UsbPrinterDevice>{usb("Impressora USB 0483:5743", "0483", "5743")}
            << Discovered{}
            << Entries{entry("Impressora USB 0483:5743",
                             QStringLiteral("0483:5743 • conexão direta • sem driver"),
                             "usbraw:0483:5743")};
        // The found device even carries the usb type, yet the list stays empty: for usb only the
        // plugged devices count.
        QTest::newRow("usb ignores what a scan found")
            << PrinterConnectionType::usb << QList<UsbPrinterDevice>{}
            << Discovered{{"GP-58", "AA:BB", PrinterConnectionType::usb}} << Entries{};
        // Trimming has to come before the comparison: " 00:11:22 " and "00:11:22" become the same
        // address, and the name of the first, MPT-II, is kept.
        QTest::newRow("same trimmed address once, the first")
            << bt << QList<UsbPrinterDevice>{}
            << Discovered{{"MPT-II", " 00:11:22 ", bt}, {"Outra", "00:11:22", bt}}
            << Entries{entry("MPT-II", QStringLiteral("00:11:22"), "00:11:22")};
        // Three spaces trim to nothing, which leaves no value that a pick could hand over.
        QTest::newRow("blank address left out")
            << bt << QList<UsbPrinterDevice>{} << Discovered{{"MPT-II", "   ", bt}} << Entries{};
        // The address moves up to be the label, and the detail is dropped because it would only
        // repeat it.
        QTest::newRow("no name: the address, no second line")
            << bt << QList<UsbPrinterDevice>{} << Discovered{{"  ", "00:11:22", bt}}
            << Entries{entry("00:11:22", std::nullopt, "00:11:22")};
        QTest::newRow("another type's devices left out")
            << bt << QList<UsbPrinterDevice>{}
            << Discovered{{"Rede", "10.0.0.5", PrinterConnectionType::wifi}} << Entries{};
        // What the scan of this platform reports: names only, so nothing can be picked.
        QTest::newRow("names without addresses")
            << bt << QList<UsbPrinterDevice>{} << Discovered{{"MPT-II", QString(), bt}}
            << Entries{};
    }
    void detectedChoices() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(QList<UsbPrinterDevice>, plugged);
        QFETCH(Discovered, found);
        QFETCH(Entries, expected);
        // Comparing whole lists also checks the order of the entries and that there are no extra
        // ones.
        QCOMPARE(PrinterDeviceChoices::detectedEntries(type, plugged, found), expected);
    }

    void windowsChoices_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<Entries>("expected");
        // A queue's name serves as both label and value. PDF has an empty port, so its detail is
        // std::nullopt and not "Porta " with nothing after it.
        QTest::newRow("usb lists the queues")
            << PrinterConnectionType::usb
            << Entries{entry("Caixa", QStringLiteral("Porta USB001"), "Caixa"),
                       entry("PDF", std::nullopt, "PDF")};
        QTest::newRow("bluetooth none") << PrinterConnectionType::bluetooth << Entries{};
        QTest::newRow("windows none") << PrinterConnectionType::windows << Entries{};
    }
    void windowsChoices() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(Entries, expected);
        // The same two queues go to every row, so an empty result can come only from the
        // connection type.
        const QList<WindowsSpoolerPrinter> queues{
            {QStringLiteral("Caixa"), QStringLiteral("USB001")},
            {QStringLiteral("PDF"), QString()}};
        QCOMPARE(PrinterDeviceChoices::windowsEntries(type, queues), expected);
    }

    void currentLabel_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("expected");
        // Spaces alone give no label, not an empty one, so a caller can tell that nothing is
        // chosen.
        QTest::newRow("blank") << "   " << std::optional<QString>();
        QTest::newRow("a detected choice")
            << "usbraw:0fe6:811e" << std::optional<QString>(QStringLiteral("Elgin i9"));
        // The address is trimmed before it is looked up, so " Caixa " still finds the queue Caixa.
        QTest::newRow("a queue") << " Caixa " << std::optional<QString>(QStringLiteral("Caixa"));
        // Neither list holds this address, so the label is built from its two ids: 0FE6:AB12
        // becomes "USB 0fe6:ab12" with the unplugged mark.
        QTest::newRow("unplugged raw usb, ids lower-cased")
            << "usbraw:0FE6:AB12"
            << std::optional<QString>(QStringLiteral("USB 0fe6:ab12 (desconectada)"));
        // This begins like the detected usbraw:0fe6:811e but does not match it, since values are
        // compared whole. The unplugged label needs exactly two parts after the prefix.
        QTest::newRow("three parts: the address itself")
            << "usbraw:0fe6:811e:1" << std::optional<QString>(QStringLiteral("usbraw:0fe6:811e:1"));
        QTest::newRow("one part: the address itself")
            << "usbraw:0fe6" << std::optional<QString>(QStringLiteral("usbraw:0fe6"));
        QTest::newRow("anything else")
            << "AA:BB:CC" << std::optional<QString>(QStringLiteral("AA:BB:CC"));
    }
    void currentLabel() {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, expected);
        const Entries detected{entry("Elgin i9", std::nullopt, "usbraw:0fe6:811e")};
        const Entries windows{entry("Caixa", std::nullopt, "Caixa")};
        QCOMPARE(PrinterDeviceChoices::selectedLabel(address, detected, windows), expected);
    }

    void pairingHint_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<bool>("noDetected");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("shown");
        // The hint needs all three conditions: bluetooth, nothing detected and no scan running.
        // Each of the other rows changes just one of them and loses the hint.
        QTest::newRow("bluetooth, nothing, idle")
            << PrinterConnectionType::bluetooth << true << false << true;
        QTest::newRow("bluetooth while scanning")
            << PrinterConnectionType::bluetooth << true << true << false;
        QTest::newRow("bluetooth with a device")
            << PrinterConnectionType::bluetooth << false << false << false;
        QTest::newRow("usb, nothing, idle") << PrinterConnectionType::usb << true << false << false;
    }
    void pairingHint() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(bool, noDetected);
        QFETCH(bool, loading);
        QFETCH(bool, shown);
        const std::optional<QString> hint =
            PrinterDeviceChoices::pairingHint(type, noDetected, loading);
        QCOMPARE(hint.has_value(), shown);
        // The hint is dereferenced only when one is expected, and the comparison above has already
        // proved that it exists.
        if (shown) QVERIFY(hint->startsWith(QStringLiteral("A impressora precisa estar pareada")));
    }
};

}  // namespace PrinterDeviceChoicesTest

// This main creates no GUI application, so a test that needs a widget cannot be added here without
// changing it.
QTEST_GUILESS_MAIN(PrinterDeviceChoicesTest::TestPrinterDeviceChoices)
#include "tst_printer_device_choices.moc"
