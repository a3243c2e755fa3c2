/*
 * Runs the settings screen, its two sheets and its device name dialog against the program's real
 * controllers. Each test gets a new WiringFixture, and start() signs a user in and registers the
 * features before any widget is built. Clicks are then followed to where they end: the controller,
 * the preferences store, the navigator's recorded calls or the requests that reached the scripted
 * backend. Widgets live inside the test body, so they are gone before cleanup() drops the fixture
 * they depend on.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/switch_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/home/home_registration.h"
#include "features/menu/screens/menu_routes.h"
#include "features/menu/screens/menu_screen.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "features/profile/controllers/advanced_print_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/profile/screens/configuracoes_screen.h"
#include "features/profile/screens/profile_routes.h"
#include "features/profile/widgets/settings_shared_widgets.h"
#include "helper/get_di.h"
#include "interface/device_session_registry.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/app_version.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace ConfiguracoesScreenTest {

namespace {

// Put into the store by init() and expected again in the heartbeat paths, so both must use this
// one constant.
const QString deviceId = QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");

// Menu titles that appear only while advanced printing is switched on.
const QStringList printingEntries = {QStringLiteral("Compartilhamento de Impressora"),
                                     QStringLiteral("Modelo de Impressão"),
                                     QStringLiteral("Impressões Web")};

// Builds a new menu on each call, so the titles follow the settings as they are at that moment.
QStringList menuTitles() {
    MenuScreen menu(mainMenuOwners());
    QStringList titles;
    for (const MenuButtonWidget* row : menu.entryRows()) titles.append(row->menu().title);
    return titles;
}

}  // namespace

// The fixture is replaced for every test and every data row, so stored settings, navigator calls
// and requests start out fresh. A test has to call start() before it looks anything up through
// Get.
class TestConfiguracoesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // The program's start for what the settings read, signed in as `userType`.
    void start(const QString& userType) {
        // Signing in and registering come before createStartObjects(), so that whatever it builds
        // already finds the user and the other features in place.
        _wiring->signIn(QStringLiteral("token-1"), userType);
        registerAuth();
        registerProfile();
        registerTheme();
        registerDashboard();
        registerHome();
        registerDeviceSession();
        Get::createStartObjects();
    }
    // Searches anew on each call, so a test can poll a row after a tap without holding on to an
    // old pointer. The result is null when the screen has no such row, which is how the missing
    // devices row is recognised.
    static SwitchButtonWidget* row(QWidget& screen, const char* name) {
        return screen.findChild<SwitchButtonWidget*>(QLatin1String(name));
    }
    // The row must be visible and laid out, so the screen has to be shown first. A failed QVERIFY
    // leaves only this helper; the calling test goes on to its next line.
    static void tap(QWidget* w) {
        QVERIFY(w);
        QVERIFY(w->isVisible() && w->width() > 0);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // The sheets and the dialog close through the navigator, so a recorded closeView call stands
    // for a closed window.
    int closedViews() const {
        int n = 0;
        for (const auto& c : _wiring->navigator().calls)
            if (c.method == QLatin1String("closeView")) ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        // Assets and texts are set once, before any widget exists, because the tests compare the
        // labels shown.
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // The device id is stored before start() runs, so the session features find this one. The
        // stack makes the settings look opened on top of the first screen.
        _wiring->store().setString(AppConstants::deviceSessionUuidKey, deviceId);
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("settings")};
    }
    void cleanup() {
        // Pending work is allowed to finish before the fixture goes. The style sheet belongs to
        // the application and would otherwise carry over into the next test.
        QVERIFY(_wiring->settle());
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    void theSectionsFollowWhoIsSignedIn_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("sections");
        // An employee sees the same sections except Aparelhos, the one for connected devices.
        const QStringList owner = {"Aparência", "Avisos",    "Navegação",
                                   "Impressão", "Aparelhos", "Diagnóstico"};
        QTest::newRow("owner") << "vendor" << owner;
        QTest::newRow("nothing stored counts as the owner") << "" << owner;
        QTest::newRow("employee") << "vendor_employee"
                                  << QStringList{"Aparência", "Avisos", "Navegação", "Impressão",
                                                 "Diagnóstico"};
    }
    void theSectionsFollowWhoIsSignedIn() {
        QFETCH(QString, userType);
        QFETCH(QStringList, sections);
        start(userType);
        ConfiguracoesScreen screen(false, profileScreenDeps());
        QCOMPARE(screen.sectionTitles(), sections);
        QList<QLabel*> titles;
        for (auto* l : screen.findChildren<QLabel*>(QStringLiteral("settingsSectionTitle")))
            if (!l->isHidden()) titles.append(l);
        QCOMPARE(titles.size(), sections.size());
        // The label shows in capitals what sectionTitles() returns as "Aparência".
        QCOMPARE(titles.first()->text(), QStringLiteral("APARÊNCIA"));
        QCOMPARE(row(screen, "deviceSessionsRow") != nullptr, sections.contains("Aparelhos"));
    }

    // Beyond the sign-in and the device id nothing has been stored, so the values seen here are
    // the defaults.
    void aFirstStartShowsTheDefaults() {
        start(QStringLiteral("vendor"));
        ConfiguracoesScreen screen(false, profileScreenDeps());
        QCOMPARE(screen.rowTexts(), QStringList({"Modo escuro", "Cor do tema", "Notificações",
                                                 "Personalizar Navegação", "Visualização: Padrão",
                                                 "Ativar configurações avançadas de impressões",
                                                 "Dispositivos Conectados", "Logs do Sistema"}));
        // Dark mode and advanced printing start off and notifications start on. The log row only
        // opens a screen and so has no switch.
        QVERIFY(row(screen, "darkModeRow")->hasSwitch());
        QVERIFY(!row(screen, "darkModeRow")->switchValue());
        QVERIFY(row(screen, "notificationRow")->switchValue());
        QVERIFY(!row(screen, "advancedPrintRow")->switchValue());
        QVERIFY(!row(screen, "logViewerRow")->hasSwitch());
        auto* tile = screen.findChild<AccentColorSettingTile*>();
        QVERIFY(tile);
        QCOMPARE(tile->shownColor().rgba(), 0xFF3AA843u);
        // The sheet accepts a null profile controller; one is passed where the choice must also be
        // sent to the server.
        AccentColorSheet sheet(Get::find<ThemeController>(), nullptr);
        QCOMPARE(sheet.swatches().size(), 9);
        QList<QRgb> colours;
        for (QWidget* s : sheet.swatches()) {
            colours.append(s->property("argb").value<QRgb>());
            // Only the first swatch may be selected, and it carries the default colour that the
            // tile shows above.
            QCOMPARE(s->property("selected").toBool(), s == sheet.swatches().first());
        }
        QCOMPARE(colours, QList<QRgb>({0xFF3AA843, 0xFF2196F3, 0xFF3F51B5, 0xFF7C4DFF, 0xFFE53935,
                                       0xFFEF7822, 0xFFEC407A, 0xFF00897B, 0xFF6D4C41}));
        // Nothing has asked the configuration yet: the running program's version stands there.
        QVERIFY(!runningAppVersion().isEmpty());
        QCOMPARE(screen.versionLabel()->text(), QStringLiteral("Versão: ") + runningAppVersion());
        // The opposite is checked in theSwitchesChangeTheirOwnersSettings() once advanced printing
        // is on.
        for (const QString& entry : printingEntries) QVERIFY(!menuTitles().contains(entry));
    }

    void theBackArrowIsShownOnlyWhenOpenedOnTop_data() {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("in a dashboard slot") << true;
        QTest::newRow("from the profile or the menu") << false;
    }
    void theBackArrowIsShownOnlyWhenOpenedOnTop() {
        QFETCH(bool, embedded);
        start(QStringLiteral("vendor"));
        ConfiguracoesScreen screen(embedded, profileScreenDeps());
        screen.resize(800, 900);
        screen.show();
        // The back button's isVisible() is true only while its window is shown, so the screen has
        // to be on display before the comparison.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.appBar()->title(), QStringLiteral("Configurações"));
        QCOMPARE(screen.appBar()->backButton()->isVisible(), !embedded);
    }

    void theSwitchesChangeTheirOwnersSettings() {
        start(QStringLiteral("vendor"));
        ConfiguracoesScreen screen(true, profileScreenDeps());
        screen.resize(800, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The controller and the store must have changed as soon as the click returns, while the
        // row is polled because the screen may update it later.
        tap(row(screen, "darkModeRow"));
        QVERIFY(Get::find<ThemeController>().darkTheme());
        QCOMPARE(_wiring->store().getBool(AppConstants::themeKey), std::optional<bool>(true));
        QTRY_VERIFY(row(screen, "darkModeRow") && row(screen, "darkModeRow")->switchValue());

        tap(row(screen, "notificationRow"));
        QVERIFY(!Get::find<ProfileController>().isNotificationActive());
        QTRY_VERIFY(row(screen, "notificationRow") &&
                    !row(screen, "notificationRow")->switchValue());

        tap(row(screen, "advancedPrintRow"));
        QTRY_VERIFY(Get::find<AdvancedPrintController>().isEnabled());
        QTRY_VERIFY(row(screen, "advancedPrintRow") &&
                    row(screen, "advancedPrintRow")->switchValue());
        // A newly built menu now has to list all three printing entries.
        for (const QString& entry : printingEntries) QVERIFY(menuTitles().contains(entry));
        // Still on after a restart: a new controller reads the stored value.
        AdvancedPrintController restarted(_wiring->store());
        QVERIFY(restarted.isEnabled());
    }

    void theRowsOpenTheirScreens() {
        start(QStringLiteral("vendor"));
        ConfiguracoesScreen screen(false, profileScreenDeps());
        screen.resize(800, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto& nav = _wiring->navigator();
        // Clears the earlier navigator calls so that the four counted below come from the four
        // taps alone.
        nav.clear();
        tap(row(screen, "deviceSessionsRow"));
        QTRY_COMPARE(nav.routesOf(QStringLiteral("toNamed")),
                     QStringList{QStringLiteral("/device-sessions")});
        tap(row(screen, "logViewerRow"));
        tap(row(screen, "customizeNavRow"));
        tap(row(screen, "homeViewModeRow"));
        // The first call is the named route to the devices. The other three open views and carry
        // their kind as the argument: the log and the navigation settings as pages, the view mode
        // as a bottom sheet.
        QTRY_COMPARE(nav.calls.size(), 4);
        QList<int> kinds;
        for (int i = 1; i < 4; ++i) kinds.append(nav.calls.at(i).argument.toInt());
        QCOMPARE(kinds, QList<int>({int(ViewKind::page), int(ViewKind::page),
                                    int(ViewKind::bottomSheet)}));
    }

    void choosingKanbanStoresItAndRelabelsTheRow() {
        start(QStringLiteral("vendor"));
        // The screen is built before the choice is made, so the new row text further down proves
        // that an open screen follows the controller.
        ConfiguracoesScreen screen(false, profileScreenDeps());
        auto& homeView = Get::find<HomeViewPreferenceController>();
        ViewModeSheet sheet(homeView);
        QVERIFY(sheet.standardRow()->property("current").toBool());
        QVERIFY(!sheet.kanbanRow()->property("current").toBool());
        QTest::mouseClick(sheet.kanbanRow(), Qt::LeftButton);
        QCOMPARE(_wiring->store().getString(AppConstants::homeViewModeKey),
                 std::optional<QString>(QStringLiteral("kanban")));
        QCOMPARE(closedViews(), 1);
        QTRY_VERIFY(screen.rowTexts().contains(QStringLiteral("Visualização: Kanban")));
        // A second sheet must start from the stored choice, with the mark on the kanban row and no
        // longer on the standard one.
        ViewModeSheet again(homeView);
        QVERIFY(again.kanbanRow()->property("current").toBool());
        QVERIFY(again.kanbanRow()->findChild<QLabel*>(QStringLiteral("currentMark")));
        QVERIFY(!again.standardRow()->findChild<QLabel*>(QStringLiteral("currentMark")));
    }

    void theBlueSwatchIsKeptAndSentWithoutAlpha() {
        start(QStringLiteral("vendor"));
        // The answer is scripted before the click, since the click is what sends the request.
        _wiring->backend().respond("POST", AppConstants::updateThemeColorUri,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        AccentColorSheet sheet(Get::find<ThemeController>(), &Get::find<ProfileController>());
        // Position 1 is the blue one in the list that aFirstStartShowsTheDefaults() compares.
        QTest::mouseClick(sheet.swatches().at(1), Qt::LeftButton);
        QCOMPARE(Get::find<ThemeController>().accentColor().rgba(), 0xFF2196F3u);
        // The colour is stored whole, alpha included, as 4280391411. That exceeds a signed 32-bit
        // integer, hence the qint64.
        QCOMPARE(_wiring->store().getInt(AppConstants::themeAccentColorKey),
                 std::optional<qint64>(qint64(0xFF2196F3)));
        QCOMPARE(closedViews(), 1);
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::updateThemeColorUri, 1));
        const RecordedRequest sent =
            _wiring->backend().requestsTo(AppConstants::updateThemeColorUri).first();
        // The server gets six digits after the sign, so the leading FF of the stored value must
        // not appear in the body.
        QVERIFY2(sent.body.contains("#2196F3"), sent.body.constData());
        QVERIFY(!sent.body.contains("FF2196F3"));
    }

    // Owners and employees report to different paths, both containing the device id stored by
    // init(). Each row gives the typed name, the name to be kept and the path expected to be
    // called.
    void theDeviceNameIsTrimmedAndToldInOneHeartbeat_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("path");
        const QString owner = "/api/v1/vendor/device-sessions/" + deviceId + "/heartbeat";
        const QString employee =
            "/api/v1/vendor/employee/device-sessions/" + deviceId + "/heartbeat";
        QTest::newRow("blanks around") << "vendor"
                                       << "  Caixa 1  "
                                       << "Caixa 1" << owner;
        QTest::newRow("employee") << "vendor_employee"
                                  << "Tablet Salão"
                                  << "Tablet Salão" << employee;
        QTest::newRow("empty") << "vendor"
                               << ""
                               << "" << owner;
    }
    void theDeviceNameIsTrimmedAndToldInOneHeartbeat() {
        QFETCH(QString, userType);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, path);
        start(userType);
        // The path must be scripted before saving, because saving triggers the heartbeat.
        _wiring->backend().respond("PATCH", path, ScriptedResponse::json(200, Json::object()));
        DeviceNameDialog dialog(Get::find<NavCustomizationController>(),
                                &Get::find<AuthController>(), &Get::find<DeviceSessionRegistry>());
        QCOMPARE(dialog.field()->placeholderText(), QStringLiteral("Ex: Caixa 1, Tablet Salão..."));
        dialog.field()->setText(typed);
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        // Closing is polled rather than expected at once; the name and the store are compared only
        // after it.
        QTRY_COMPARE(closedViews(), 1);
        QCOMPARE(Get::find<NavCustomizationController>().deviceName(), stored);
        QCOMPARE(_wiring->store().getString(AppConstants::deviceNameKey).value_or(QString()),
                 stored);
        QVERIFY(_wiring->backend().waitForRequestsTo(path, 1));
        const Json body = _wiring->backend().requestsTo(path).first().json();
        // An empty name still causes a heartbeat, but the body must leave device_name out instead
        // of sending an empty text.
        if (stored.isEmpty())
            QVERIFY(!body.is_object() || !body.contains("device_name"));
        else
            QCOMPARE(json::toQString(body.at("device_name")), stored);
    }

    void theDeviceNameFieldTakesThirtyCharactersAndCancelChangesNothing() {
        start(QStringLiteral("vendor"));
        DeviceNameDialog dialog(Get::find<NavCustomizationController>(), nullptr, nullptr);
        // Types one character more than the field allows; the last is dropped and the counter
        // stays at 30/30.
        QTest::keyClicks(dialog.field(), QString(31, QLatin1Char('a')));
        QCOMPARE(dialog.field()->text().size(), 30);
        QCOMPARE(dialog.counter()->text(), QStringLiteral("30/30"));
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(closedViews(), 1);
        QCOMPARE(Get::find<NavCustomizationController>().deviceName(), QString());
        // Cancelling must leave no entry in the store at all, not even an empty one.
        QVERIFY(!_wiring->store().getString(AppConstants::deviceNameKey).has_value());
    }

    // Saves pictures of the screen, the two sheets and the dialog, first in light and then in dark
    // mode.
    void screenshots() {
        start(QStringLiteral("vendor"));
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // The controller can only toggle here, so it is asked first whether the wanted mode is
            // already on. The style is applied before the widgets are built, so they are drawn in
            // that mode from the start.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            ConfiguracoesScreen screen(false, profileScreenDeps());
            screen.resize(900, 820);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            // Waits for pending work to end so that the picture shows the finished screen.
            QVERIFY(_wiring->settle());
            QVERIFY(Screenshot::save(screen, "settings_" + mode));

            AccentColorSheet accent(theme, nullptr);
            // The width is fixed and the height is the one the content asks for, so nothing is cut
            // off in the picture.
            accent.resize(520, accent.sizeHint().height());
            accent.show();
            QVERIFY(Screenshot::save(accent, "settings_accent_sheet_" + mode));
            ViewModeSheet layout(Get::find<HomeViewPreferenceController>());
            layout.resize(520, layout.sizeHint().height());
            layout.show();
            QVERIFY(Screenshot::save(layout, "settings_view_mode_sheet_" + mode));
            DeviceNameDialog name(Get::find<NavCustomizationController>(), nullptr, nullptr);
            name.field()->setText(QStringLiteral("Caixa 1"));
            name.adjustSize();
            name.show();
            QVERIFY(Screenshot::save(name, "settings_device_name_" + mode));
        }
    }
};

}  // namespace ConfiguracoesScreenTest

// Real widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(ConfiguracoesScreenTest::TestConfiguracoesScreen)
#include "tst_configuracoes_screen.moc"
