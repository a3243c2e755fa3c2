/*
 * Checks the switches of the automatic-printing settings against the controller, the local store
 * and the requests sent. Each case gets a fresh fixture, sets the table flag, opens the screen
 * through the navigator and clicks on it. The flag has to be set before open(), because the screen
 * is built there.
 */
#include <QtTest>

#include "features/printer/screens/comprovantes_settings_screen.h"
#include "common/widgets/toggle_switch.h"
#include "printer_screen_fixture.h"
#include "util/json.h"

namespace ComprovantesSettingsScreenTest {

// The automatic-printing switches: which show, what "Salvar" hands the controller and stores.
class TestComprovantesSettingsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PrinterScreenFixture> _f;

    // Shows the screen as a page and runs the queue so that it is built. Gives null if the view on
    // top is of another type.
    ComprovantesSettingsScreen* open() {
        const PrinterScreenDeps deps = _f->deps();
        startTask(Navigation::showView(ViewKind::page,
                                       [deps] { return new ComprovantesSettingsScreen(deps); }));
        EventLoop::runQueued();
        return qobject_cast<ComprovantesSettingsScreen*>(_f->top());
    }
    QPushButton* saveButton() const { return _f->find<QPushButton>("comprovantesSave"); }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { _f = std::make_unique<PrinterScreenFixture>(); }
    void cleanup() { _f.reset(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void theTableSectionFollowsTheFloor_data() {
        QTest::addColumn<bool>("tables");
        QTest::addColumn<int>("switches");
        QTest::addColumn<QStringList>("sections");
        // The "Mesa" section accounts for four switches: 17 with it, 13 without.
        QTest::newRow("tables in use")
            << true << 17 << QStringList{"Caixa", "Mesa", "Delivery", "Retirada", "Geral"};
        QTest::newRow("no tables")
            << false << 13 << QStringList{"Caixa", "Delivery", "Retirada", "Geral"};
    }
    void theTableSectionFollowsTheFloor() {
        QFETCH(bool, tables);
        QFETCH(int, switches);
        QFETCH(QStringList, sections);
        _f->tables = tables;
        ComprovantesSettingsScreen* screen = open();
        QVERIFY(screen);
        // findChildren also returns hidden widgets, so switches of a section that is left out must
        // not exist at all.
        QCOMPARE(int(screen->findChildren<ToggleSwitch*>().size()), switches);
        QStringList shown;
        for (const QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("comprovantesSection")))
            shown.append(l->text());
        QCOMPARE(shown, sections);
        // Nothing has been touched yet, so there is nothing to save.
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(_f->screenshots(QStringLiteral("comprovantes_settings_") +
                                (tables ? QStringLiteral("tables") : QStringLiteral("no_tables"))));
    }

    void savingHandsAllSeventeenOverAndKeepsTheHiddenOnes() {
        PrintAutomationSettings before;
        // Two table values are turned off first; a save that reset the hidden switches to on would
        // then be noticed.
        before.onComandaMesa = false;
        before.onCancelamentoMesa = false;
        // This is the first of the two requests counted at the end.
        QVERIFY(awaitTask(ended(_f->printers.controller->updateAutomationSettings(before))));
        _f->settle();
        _f->tables = false;
        open();
        PrinterScreenFixture::click(_f->find<ToggleSwitch>("on_finalize_fiscal"));
        PrinterScreenFixture::click(_f->find<ToggleSwitch>("on_comanda_delivery"));
        // Turned back: still a change to save.
        PrinterScreenFixture::click(_f->find<ToggleSwitch>("on_comanda_delivery"));
        QVERIFY(saveButton()->isEnabled());
        PrinterScreenFixture::click(saveButton());
        _f->settle();
        QVERIFY(!saveButton()->isEnabled());
        // Starting from `before` makes the comparison cover each other field too: only the one
        // switch clicked once may differ.
        PrintAutomationSettings expected = before;
        expected.onFinalizeFiscal = false;
        QCOMPARE(_f->printers.controller->automationSettings(), expected);
        const Json stored = Json::parse(_f->printers.api.store()
                                            .getString(QStringLiteral("print_automation_settings"))
                                            .value_or(QString())
                                            .toStdString());
        QCOMPARE(stored.at("on_comanda_mesa").get<bool>(), false);
        QCOMPARE(stored.at("on_finalize_fiscal").get<bool>(), false);
        // All 17 keys are written although the screen showed 13 switches.
        QCOMPARE(stored.size(), std::size_t(17));
        QCOMPARE(_f->lastSnack(),
                 QStringLiteral("Salvo: Configurações de comprovantes atualizadas."));
        // This QColor constructor ignores the top byte, so the expected colour is opaque 43A047.
        QCOMPARE(_f->snacks.app.last().backgroundColor, std::optional<QColor>(QColor(0xFF43A047)));
        // One request from the preparation and one from "Salvar"; the three switch clicks send
        // none of their own.
        QTRY_COMPARE(_f->printers.api.backend()
                         .requestsTo(QStringLiteral("/api/v1/vendor/user-print-automation"))
                         .size(),
                     2);
    }
};

}  // namespace ComprovantesSettingsScreenTest

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(ComprovantesSettingsScreenTest::TestComprovantesSettingsScreen)
#include "tst_comprovantes_settings_screen.moc"
