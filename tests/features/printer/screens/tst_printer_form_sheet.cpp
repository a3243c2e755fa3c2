/*
 * Drives the printer form as a user would: it opens the sheet, types, taps and then reads the
 * controller, the fake devices or the last snack message. open() starts the sheet's task and keeps
 * it, and sheet() turns null once something else is on top, which is how tests see that it closed.
 * A save goes from the form through the controller to a fake backend. Tests that need a stored
 * printer add it through the controller first, because a form for a new printer behaves
 * differently once one exists.
 */
#include <QtTest>

#include <QLineEdit>

#include "common/widgets/toggle_switch.h"
#include "features/printer/printer_test_support.h"
#include "features/printer/screens/printer_form_sheet.h"
#include "features/printer/screens/printer_management_screen.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "printer_screen_fixture.h"
#include "util/clock.h"

namespace PrinterFormSheetTest {

using namespace PrinterTestSupport;

namespace {

// The fixed creation time lets a test tell whether a save kept the stored value or made a new one.
SavedPrinter stored(const QString& id, PrinterConnectionType type, const QString& address) {
    SavedPrinter p = printer(id, type, address);
    p.createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return p;
}

}  // namespace

// The printer form over the real controller: what it starts with, what it saves, the replace
// question and the guard on leaving.
class TestPrinterFormSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<PrinterScreenFixture> _f;
    // The task of the sheet now open. Opening again replaces it, and cleanup() resets it before
    // the fixture it runs on.
    std::optional<StartedTask<void>> _open;

    // With no printer the form is for a new one, otherwise it edits the given one. Gives null when
    // the sheet did not come up on top.
    PrinterFormSheet* open(std::optional<SavedPrinter> printer = std::nullopt) {
        _open.emplace(
            startTask(PrinterManagementScreen::showPrinterFormSheet(_f->deps(), printer)));
        EventLoop::runQueued();
        return qobject_cast<PrinterFormSheet*>(_f->top());
    }
    // Null also while a dialog covers the sheet, so call it after the dialog has been answered.
    PrinterFormSheet* sheet() const { return qobject_cast<PrinterFormSheet*>(_f->top()); }
    // Sets the text in one go, replacing what the field held. The field is looked up by object
    // name.
    void type(const char* field, const QString& text) {
        auto* edit = _f->find<QLineEdit>(field);
        QVERIFY(edit);
        edit->setText(text);
    }
    // Goes through the controller and not into its storage, so the printer is stored as a normal
    // save would leave it. Settling lets the follow-up work finish before the form opens.
    void addExisting(SavedPrinter p) {
        QVERIFY(awaitTask(ended(_f->printers.controller->addPrinter(std::move(p)))));
        _f->settle();
    }
    // Counts the requests the fake backend has recorded for this path.
    int postsToPrinter() const {
        return int(_f->printers.api.backend()
                       .requestsTo(QStringLiteral("/api/v1/vendor/user-printer"))
                       .size());
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { _f = std::make_unique<PrinterScreenFixture>(); }
    void cleanup() {
        _open.reset();
        _f.reset();
        // One test fixes the clock; without this the fixed time would leak into the tests after
        // it.
        Clock::reset();
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void aNewPrinterStartsOnUsbAndScansOnce() {
        PrinterFormSheet* form = open();
        QVERIFY(form);
        // One more turn of the event loop gives an unwanted second scan the chance to show in the
        // counts below.
        EventLoop::runQueued();
        const SavedPrinter v = form->formValues();
        QCOMPARE(v.connectionType, PrinterConnectionType::usb);
        QCOMPARE(v.port, QStringLiteral("9100"));
        QCOMPARE(v.paperSize, QStringLiteral("80mm"));
        QCOMPARE(v.viasImpressao, 1);
        QCOMPARE(v.isDefault, false);
        QVERIFY(v.autoPrintFiscal && v.receiveCancelamentoMesa && v.beepOnPrint);
        QCOMPARE(_f->find<QPushButton>("typeTile_usb")->property("selected").toBool(), true);
        // One scan and one reading of the device lists: opening the form must not start the search
        // twice.
        QCOMPARE(_f->printers.discovery->streams.size(), 1);
        QCOMPARE(_f->listReadings, 1);
        // The preset values count as the starting point, so an untouched new form may be left
        // without a question.
        QVERIFY(!form->hasUnsavedChanges());
    }

    void anEditedPrinterStartsFromItsValuesAndScansNothing() {
        // Each value set here differs from a new form's preset (80mm, one copy, fiscal printing
        // on), so a form that ignored the printer would fail.
        SavedPrinter p = stored(QStringLiteral("7"), PrinterConnectionType::wifi, "10.0.0.9");
        p.paperSize = QStringLiteral("58mm");
        p.viasImpressao = 3;
        p.autoPrintFiscal = false;
        PrinterFormSheet* form = open(p);
        EventLoop::runQueued();
        QCOMPARE(form->formValues().paperSize, QStringLiteral("58mm"));
        QCOMPARE(form->formValues().viasImpressao, 3);
        QCOMPARE(form->formValues().autoPrintFiscal, false);
        QCOMPARE(_f->text("copiesValue"), QStringLiteral("3"));
        // An edited printer already has its address, so nothing is searched until the user taps a
        // type.
        QVERIFY(_f->printers.discovery->streams.isEmpty());
        QCOMPARE(_f->listReadings, 0);
    }

    void savingANewPrinterAddsItThroughTheController() {
        // The id of a new printer is the clock's milliseconds written as text, so this time gives
        // "1765000000123" below.
        Clock::set(QDateTime::fromMSecsSinceEpoch(1'765'000'000'123));
        open();
        // The blanks around the name and address are there on purpose: the save has to trim both.
        type("printerName", QStringLiteral("  Caixa  "));
        type("printerAddress", QStringLiteral(" usbraw:0fe6:811e "));
        // Copies start at 1, so one tap gives the 2 expected below.
        PrinterScreenFixture::click(_f->find<QPushButton>("copiesPlus"));
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        _f->settle();
        QCOMPARE(_f->printers.controller->printers().size(), 1);
        const SavedPrinter saved = _f->printers.controller->printers().first();
        QCOMPARE(saved.id, QStringLiteral("1765000000123"));
        QCOMPARE(saved.name, QStringLiteral("Caixa"));
        QCOMPARE(saved.address, QStringLiteral("usbraw:0fe6:811e"));
        QCOMPARE(saved.viasImpressao, 2);
        QVERIFY(saved.enabled);
        // One save must send one request, not one per changed field or a repeat.
        QCOMPARE(postsToPrinter(), 1);
        QVERIFY(!sheet());
        QCOMPARE(_f->lastSnack(), QStringLiteral("Sucesso: Impressora adicionada."));
    }

    void aMissingNameOrAddressStopsTheSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // Blanks alone count as missing, since the check works on the trimmed text. The name is
        // filled in the second row so that the address is what stops the save.
        QTest::newRow("name blank") << "   "
                                    << "10.0.0.1"
                                    << "Erro: Informe o nome da impressora.";
        QTest::newRow("address blank") << "Caixa"
                                       << "  "
                                       << "Erro: Informe o endereço da impressora.";
    }
    void aMissingNameOrAddressStopsTheSave() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        open();
        type("printerName", name);
        type("printerAddress", address);
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        _f->settle();
        QCOMPARE(_f->lastSnack(), message);
        QVERIFY(sheet());
        // A refused save keeps the sheet and what was typed, still marked as unsaved.
        QVERIFY(sheet()->hasUnsavedChanges());
        QVERIFY(_f->printers.controller->printers().isEmpty());
    }

    void aSecondPrinterAsksToReplaceTheFirst() {
        SavedPrinter first =
            stored(QStringLiteral("111"), PrinterConnectionType::usb, "usbraw:0001:0002");
        // With a printer already stored, saving a new one becomes a question of replacing it.
        addExisting(first);
        open();
        PrinterScreenFixture::click(_f->find<QPushButton>("typeTile_wifi"));
        type("printerName", QStringLiteral("Nova"));
        type("printerAddress", QStringLiteral("192.168.0.50"));
        type("printerPort", QStringLiteral("9101"));
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        // The save stops at this dialog; nothing is stored before it is answered.
        QCOMPARE(_f->top()->objectName(), QStringLiteral("printerReplaceDialog"));
        QCOMPARE(_f->text("dialogTitle"), QStringLiteral("Impressora já cadastrada"));
        QCOMPARE(_f->text("dialogBody"),
                 QStringLiteral("Você já possui a impressora \"Impressora 111\" cadastrada.\n\n"
                                "Deseja substituí-la pela nova configuração?"));
        QVERIFY(_f->screenshots(QStringLiteral("printer_form_replace")));
        // "cancel" leaves the sheet with what was typed.
        PrinterScreenFixture::click(_f->find<QPushButton>("dialogCancel"));
        QVERIFY(sheet());
        QCOMPARE(_f->find<QLineEdit>("printerName")->text(), QStringLiteral("Nova"));
        // Cancelling changes neither side: the typed values stay in the sheet and the stored
        // printer keeps its old name.
        QCOMPARE(_f->printers.controller->printers().first().name,
                 QStringLiteral("Impressora 111"));

        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        PrinterScreenFixture::click(_f->find<QPushButton>("dialogConfirm"));
        _f->settle();
        QVERIFY(!sheet());
        QCOMPARE(_f->printers.controller->printers().size(), 1);
        const SavedPrinter replaced = _f->printers.controller->printers().first();
        // Replacing is an update in place. The id and creation time come from the first printer,
        // the name, type, address and port from the form.
        QCOMPARE(replaced.id, first.id);
        QCOMPARE(replaced.createdAt, first.createdAt);
        // A new form carries false here, so true shows that the value was not taken from the form.
        QCOMPARE(replaced.isDefault, true);
        QCOMPARE(replaced.name, QStringLiteral("Nova"));
        QCOMPARE(replaced.connectionType, PrinterConnectionType::wifi);
        QCOMPARE(replaced.address, QStringLiteral("192.168.0.50"));
        QCOMPARE(replaced.port, QStringLiteral("9101"));
        QCOMPARE(_f->lastSnack(), QStringLiteral("Sucesso: Impressora atualizada."));
    }

    void anEditIsSavedSwitchedOnWithItsIdentityAndADefaultPort() {
        SavedPrinter p = stored(QStringLiteral("5"), PrinterConnectionType::bluetooth, "AA:BB");
        // Saving an edit switches the printer on again, even one that was off.
        p.enabled = false;
        // An empty port is filled with 9100 on saving, although a Bluetooth printer has no use for
        // it.
        p.port = QString();
        p.autoPrintConferencia = false;
        addExisting(p);
        // Has to be set before open(), as the form decides while it is built whether to show the
        // table switches.
        _f->tables = false;
        open(_f->printers.controller->printers().first());
        // Without tables the table switches are not shown, yet their values are kept.
        QVERIFY(!_f->find<ToggleSwitch>("autoPrintConferencia"));
        QVERIFY(!_f->find<ToggleSwitch>("receiveCancelamentoMesa"));
        // One tap turns it off, so the save has one real change beside the values that must be
        // kept.
        PrinterScreenFixture::click(_f->find<ToggleSwitch>("beepOnPrint"));
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        _f->settle();
        const SavedPrinter saved = _f->printers.controller->printers().first();
        QCOMPARE(saved.id, p.id);
        QCOMPARE(saved.createdAt, p.createdAt);
        QVERIFY(saved.enabled);
        QCOMPARE(saved.port, QStringLiteral("9100"));
        // The hidden switch was false before and must stay false; falling back to a preset for
        // switches not shown would lose it.
        QCOMPARE(saved.autoPrintConferencia, false);
        QCOMPARE(saved.beepOnPrint, false);
    }

    void theCopiesStayBetweenOneAndFive() {
        open();
        auto* minus = _f->find<QPushButton>("copiesMinus");
        auto* plus = _f->find<QPushButton>("copiesPlus");
        // A new form stands at 1, the lower limit, so the minus button starts disabled.
        QVERIFY(!minus->isEnabled());
        // Four taps lead from 1 to 5; the last two meet a disabled button and change nothing.
        for (int i = 0; i < 6; ++i) PrinterScreenFixture::click(plus);
        QCOMPARE(_f->text("copiesValue"), QStringLiteral("5"));
        QVERIFY(!plus->isEnabled());
        QVERIFY(minus->isEnabled());
        QCOMPARE(sheet()->formValues().viasImpressao, 5);
    }

    // The picker and the port field exclude each other: a network printer is typed in, the other
    // two kinds are picked from a scan.
    void aTypeTileDecidesPickerPortAndScan_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("addressLabel");
        QTest::addColumn<int>("scans");
        QTest::newRow("Rede") << "typeTile_wifi" << false << "Endereço IP" << 0;
        QTest::newRow("USB") << "typeTile_usb" << true << "Identificador do dispositivo" << 1;
        QTest::newRow("Bluetooth")
            << "typeTile_bluetooth" << true << "Endereço do dispositivo" << 1;
    }
    void aTypeTileDecidesPickerPortAndScan() {
        QFETCH(QString, tile);
        QFETCH(bool, picker);
        QFETCH(QString, addressLabel);
        QFETCH(int, scans);
        // Starts from a stored printer because an edit does not scan on opening, so any scan
        // counted below comes from the tap.
        open(stored(QStringLiteral("1"), PrinterConnectionType::usb, "x"));
        PrinterScreenFixture::click(_f->find<QPushButton>(tile.toLatin1().constData()));
        QCOMPARE(_f->find<QWidget>("printerPickerHolder")->isVisibleTo(sheet()), picker);
        // isVisibleTo asks whether the field would show if the sheet did, so the answer does not
        // depend on the window being on screen.
        QCOMPARE(_f->find<QLineEdit>("printerPort")->isVisibleTo(sheet()), !picker);
        QCOMPARE(_f->text("printerAddressLabel"), addressLabel);
        // Tapping USB scans even though the printer is a USB one already.
        QCOMPARE(int(_f->printers.discovery->streams.size()), scans);
        QVERIFY(sheet()->hasUnsavedChanges());
        // The chosen tile's icon stands out from the accent; the others keep their type's tint.
        for (const char* other : {"typeTile_usb", "typeTile_wifi", "typeTile_bluetooth"}) {
            auto* icon =
                _f->find<QPushButton>(other)->findChild<ConnectionTypeIcon*>("connectionTypeIcon");
            QVERIFY(icon);
            QCOMPARE(icon->onAccent(), tile == QLatin1String(other));
        }
        // The tile name loses its first nine characters, "typeTile_", so "typeTile_wifi" gives the
        // picture "printer_form_wifi".
        QVERIFY(_f->screenshots(QStringLiteral("printer_form_") + tile.mid(9)));
    }

    void aWindowsPrinterKeepsItsTypeUntilATileIsTapped() {
        addExisting(stored(QStringLiteral("9"), PrinterConnectionType::windows, "[Windows] Caixa"));
        open(_f->printers.controller->printers().first());
        // The form has no tile for the Windows kind, so none may look chosen; a marked tile would
        // suggest that the type had changed.
        for (const char* tile : {"typeTile_usb", "typeTile_wifi", "typeTile_bluetooth"})
            QVERIFY(!_f->find<QPushButton>(tile)->property("selected").toBool());
        QVERIFY(_f->find<PrinterPickerField>("printerPickerField"));
        QCOMPARE(_f->text("printerAddressLabel"), QStringLiteral("Endereço do dispositivo"));
        // With no device chosen yet, the picker shows the stored address.
        QCOMPARE(_f->text("printerPickerText"), QStringLiteral("[Windows] Caixa"));
        // Saved without touching a tile: the type has to pass through the form unchanged.
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormSave"));
        _f->settle();
        QCOMPARE(_f->printers.controller->printers().first().connectionType,
                 PrinterConnectionType::windows);
    }

    void aChoiceFillsTheAddressAndOnlyAnEmptyName_data() {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty name takes the label") << ""
                                                    << "Elgin i9";
        QTest::newRow("typed name stays") << "Balcão"
                                          << "Balcão";
    }
    void aChoiceFillsTheAddressAndOnlyAnEmptyName() {
        QFETCH(QString, typedName);
        QFETCH(QString, name);
        // The device and the Windows queue share the port USB001. The address expected below is
        // built from the device's two ids, "0fe6" and "811e", not from the queue's name.
        _f->lists.usb = {UsbPrinterDevice{QStringLiteral("p"), QStringLiteral("0fe6"),
                                          QStringLiteral("811e"), QStringLiteral("Elgin i9"),
                                          QStringLiteral("USB001"), std::nullopt}};
        _f->lists.queues = {{QStringLiteral("Caixa"), QStringLiteral("USB001")}};
        open();
        EventLoop::runQueued();
        // Typed before the choice, as the form looks at the name field when a device is picked.
        type("printerName", typedName);
        // The scan the form started is over: the picker reads the lists alone.
        _f->printers.controller->stopScan();
        EventLoop::runQueued();
        PrinterScreenFixture::click(_f->find<PrinterPickerField>("printerPickerField"));
        QCOMPARE(_f->top()->objectName(), QStringLiteral("printerPickerDialog"));
        if (typedName.isEmpty()) QVERIFY(_f->screenshots(QStringLiteral("printer_picker_dialog")));
        PrinterScreenFixture::click(_f->find<QPushButton>("printerPickerCard"));
        // Choosing a card closes the dialog, which puts the sheet back on top.
        QVERIFY(sheet());
        QCOMPARE(_f->find<QLineEdit>("printerAddress")->text(), QStringLiteral("usbraw:0fe6:811e"));
        // The label fills the name just when it was empty; a name the user typed is not
        // overwritten.
        QCOMPARE(_f->find<QLineEdit>("printerName")->text(), name);
        QCOMPARE(_f->text("printerPickerText"), QStringLiteral("Elgin i9"));
    }

    void aTestNeedsAnAddressAndNamesAnUnnamedPrinterTeste() {
        open();
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormTest"));
        _f->settle();
        QCOMPARE(_f->lastSnack(), QStringLiteral("Erro: Informe o endereço da impressora."));
        // The missing address is caught before anything is sent to a device.
        QVERIFY(_f->printers.transport->calls.isEmpty());
        type("printerAddress", QStringLiteral("usbraw:0fe6:811e"));
        // The fake device has to be connected before the second tap, or the test print would find
        // nothing there.
        _f->printers.transport->usbConnected.insert(QStringLiteral("usbraw:0fe6:811e"), true);
        PrinterScreenFixture::click(_f->find<QPushButton>("printerFormTest"));
        _f->settle();
        QVERIFY(_f->printers.transport->calls.contains(QStringLiteral("target usbraw:0fe6:811e")));
        // No name was typed, and for a test print that is no error: "Teste" is printed in its
        // place.
        QVERIFY(_f->printers.transport->lastBytes.contains("Teste"));
        // The test runs under an id of its own, so it cannot be taken for a stored printer.
        QVERIFY(sheet()->testPrinterId().startsWith(QStringLiteral("form_test_")));
    }

    void leavingAsksOnlyAfterAChange() {
        PrinterFormSheet* form = open();
        // Nothing was changed, so the sheet closes at once, with no dialog to answer.
        form->requestDismiss();
        EventLoop::runQueued();
        QVERIFY(!sheet());

        form = open();
        // A single tap on another paper size is enough to make the form count as changed.
        PrinterScreenFixture::click(_f->find<QPushButton>("paperTile_58mm"));
        form->requestDismiss();
        EventLoop::runQueued();
        QCOMPARE(_f->top()->objectName(), QStringLiteral("discardChangesDialog"));
        PrinterScreenFixture::click(_f->find<QPushButton>("discardKeepEditing"));
        // The very same sheet has to be back, with the 58mm choice still in it.
        QCOMPARE(sheet(), form);
        QCOMPARE(form->formValues().paperSize, QStringLiteral("58mm"));
        // A tap beside the sheet asks the same.
        const QList<QWidget*> shades =
            _f->hosted.host().findChildren<QWidget*>(QStringLiteral("navigatorShade"));
        QVERIFY(!shades.isEmpty());
        // Clicks the last shade found, near its top left corner, where the sheet does not cover
        // it.
        QTest::mouseClick(shades.last(), Qt::LeftButton, {}, QPoint(10, 10));
        EventLoop::runQueued();
        QCOMPARE(_f->top()->objectName(), QStringLiteral("discardChangesDialog"));
        PrinterScreenFixture::click(_f->find<QPushButton>("discardLeave"));
        // Leaving closes the dialog and the sheet together, in one tap.
        QVERIFY(!sheet());
    }
};

}  // namespace PrinterFormSheetTest

QTEST_MAIN(PrinterFormSheetTest::TestPrinterFormSheet)
#include "tst_printer_form_sheet.moc"
