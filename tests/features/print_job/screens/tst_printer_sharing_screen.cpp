/*
 * Runs the printer sharing screen and its bridge form over a real PrintBridgeService, with a fake
 * spooler and fake USB ports behind it. Apart from the time format case, each case builds a
 * Sharing fixture, opens the page on a hosted navigator, finds widgets by object name, clicks them
 * and reads back the labels, the snackbars and the service's configurations. The bridge opens real
 * TCP ports, and much of what a click causes arrives later through the event loop, so such results
 * are awaited with the QTRY macros. The cases share the application theme and the clock, so a case
 * that changes either puts it back.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "common/widgets/application_theme.h"
#include "features/print_job/controllers/print_bridge_service.h"
#include "features/print_job/domain/repositories/bridge_config_repository.h"
#include "features/print_job/screens/bridge_form_sheet.h"
#include "features/print_job/screens/printer_sharing_screen.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "common/widgets/toggle_switch.h"
#include "helper/runtime/detached_task.h"
#include "support/event_loop.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/held_port.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace PrinterSharingScreenTest {

namespace {

// Both the light and the dark theme are built from this colour, so the two screenshots of a page
// differ by theme and not by accent.
const QColor accent(0x3A, 0xA8, 0x43);

// A bridge's port is the user's number: a case holds one from the system (HeldPort) for as long
// as it runs, so no other program takes it before the bridge opens it.

// The sharing screen over the real bridge service, whose printers are queues of a fake spooler
// and whose PC has one network address.
struct Sharing {
    // The store takes its path from folder, and the repository and the writer are handed members
    // declared above them, so this list works only with the fields in their present order. The
    // bridge waits for the body because its options must be filled first.
    Sharing()
        : store(folder.filePath(QStringLiteral("prefs.json"))),
          repository(store),
          writer(ports, queue),
          nav(QSize(820, 900)) {
        for (const char* name : {"Cozinha", "Bar"}) queue.addQueue(QString::fromLatin1(name));
        PrintBridgeOptions options;
        // The forwarding case keeps its socket open until the job has been counted, so this short
        // silence is what ends the job there. A longer time would make that case slower by as
        // much.
        options.idleMs = 100;
        options.writeLine = [](const QString&) {};
        // One fixed address, so the address chip and the text it copies do not depend on the
        // interfaces of the machine that runs the case.
        options.interfaceAddresses = [] {
            return std::optional<QList<QHostAddress>>(
                QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.0.15"))});
        };
        bridge = std::make_unique<PrintBridgeService>(repository, writer, std::move(options));
    }
    // The page's task is dropped first. Then the event loop runs until no detached task is left,
    // because such a task, the form's for one, may still use the fields that are destroyed right
    // after this body.
    ~Sharing() {
        shown.reset();
        QTRY_COMPARE(detachedTasksRunning(), 0);
    }
    PrinterSharingDeps deps() {
        PrinterSharingDeps d;
        d.bridge = bridge.get();
        // The field is read when the form asks for it, not when the deps are made, so a case has
        // to fill devices before it opens the form. The captured this also means that no screen or
        // form may outlive the fixture.
        d.readDevices = [this]() -> QCoro::Task<BridgeDeviceLists> { co_return devices; };
        d.labelForTarget = [this](const QString& target) {
            return writer.labelForPrintTarget(target);
        };
        return d;
    }
    // The builder owns a copy of the deps, so it does not depend on this function's local. The
    // started task is kept in shown, since the page's result arrives only when the page closes,
    // and the queued events run before the top view is looked up.
    PrinterSharingScreen* open() {
        PrinterSharingDeps d = deps();
        shown.emplace(startTask(
            nav.navigator().showView(ViewKind::page, [d] { return new PrinterSharingScreen(d); })));
        EventLoop::runQueued();
        return nav.top<PrinterSharingScreen>();
    }
    // Runs detached, because the form's task ends with the form and the case has to go on and use
    // it; the destructor waits for it. Without a config the form adds a bridge, with one it edits
    // that bridge.
    BridgeFormSheet* openForm(std::optional<BridgeConfig> config = std::nullopt) {
        runDetached(PrinterSharingScreen::openForm(deps(), std::move(config)),
                    QStringLiteral("form"));
        EventLoop::runQueued();
        return nav.top<BridgeFormSheet>();
    }
    // Goes through the service and not the store, so that an enabled configuration has its port
    // opened, or its error noted, before the page is first read.
    void save(BridgeConfig config) { awaitTask(bridge->saveConfig(std::move(config))); }
    QWidget* card(const QString& id) const {
        for (QWidget* c : nav.topView()->findChildren<QWidget*>(QStringLiteral("bridgeCard")))
            if (c->property("configId").toString() == id) return c;
        return nullptr;
    }
    // Joins title and message so that one comparison covers both. With nothing shown yet the
    // result is an empty string, which fails the comparison instead of reading the last item of an
    // empty list.
    QString lastSnack() const {
        return snacks.app.isEmpty()
                   ? QString()
                   : snacks.app.last().title + QStringLiteral(": ") + snacks.app.last().message;
    }
    // Both pictures are attempted even when the first one fails, and the light theme is put back
    // at the end for whatever the case does next. The queue is run after each theme change so that
    // the widgets are restyled before they are saved.
    bool screenshots(const QString& name) {
        EventLoop::runQueued();
        const bool light = Screenshot::save(nav.host(), name);
        applyApplicationTheme(buildDarkTheme(accent));
        EventLoop::runQueued();
        const bool dark = Screenshot::save(nav.host(), name + QStringLiteral("_dark"));
        applyApplicationTheme(buildLightTheme(accent));
        EventLoop::runQueued();
        return light && dark;
    }

    // Members are destroyed from the last one up: the navigator with its widgets goes before the
    // bridge they use, the bridge before the writer and the repository, and the store before its
    // folder.
    QTemporaryDir folder;
    PreferencesStore store;
    BridgeConfigRepository repository;
    FakeUsbPorts ports;
    FakePrintQueue queue;
    PrintTargetWriter writer;
    std::unique_ptr<PrintBridgeService> bridge;
    BridgeDeviceLists devices;
    RecordingSnackbarSink snacks;
    HostedNavigator nav;
    std::optional<StartedTask<QVariant>> shown;
};

QString textOf(QWidget* in, const char* name) {
    auto* l = in ? in->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// QVERIFY returns from this helper and not from the case, so a null widget is recorded as a
// failure while the calling case runs on to its next line.
void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    EventLoop::runQueued();
}

}  // namespace

class TestPrinterSharingScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void emptyState() {
        Sharing s;
        PrinterSharingScreen* screen = s.open();
        QCOMPARE(textOf(screen, "bridgeEmptyTitle"), QStringLiteral("Nenhum bridge configurado"));
        QCOMPARE(textOf(screen, "bridgeEmptyHint"),
                 QStringLiteral("Toque em + para adicionar uma porta TCP e as impressoras que vão "
                                "receber as impressões."));
        // The fixture's PC does have an address, so the chips are missing because no bridge is
        // configured, not because there is nothing to show.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("bridgeIpChips")));
        QVERIFY(textOf(screen, "bridgeLocalOnlyText").contains(QStringLiteral("rede local")));
    }

    // A serving port, a port another program holds, and a switched-off share of the serving port:
    // both of its cards show the same state and counters.
    void runningAndFailedBridges() {
        Sharing s;
        // Port 0 lets the system choose a free port. The listening server keeps it until the case
        // ends, so the bridge's own attempt to open it for configuration b fails.
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
        const int busy = squatter.serverPort();
        const HeldPort held;
        const int port = held.port();
        s.save(BridgeConfig{"a", port, {"Cozinha", "usbraw:0fe6:811e"}, true});
        s.save(BridgeConfig{"b", busy, {"Bar"}, true});
        s.save(BridgeConfig{"c", port, {"Bar"}, false});
        PrinterSharingScreen* screen = s.open();
        QVERIFY(screen);
        QTRY_VERIFY(s.card("a"));
        QWidget* a = s.card("a");
        QVERIFY(a->property("running").toBool());
        QCOMPARE(textOf(a, "bridgePortBadge"), QStringLiteral("Porta ") + QString::number(port));
        QCOMPARE(textOf(a, "bridgeActive"), QStringLiteral("ATIVO"));
        QCOMPARE(textOf(a, "bridgeDisabled"), QStringLiteral("<none>"));
        QCOMPARE(textOf(a, "bridgePrinters"), QStringLiteral("Cozinha · usbraw:0fe6:811e"));
        // No job has come yet, and the card then has no counters at all rather than counters that
        // read zero.
        QVERIFY(!a->findChild<QWidget*>(QStringLiteral("bridgeCounters")));
        // Configuration c is off itself, yet its card says ATIVO: running belongs to the port,
        // which a keeps open, while DESABILITADO belongs to the configuration. The two badges can
        // stand together.
        QWidget* c = s.card("c");
        QCOMPARE(textOf(c, "bridgeActive"), QStringLiteral("ATIVO"));
        QCOMPARE(textOf(c, "bridgeDisabled"), QStringLiteral("DESABILITADO"));
        QWidget* b = s.card("b");
        QVERIFY(!b->property("running").toBool());
        // Compared only up to the last colon, because the reason that follows is not fixed by this
        // case.
        QVERIFY(textOf(b, "bridgeError")
                    .startsWith(QStringLiteral("Erro: Falha ao abrir porta ") +
                                QString::number(busy) + QStringLiteral(": ")));
        QCOMPARE(textOf(screen, "bridgeIpText"), QStringLiteral("192.168.0.15"));

        // One job forwarded: both cards of the port count it, with its time.
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(sender.waitForConnected(TestWaits::limitMs));
        // The @ ends the hexadecimal escape. A character from 0 to 9 or a to f in its place would
        // be read as part of the number.
        sender.write("\x1b@Pedido 42\n");
        sender.flush();
        QTRY_COMPARE(s.bridge->jobCount(port), 1);
        sender.close();
        // Taken from the service, so the label can be compared to the second whenever the job
        // came. It must stay after the wait for the count, since the optional is dereferenced
        // without a check.
        const QString time = PrinterSharingScreen::formatTime(*s.bridge->lastJobAt(port));
        QTRY_COMPARE(textOf(s.card("a"), "bridgeJobCount"),
                     QStringLiteral("Jobs recebidos: 1 (último ") + time + QLatin1Char(')'));
        QCOMPARE(textOf(s.card("c"), "bridgeJobCount"), textOf(s.card("a"), "bridgeJobCount"));
        QVERIFY(textOf(s.card("a"), "bridgeError") == QStringLiteral("<none>"));
        QVERIFY(s.screenshots(QStringLiteral("printer_sharing")));

        // The chip copies its address.
        click(screen->findChild<QPushButton*>(QStringLiteral("bridgeIpChip")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.0.15"));
        QCOMPARE(s.lastSnack(), QStringLiteral("Copiado: 192.168.0.15 copiado."));
        QCOMPARE(s.snacks.app.last().durationMs, 2000);

        // The other share of the port is off: switching this one off closes the port.
        click(s.card("a")->findChild<ToggleSwitch*>(QStringLiteral("bridgeEnabled")));
        QTRY_VERIFY(!s.bridge->isPortRunning(port));
        QTRY_COMPARE(textOf(s.card("a"), "bridgeDisabled"), QStringLiteral("DESABILITADO"));
    }

    void formTimeFormat() {
        // The afternoon hour shows the 24 hour clock, and the second time shows that hours,
        // minutes and seconds are each padded to two digits.
        QCOMPARE(PrinterSharingScreen::formatTime(QDateTime(QDate(2026, 1, 2), QTime(14, 5, 9))),
                 QStringLiteral("14:05:09"));
        QCOMPARE(PrinterSharingScreen::formatTime(QDateTime(QDate(2026, 1, 2), QTime(9, 0, 1))),
                 QStringLiteral("09:00:01"));
    }

    void addingChecksThePortAndThePrinters() {
        Sharing s;
        s.devices.queues = {QStringLiteral("Cozinha"), QStringLiteral("Bar")};
        // A new bridge gets its id from the clock in milliseconds, so with the time pinned the id
        // below is known in advance.
        Clock::set(QDateTime::fromMSecsSinceEpoch(1'765'000'000'000));
        s.open();
        BridgeFormSheet* form = s.openForm();
        QVERIFY(form && !form->isEditing());
        QTRY_VERIFY(!form->isLoading());
        QCOMPARE(form->findChild<QLineEdit*>("bridgePort")->text(), QStringLiteral("9100"));
        QCOMPARE(textOf(form, "bridgeFormTitle"), QStringLiteral("Novo bridge"));
        QCOMPARE(form->options().size(), 2);
        // The port still holds its valid default of 9100 and no printer is ticked, so it is the
        // printer check that refuses here.
        click(form->findChild<QPushButton*>(QStringLiteral("bridgeFormSave")));
        QCOMPARE(s.lastSnack(), QStringLiteral("Atenção: Selecione ao menos uma impressora."));
        // There is still no printer ticked, but the message is now about the port, so the port is
        // checked first. 0 and 65536 lie just outside the range, and the empty text is no number
        // at all.
        for (const QString typed : {"0", "65536", ""}) {
            form->findChild<QLineEdit*>("bridgePort")->setText(typed);
            click(form->findChild<QPushButton*>(QStringLiteral("bridgeFormSave")));
            QCOMPARE(s.lastSnack(),
                     QStringLiteral("Erro: Porta inválida. Use um número entre 1 e 65535."));
        }
        const HeldPort held;
        const int port = held.port();
        // The leading zero must not survive: typed as 050123, the port is saved as 50123.
        form->findChild<QLineEdit*>("bridgePort")
            ->setText(QStringLiteral("0") + QString::number(port));
        // Ticked in the reverse of the listed order. The saved list below is Bar, Cozinha, so the
        // order of ticking is the one that is kept.
        form->toggleTarget(QStringLiteral("Bar"));
        form->toggleTarget(QStringLiteral("Cozinha"));
        EventLoop::runQueued();
        QVERIFY(s.screenshots(QStringLiteral("bridge_form")));
        click(form->findChild<QPushButton*>(QStringLiteral("bridgeFormSave")));
        QTRY_COMPARE(s.bridge->configs().size(), 1);
        const BridgeConfig saved = s.bridge->configs().first();
        QCOMPARE(saved.id, QStringLiteral("1765000000000"));
        QCOMPARE(saved.port, port);
        QCOMPARE(saved.printerNames, (QStringList{"Bar", "Cozinha"}));
        QVERIFY(saved.enabled);
        QCOMPARE(s.lastSnack(), QStringLiteral("Sucesso: Bridge adicionado — porta ") +
                                    QString::number(port) + QLatin1Char('.'));
        QTRY_VERIFY(s.bridge->isPortRunning(port));
        // The pinned time belongs to the whole process and would otherwise reach the cases that
        // run after this one.
        Clock::reset();
    }

    // A configured printer that is not plugged in now stays listed and ticked; editing keeps the
    // id and the switch, and unticking drops the printer.
    void editingKeepsIdAndOffersTheMissingPrinter() {
        Sharing s;
        // The USB device and the first queue both go by the name Elgin i9 and must come out as one
        // option: the labels below are three, not four.
        s.devices.usb = {UsbPrinterDevice{QStringLiteral("\\\\?\\usb#vid_0fe6"), "0fe6", "811e",
                                          "Elgin i9", QStringLiteral("USB001"),
                                          QStringLiteral("Elgin i9")}};
        s.devices.queues = {QStringLiteral("Elgin i9"), QStringLiteral("Bar")};
        const HeldPort held;
        const int port = held.port();
        // The first printer matches no device above, so the form has to add it from the
        // configuration itself. The false at the end is the switch that saving must leave alone.
        const BridgeConfig stored{"x", port, {"usbraw:1504:0006", "Bar"}, false};
        s.save(stored);
        s.open();
        BridgeFormSheet* form = s.openForm(stored);
        QTRY_VERIFY(!form->isLoading());
        QCOMPARE(textOf(form, "bridgeFormTitle"), QStringLiteral("Editar bridge"));
        QStringList labels;
        for (const BridgePrinterOption& o : form->options()) labels.append(o.label);
        QCOMPARE(labels, (QStringList{"Elgin i9", "Bar", "USB 1504:0006 (desconectada)"}));
        QCOMPARE(form->options().last().subtitle,
                 QStringLiteral("Não encontrada agora — ainda configurada"));
        // This is the stored order, not the listed one: the missing printer is the last option but
        // the first choice.
        QCOMPARE(form->chosen(), (QStringList{"usbraw:1504:0006", "Bar"}));
        QVERIFY(!form->hasUnsavedChanges());
        form->toggleTarget(QStringLiteral("usbraw:1504:0006"));
        QVERIFY(form->hasUnsavedChanges());
        click(form->findChild<QPushButton*>(QStringLiteral("bridgeFormSave")));
        QTRY_COMPARE(s.bridge->configs().first().printerNames, QStringList{"Bar"});
        QCOMPARE(s.bridge->configs().first().id, QStringLiteral("x"));
        QVERIFY(!s.bridge->configs().first().enabled);
        QCOMPARE(s.lastSnack(), QStringLiteral("Sucesso: Bridge atualizado — porta ") +
                                    QString::number(port) + QLatin1Char('.'));
    }

    void removingAsksFirst() {
        Sharing s;
        const HeldPort held;
        s.save(BridgeConfig{"a", held.port(), {"Bar"}, false});
        s.open();
        click(s.card("a")->findChild<QPushButton*>(QStringLiteral("bridgeRemove")));
        auto* dialog = s.nav.top<PrinterQuestionDialog>();
        QVERIFY(dialog);
        QCOMPARE(textOf(dialog, "dialogTitle"), QStringLiteral("Remover bridge"));
        QCOMPARE(textOf(dialog, "dialogBody"),
                 QStringLiteral("Remover o bridge da porta ") +
                     QString::number(s.bridge->configs().first().port) + QLatin1Char('?'));
        click(dialog->findChild<QPushButton*>(QStringLiteral("dialogConfirm")));
        QTRY_VERIFY(s.bridge->configs().isEmpty());
        // The label is searched for in the top view, so this waits both for the dialog to be gone
        // and for the page beneath it to fall back to its empty state.
        QTRY_VERIFY(s.nav.topView()->findChild<QLabel*>(QStringLiteral("bridgeEmptyTitle")));
    }
};

}  // namespace PrinterSharingScreenTest

// The cases build widgets and use the clipboard, so the main function has to create a
// QApplication. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(PrinterSharingScreenTest::TestPrinterSharingScreen)
#include "tst_printer_sharing_screen.moc"
