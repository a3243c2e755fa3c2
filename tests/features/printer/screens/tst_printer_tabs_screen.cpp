/*
 * Drives the printer list through a hosted navigator and a real controller whose network
 * connections pass through a scripted connector. A test adds printers through the controller,
 * opens the list by its named route, then finds widgets by object name, clicks them and reads the
 * result from the screen or from the controller. The connector can hold a connection at its gate
 * or redirect it to a local port, which is how the passing states are made to stay still. The
 * printers have to be added before the list is opened, and queued events must run before the
 * widgets are read.
 */
#include <QtTest>

#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QTcpServer>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/printer/screens/printer_management_screen.h"
#include "features/printer/screens/printer_tabs_screen.h"
#include "common/widgets/toggle_switch.h"
#include "printer_screen_fixture.h"

namespace PrinterTabsScreenTest {

using namespace PrinterTestSupport;

// The printer list: the empty state, each card's status, address and marks, and the actions.
class TestPrinterTabsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PrinterScreenFixture> _f;

    // Registers the route with its own copy of the dependencies and opens it by name, so the
    // screen arrives the way the program opens it. The result is null when the top view is not the
    // list, which is why the first test verifies it.
    PrinterTabsScreen* openList() {
        PrinterScreenDeps deps = _f->deps();
        RouteHelper::registerRoute(RouteHelper::printerManagement,
                                   [deps](const RouteParams&, const QVariant&) -> QWidget* {
                                       return new PrinterTabsScreen(deps);
                                   });
        _f->hosted.navigator().toNamed(RouteHelper::printerManagement);
        EventLoop::runQueued();
        return qobject_cast<PrinterTabsScreen*>(_f->top());
    }
    // Waits for the controller to finish adding, then lets the fixture settle. A failed QVERIFY in
    // here records the failure and returns from this helper only; the calling test goes on.
    void add(SavedPrinter p) {
        QVERIFY(awaitTask(ended(_f->printers.controller->addPrinter(std::move(p)))));
        _f->settle();
    }
    // Looks the card up anew on each call, so a test never keeps a pointer across a change that
    // may rebuild the list. It is null when no printer is listed.
    QWidget* card() const { return _f->find<QWidget>("printerCard"); }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { _f = std::make_unique<PrinterScreenFixture>(); }
    // Drops the controller and the hosted views after every data row, so no printer or page is
    // carried into the next one.
    void cleanup() { _f.reset(); }
    // The style sheet belongs to the application object and not to the fixture, so it is reset
    // separately, once all tests have run.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void withoutPrintersTheEmptyStateOpensTheForm() {
        QVERIFY(openList());
        QVERIFY(!card());
        QCOMPARE(_f->text("printerEmptyTitle"), QStringLiteral("Nenhuma impressora cadastrada"));
        // Opened by its route over another page, the bar has its back arrow.
        QVERIFY(_f->find<QToolButton>("backButton")->isVisibleTo(_f->top()));
        QVERIFY(_f->screenshots(QStringLiteral("printer_list_empty")));
        PrinterScreenFixture::click(_f->find<QPushButton>("printerEmptyAdd"));
        QCOMPARE(_f->top()->objectName(), QStringLiteral("printerFormSheet"));
    }

    void theStatusGroupFollowsTheController_data() {
        // The state column steers the setup in the test body. The refresh icon is expected in all
        // rows but "checking", where a check is already running.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refreshIcon");
        QTest::newRow("unknown") << "unknown"
                                 << "..." << true;
        QTest::newRow("online") << "online"
                                << "Online" << true;
        QTest::newRow("offline") << "offline"
                                 << "Offline" << true;
        QTest::newRow("checking") << "checking"
                                  << "Verificando" << false;
        // Set up on a phone: this PC has no road to it, which is not the printer's fault.
        QTest::newRow("bluetooth") << "bluetooth"
                                   << "Indisponível neste computador" << true;
    }
    void theStatusGroupFollowsTheController() {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(bool, refreshIcon);
        PrinterTestSupport::ControllerFixture& p = _f->printers;
        // A network printer whose check the connector answers or holds (once it is added: the
        // adding's own check is not the one looked at).
        const bool bluetooth = state == QLatin1String("bluetooth");
        // The loopback address keeps the network rows on this machine; the Bluetooth row needs an
        // address but no listener.
        SavedPrinter printer = PrinterTestSupport::printer(
            QStringLiteral("1"),
            bluetooth ? PrinterConnectionType::bluetooth : PrinterConnectionType::wifi,
            bluetooth ? QStringLiteral("AA:BB") : QStringLiteral("127.0.0.1"));
        add(printer);
        p.connector->hold = state == QLatin1String("checking");
        if (state == QLatin1String("online") || state == QLatin1String("offline")) {
            // Offline: the connector's own port that refuses.
            QTcpServer listener;
            if (state == QLatin1String("online")) {
                // Without a port argument the system picks a free one, so the test cannot collide
                // with a port in use; the connector is then pointed at that port.
                QVERIFY(listener.listen(QHostAddress::LocalHost));
                p.connector->redirectTo = listener.serverPort();
            }
            // Awaited inside this block because the listener is a local: it stops listening at the
            // closing brace, and a check that ended later would find the printer offline.
            QVERIFY(awaitTask(ended(p.controller->recheckPrinterStatus(printer.id))));
        } else if (state == QLatin1String("checking")) {
            // Started and not awaited: the connector holds this check until the gate opens at the
            // end of the test, so waiting for it here would never finish.
            startTask(p.controller->recheckPrinterStatus(printer.id));
            QTRY_VERIFY(p.controller->isCheckingPrinter(printer.id));
        } else if (bluetooth) {
            QVERIFY(awaitTask(ended(p.controller->recheckPrinterStatus(printer.id))));
            // The controller answers false here, the same as for an offline network printer, so
            // the different wording on the card has to come from the connection type.
            QCOMPARE(p.controller->onlineStatus(printer.id), false);
        }
        if (state == QLatin1String("unknown")) {
            // A record the monitor has not reached yet: its card alone, on a page of its own.
            SavedPrinter fresh = PrinterTestSupport::printer(
                QStringLiteral("2"), PrinterConnectionType::wifi, "10.0.0.2");
            // This id was never added to the controller, so there is no check result for it, while
            // printer "1" has already been through the check made on adding.
            QVERIFY(!p.controller->onlineStatus(fresh.id));
            const PrinterScreenDeps deps = _f->deps();
            // The builder captures copies, so it does not depend on the locals of this block,
            // which are gone by the time the queued events run below.
            startTask(Navigation::showView(ViewKind::page, [deps, fresh] {
                auto* page = new QWidget;
                page->setProperty("themeRole", QStringLiteral("scaffold"));
                // Makes the plain widget paint the background that the style sheet gives it, so
                // the screenshot shows the card on a themed page.
                page->setAttribute(Qt::WA_StyledBackground);
                auto* column = new QVBoxLayout(page);
                column->setContentsMargins(16, 16, 16, 16);
                column->addWidget(PrinterManagementScreen::buildPrinterCard(deps, fresh, page));
                column->addStretch(1);
                return page;
            }));
        } else {
            openList();
        }
        EventLoop::runQueued();
        QCOMPARE(_f->text("printerStatusText"), text);
        // While a check runs the button must be missing altogether, so its presence is compared
        // and not its enabled state.
        QCOMPARE(bool(_f->find<QToolButton>("printerRecheck")), refreshIcon);
        QVERIFY(_f->screenshots(QStringLiteral("printer_card_") + state));
        // Lets the check held in the "checking" row come to its end before cleanup() destroys the
        // controller it runs on.
        p.connector->gate.open();
    }

    void theAddressLineNamesThePortOnlyForTheNetwork_data() {
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("line");
        QTest::newRow("wifi") << PrinterConnectionType::wifi << "10.0.0.7"
                              << "10.0.0.7:9100";
        QTest::newRow("usb") << PrinterConnectionType::usb << "usbraw:0fe6:811e"
                             << "usbraw:0fe6:811e";
        QTest::newRow("bluetooth") << PrinterConnectionType::bluetooth << "AA:BB"
                                   << "AA:BB";
        QTest::newRow("windows") << PrinterConnectionType::windows << "[Windows] Caixa"
                                 << "[Windows] Caixa";
    }
    void theAddressLineNamesThePortOnlyForTheNetwork() {
        QFETCH(PrinterConnectionType, type);
        QFETCH(QString, address);
        QFETCH(QString, line);
        add(PrinterTestSupport::printer(QStringLiteral("1"), type, address));
        openList();
        QCOMPARE(_f->text("printerCardAddress"), line);
        QCOMPARE(_f->text("typeTag"), connectionTypeLabel(type));
        // The paper width and the automatic printing mark come from the values the printer()
        // helper fills in; the test itself sets just the type and the address.
        QCOMPARE(_f->text("paperTag"), QStringLiteral("80mm"));
        QVERIFY(_f->find<QLabel>("autoPrintMark"));
        // The one printer in the list carries the default tag, which the menu test below also
        // relies on.
        QVERIFY(_f->find<QLabel>("printerDefaultTag"));
    }

    void aDisabledCardIsFadedAndItsSwitchTurnsItOn() {
        SavedPrinter p =
            PrinterTestSupport::printer(QStringLiteral("1"), PrinterConnectionType::usb, "x");
        p.enabled = false;
        // All six automatic printing flags are turned off, so the card has no reason left to show
        // the mark checked below.
        p.autoPrintConferencia = p.autoPrintComprovanteCaixa = p.autoPrintComprovanteMesa = false;
        p.autoPrintComprovanteDelivery = p.autoPrintComprovanteRetirada = p.autoPrintFiscal = false;
        add(p);
        openList();
        // The fade is a graphics effect on the card widget. The cast gives null when there is no
        // effect or one of another kind, so the opacity is read only after the check.
        auto* faded = qobject_cast<QGraphicsOpacityEffect*>(card()->graphicsEffect());
        QVERIFY(faded);
        QCOMPARE(faded->opacity(), 0.5);
        QVERIFY(!_f->find<QLabel>("autoPrintMark"));
        PrinterScreenFixture::click(_f->find<ToggleSwitch>("printerEnabled"));
        _f->settle();
        // Read from the controller, because a switch that moved on the screen without changing the
        // record would otherwise pass.
        QVERIFY(_f->printers.controller->printers().first().enabled);
        // An enabled card must have no effect at all; one left in place with full opacity would
        // fail here.
        QVERIFY(!card()->graphicsEffect());
    }

    void theDefaultPrintersMenuHasNoSetAsDefault() {
        add(PrinterTestSupport::printer(QStringLiteral("1"), PrinterConnectionType::usb, "x"));
        openList();
        PrinterScreenFixture::click(_f->find<QToolButton>("printerMenuButton"));
        auto* menu = _f->find<QMenu>("printerMenu");
        QVERIFY(menu);
        QStringList items;
        // The actions are identified by their data and not by their visible text. Comparing the
        // whole list checks the order too, and any extra entry, such as one for setting the
        // default, makes it fail.
        for (const QAction* a : menu->actions()) items.append(a->data().toString());
        QCOMPARE(items, (QStringList{QStringLiteral("edit"), QStringLiteral("delete")}));
        menu->close();
    }

    void theDeleteQuestionNamesThePrinter() {
        add(PrinterTestSupport::printer(QStringLiteral("1"), PrinterConnectionType::usb, "x"));
        openList();
        // A copy, so it stays valid for the second question and after the controller has removed
        // its own record.
        const SavedPrinter p = _f->printers.controller->printers().first();
        // The task ends when the dialog is answered, so it is started and left running; awaiting
        // it here would block before the button could be clicked.
        startTask(PrinterManagementScreen::confirmDelete(p, _f->printers.controller.get()));
        EventLoop::runQueued();
        QCOMPARE(_f->text("dialogBody"),
                 QStringLiteral("Deseja realmente excluir a impressora \"Impressora 1\"?"));
        PrinterScreenFixture::click(_f->find<QPushButton>("dialogCancel"));
        QCOMPARE(_f->printers.controller->printers().size(), 1);
        // The first question was cancelled and must have left the printer in place, so the same
        // record can be asked about again and this time confirmed.
        startTask(PrinterManagementScreen::confirmDelete(p, _f->printers.controller.get()));
        EventLoop::runQueued();
        PrinterScreenFixture::click(_f->find<QPushButton>("dialogConfirm"));
        _f->settle();
        QVERIFY(_f->printers.controller->printers().isEmpty());
        QVERIFY(!card());
    }

    void aTestPrintShowsOnTheStripWhileItRuns() {
        PrinterTestSupport::ControllerFixture& p = _f->printers;
        add(PrinterTestSupport::printer(QStringLiteral("1"), PrinterConnectionType::wifi,
                                        "127.0.0.1"));
        // Set after the printer is added, so that the check made on adding is not held. From here
        // a connection waits at the gate, which keeps the print running long enough for its
        // caption to be seen.
        p.connector->hold = true;
        openList();
        PrinterScreenFixture::click(_f->find<QPushButton>("printerTestStrip"));
        QTRY_COMPARE(_f->text("printerTestText"), QStringLiteral("Imprimindo..."));
        // The test print goes to the connector's own port that refuses.
        p.connector->gate.open();
        // The connection is refused, so this also shows that a failed print brings the strip back
        // to its resting caption.
        QTRY_COMPARE(_f->text("printerTestText"), QStringLiteral("Imprimir teste"));
    }
};

}  // namespace PrinterTabsScreenTest

QTEST_MAIN(PrinterTabsScreenTest::TestPrinterTabsScreen)
#include "tst_printer_tabs_screen.moc"
