/*
 * Checks that the company data screen shows the title, sections and rows that fit the signed-in
 * user type and the stores in the loaded profile, and that tapping its rows leads to the right
 * route or dialog. A fresh WiringFixture per run supplies a scripted backend and a recording
 * navigator. A case first calls start(), which signs in and fills the Get registry, then
 * loadProfile() where a profile matters, and builds the screen last from profileScreenDeps().
 * Results are read from the screen, the navigator's recorded calls and the requests that reached
 * the backend.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/switch_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/profile/screens/dados_empresa_screen.h"
#include "features/profile/screens/profile_routes.h"
#include "helper/get_di.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace DadosEmpresaScreenTest {

namespace {

// The argument is spliced in as raw JSON, so it has to be a complete value such as "[]". An empty
// string would leave the key without a value and the text would not parse.
Json profileWith(const char* restaurants) {
    return Json::parse(std::string("{\"id\": 1, \"f_name\": \"Maria\", \"restaurants\": ") +
                       restaurants + "}");
}

QString translatedKey(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

}  // namespace

class TestDadosEmpresaScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Signing in comes first, so whatever createStartObjects() builds already meets a session of
    // the requested user type.
    void start(const QString& userType) {
        _wiring->signIn(QStringLiteral("token-1"), userType);
        registerAuth();
        registerProfile();
        registerTheme();
        registerDashboard();
        Get::createStartObjects();
    }
    // The reply is scripted before the request goes out, and the task is awaited, so a screen
    // built afterwards finds the profile in place.
    void loadProfile(const Json& body) {
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(200, body));
        awaitTask(Get::find<ProfileController>().getProfile());
        QVERIFY(Get::find<ProfileController>().profileModel().has_value());
    }
    // Gives null when the screen has no child of that name, which lets the cases check a row's
    // absence as well as its state.
    static SwitchButtonWidget* row(QWidget& screen, const char* name) {
        return screen.findChild<SwitchButtonWidget*>(QLatin1String(name));
    }
    static void tap(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private Q_SLOTS:
    // Qt Test runs this once, ahead of the _data functions too, so translatedKey() finds its texts
    // while the expected rows are being built.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Runs before every data row, so registrations, scripted replies and recorded calls do not
    // carry over from one row to the next.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/profile")};
    }
    // Pending work is settled while the fixture still exists. The style sheet belongs to the
    // application, which outlives the fixture, so it is cleared separately.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    // Employees get neither the store section nor account deletion. For an owner, the
    // temporarily-closed row depends on a loaded store, while the payment row under the same
    // section does not.
    void theRowsFollowWhoIsSignedIn_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("restaurants");  // empty: no profile loaded
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("rows");
        const QStringList account = {translatedKey("change_password"),
                                     translatedKey("edit_profile")};
        QTest::newRow("employee") << "vendor_employee"
                                  << ""
                                  << "Meus dados"
                                  << QStringList{"Empresa", "Este aparelho", "Conta"}
                                  << QStringList{"Endereço e documento", "Nome do dispositivo"} +
                                         account;
        QTest::newRow("owner with a store")
            << "vendor"
            << "[{\"id\": 10, \"active\": true}]"
            << "Dados da empresa" << QStringList{"Empresa", "Loja", "Este aparelho", "Conta"}
            << QStringList{"Endereço e documento", translatedKey("restaurant_temporarily_closed"),
                           "Formas de pagamento", "Nome do dispositivo"} +
                   account + QStringList{translatedKey("delete_account")};
        // "[]" is not an empty string, so a profile with no stores is really loaded here, unlike
        // the next row, where loading is skipped. Both expect the same rows.
        QTest::newRow("owner without stores")
            << "vendor"
            << "[]"
            << "Dados da empresa" << QStringList{"Empresa", "Loja", "Este aparelho", "Conta"}
            << QStringList{"Endereço e documento", "Formas de pagamento", "Nome do dispositivo"} +
                   account + QStringList{translatedKey("delete_account")};
        QTest::newRow("owner, profile not loaded")
            << "vendor"
            << ""
            << "Dados da empresa" << QStringList{"Empresa", "Loja", "Este aparelho", "Conta"}
            << QStringList{"Endereço e documento", "Formas de pagamento", "Nome do dispositivo"} +
                   account + QStringList{translatedKey("delete_account")};
    }
    void theRowsFollowWhoIsSignedIn() {
        QFETCH(QString, userType);
        QFETCH(QString, restaurants);
        QFETCH(QString, title);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, rows);
        start(userType);
        if (!restaurants.isEmpty()) loadProfile(profileWith(restaurants.toUtf8().constData()));
        DadosEmpresaScreen screen(profileScreenDeps());
        QCOMPARE(screen.appBar()->title(), title);
        // The title can also be asked for without a screen, from the auth controller alone, and
        // both ways have to agree.
        QCOMPARE(DadosEmpresaScreen::tituloPara(&Get::find<AuthController>()), title);
        QCOMPARE(screen.sectionTitles(), sections);
        QCOMPARE(screen.rowTitles(), rows);
        // The payment-methods module has no owner yet: its settings row stays hidden.
        QVERIFY(!row(screen, "configurePaymentsRow"));
    }

    // The switch means "closed", so it is the inverse of the store's active flag: false turns it
    // on, true turns it off, and a missing flag counts as open.
    void theClosedStoreSwitchShowsTheStoreAndAsks_data() {
        QTest::addColumn<QString>("restaurants");
        QTest::addColumn<bool>("switchOn");
        QTest::newRow("closed") << "[{\"id\": 10, \"active\": false}]" << true;
        QTest::newRow("open") << "[{\"id\": 10, \"active\": true}]" << false;
        QTest::newRow("not said: open") << "[{\"id\": 10}]" << false;
    }
    void theClosedStoreSwitchShowsTheStoreAndAsks() {
        QFETCH(QString, restaurants);
        QFETCH(bool, switchOn);
        start(QStringLiteral("vendor"));
        loadProfile(profileWith(restaurants.toUtf8().constData()));
        DadosEmpresaScreen screen(profileScreenDeps());
        screen.resize(800, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(row(screen, "closedStoreRow")->switchValue(), switchOn);
        // Drops earlier navigation, so the count of one below can come from the tap alone.
        _wiring->navigator().clear();
        tap(row(screen, "closedStoreRow"));
        QTRY_COMPARE(_wiring->navigator().calls.size(), 1);
        QCOMPARE(_wiring->navigator().calls.first().argument.toInt(), int(ViewKind::dialog));
        // Nothing is sent until "yes"; the switch goes on showing the store, not the tap.
        QVERIFY(_wiring->backend().requestsTo(AppConstants::updateActiveStatusUri).isEmpty());
        // The row is looked up again on each poll and tested for null first, so the check holds
        // even if the row is replaced meanwhile.
        QTRY_VERIFY(row(screen, "closedStoreRow") &&
                    row(screen, "closedStoreRow")->switchValue() == switchOn);
    }

    // With no name set the row carries its generic title; once the device has a name, that name
    // takes the title's place in the already open screen.
    void theDeviceRowFollowsTheDeviceName() {
        start(QStringLiteral("vendor_employee"));
        DadosEmpresaScreen screen(profileScreenDeps());
        QVERIFY(screen.rowTitles().contains(QStringLiteral("Nome do dispositivo")));
        awaitTask(Get::find<NavCustomizationController>().setDeviceName(QStringLiteral("Caixa 2")));
        QTRY_VERIFY(screen.rowTitles().contains(QStringLiteral("Caixa 2")));
        QVERIFY(!screen.rowTitles().contains(QStringLiteral("Nome do dispositivo")));
    }

    void theAccountRowsOpenTheirRoutes() {
        start(QStringLiteral("vendor"));
        DadosEmpresaScreen screen(profileScreenDeps());
        screen.resize(800, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto& nav = _wiring->navigator();
        nav.clear();
        tap(row(screen, "changePasswordRow"));
        // Takes off the top stack entry, as a return from the opened page would, before the next
        // row is tapped.
        nav.stack.removeLast();
        tap(row(screen, "editProfileRow"));
        QCOMPARE(
            nav.routesOf(QStringLiteral("toNamed")),
            QStringList({"/reset-password?phone=&token=&page=password-change", "/update-profile"}));
        tap(row(screen, "deviceNameRow"));
        tap(row(screen, "deleteAccountRow"));
        // Two named routes and two dialogs make four calls, recorded in tap order, so indexes 2
        // and 3 are the device name and the account deletion.
        QTRY_COMPARE(nav.calls.size(), 4);
        QCOMPARE(nav.calls.at(2).argument.toInt(), int(ViewKind::dialog));
        QCOMPARE(nav.calls.at(3).argument.toInt(), int(ViewKind::dialog));
        // The tap on the deletion row may open its dialog but must not send the request by itself.
        QVERIFY(_wiring->backend()
                    .requestsTo(QStringLiteral("/api/v1/vendor/remove-account"))
                    .isEmpty());
    }

    void screenshots() {
        start(QStringLiteral("vendor"));
        // An inactive store makes the closed-store switch appear turned on in the pictures.
        loadProfile(profileWith("[{\"id\": 10, \"active\": false}]"));
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // toggleTheme() flips whatever is current, so it is called only when the mode differs
            // from the wanted one. The style is applied before the screen is built.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            DadosEmpresaScreen screen(profileScreenDeps());
            screen.resize(900, 760);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(_wiring->settle());
            QVERIFY(Screenshot::save(screen, dark ? "company_data_dark" : "company_data_light"));
        }
    }
};

}  // namespace DadosEmpresaScreenTest

// Supplies main() with an application object. The class is declared in a .cpp file, so its moc
// output has to be included below the declaration.
QTEST_MAIN(DadosEmpresaScreenTest::TestDadosEmpresaScreen)
#include "tst_dados_empresa_screen.moc"
