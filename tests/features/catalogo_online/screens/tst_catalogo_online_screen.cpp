/*
 * Exercises the online catalogue's hub page: the store link, the on/off card, the column layout
 * and the rows leading to further pages. A test first calls start(), which writes the stored
 * settings and registers the modules, then usually loads a profile, and only then opens the
 * screen. Backend, navigator, snackbars and browser all come from one wiring fixture, so results
 * are read from what these recorded as well as from the widgets. Answers are held where a test
 * must look at the page between a request and its reply.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/widgets/form_section_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/auth/auth_registration.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/catalogo_online/screens/catalogo_online_screen.h"
#include "features/payment/payment_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "interface/payment_methods_module.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace CatalogoOnlineScreenTest {

namespace {

// Has no trailing slash, whereas start() stores the address with one. The expected links contain a
// single slash before "restaurant", so the screen has to cope with the stored form.
const QString site = QStringLiteral("https://catalogo.exemplo.com.br");

// A null argument leaves the key out altogether, which is a different case from false. The
// parameter is Json so that a test can send a boolean or a number such as 0.
Json storeJson(const Json& active = Json()) {
    Json store{{"id", 42}, {"name", "Cantina da Maria"}};
    if (!active.is_null()) store["catalog_online_active"] = active;
    return store;
}

// The store goes in as the only entry of the "restaurants" array; a null store leaves that array
// out.
Json profileWith(const Json& store) {
    Json profile{{"id", 1}, {"f_name", "Maria"}};
    if (!store.is_null()) profile["restaurants"] = Json::array({store});
    return profile;
}

}  // namespace

class TestCatalogoOnlineScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    BackendDouble& backend() { return _wiring->backend(); }
    // Called by each test instead of init(), because the stored employee restaurant differs
    // between cases and is written before the modules are registered.
    void start(std::optional<qint64> employeeRestaurant = std::nullopt) {
        _wiring->store().setString(PreferencesStore::catalogSiteUrlKey, site + "/");
        if (employeeRestaurant)
            _wiring->store().setInt(AppConstants::employeeRestaurantIdKey,
                                    int(*employeeRestaurant));
        registerSplash();
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerPayment();
        registerCatalogoOnlineRoutes();
    }
    // Scripts the profile answer and waits until the controller has loaded it, so a screen opened
    // afterwards starts with this profile. It accounts for one request to the profile address,
    // which the test of the refused flip counts on.
    void loadProfile(const Json& profile) {
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, profile));
        awaitTask(Get::find<ProfileController>().getProfile());
    }
    // The default width of 800 gives the single-column layout. A null result means the window was
    // not exposed in time, and the calling test verifies it.
    std::unique_ptr<CatalogoOnlineScreen> open(QSize size = QSize(800, 700)) {
        auto screen = std::make_unique<CatalogoOnlineScreen>(catalogoOnlineScreenDeps());
        screen->resize(size);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        // Puts the hub on top of a root route, so the navigator starts with a page beneath it.
        _wiring->navigator().stack = {QStringLiteral("/"), RouteHelper::catalogoOnline};
    }
    // Outstanding work is settled before the wiring goes, so that nothing pending runs into the
    // next test; the registered routes are cleared because they live outside the fixture.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
        RouteHelper::clearRoutes();
        TestTheme::apply(false);
    }

    // The first row stores employee restaurant 7 as well, so getting 42 shows that the profile
    // takes precedence. In the other two rows no profile is loaded.
    void theLinkNamesTheStore_data() {
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<int>("employee");
        QTest::addColumn<QString>("link");
        QTest::newRow("the profile's restaurant") << true << 7 << site + "/restaurant?id=42";
        QTest::newRow("no profile: the employee's") << false << 7 << site + "/restaurant?id=7";
        QTest::newRow("neither: 0") << false << 0 << site + "/restaurant?id=0";
    }
    void theLinkNamesTheStore() {
        QFETCH(bool, withProfile);
        QFETCH(int, employee);
        QFETCH(QString, link);
        // The data table uses 0 for no stored employee. It is turned into an empty optional, so
        // the last row runs with the key absent and not with a stored 0.
        start(employee ? std::optional<qint64>(employee) : std::nullopt);
        if (withProfile) loadProfile(profileWith(storeJson()));
        auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->link(), link);
        QCOMPARE(screen->linkText()->text(), link);
        // Without a profile, or without the key, the catalogue counts as on.
        QVERIFY(screen->isOn());
        QCOMPARE(screen->statusWord()->text(), QStringLiteral("Ativo"));
        QVERIFY(screen->statusSwitch()->isChecked());
    }

    // The boundary is exclusive: 900 pixels still gives one column and 901 gives two. In one
    // column the settings card is below the link card; in two it moves to the right of the status
    // card, with the link card staying below.
    void theCardsStandInTwoColumnsAbove900() {
        start();
        loadProfile(profileWith(storeJson()));
        auto screen = open(QSize(900, 700));
        QVERIFY(screen);
        QVERIFY(!screen->isTwoColumns());
        // Positions are polled because a layout may be applied only once the event loop has run.
        QTRY_VERIFY(screen->settingsCard()->y() > screen->linkCard()->y());
        QCOMPARE(screen->settingsCard()->x(), screen->statusCard()->x());
        screen->resize(901, 700);
        QTRY_VERIFY(screen->isTwoColumns());
        QTRY_VERIFY(screen->settingsCard()->x() > screen->statusCard()->x());
        QCOMPARE(screen->settingsCard()->y(), screen->statusCard()->y());
        QVERIFY(screen->linkCard()->y() > screen->statusCard()->y());
        // Narrowing by a single pixel has to restore one column, so the switch works at the same
        // width in both directions.
        screen->resize(900, 700);
        QTRY_VERIFY(!screen->isTwoColumns());
    }

    // The tap sends {} and nothing of the tapped value; the card changes only when the reloaded
    // profile says so.
    void theSwitchFlipsOnTheServerAndFollowsTheProfile() {
        start();
        // Loaded before the held answer is scripted below; awaiting a held profile here would
        // never finish.
        loadProfile(profileWith(storeJson(true)));
        backend().respond("POST", AppConstants::toggleCatalogOnlineStatusUri,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // The number 0 must count as off just as false does. Holding this answer opens a gap
        // between the accepted flip and the new profile, in which the card can be examined.
        ScriptedResponse reloaded = ScriptedResponse::json(200, profileWith(storeJson(0)));
        reloaded.held();
        backend().respond("GET", AppConstants::profileUri, reloaded);
        auto screen = open();
        QVERIFY(screen);
        QTest::mouseClick(screen->statusSwitch(), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(AppConstants::toggleCatalogOnlineStatusUri, 1, 60'000));
        QCOMPARE(backend().requestsTo(AppConstants::toggleCatalogOnlineStatusUri).first().json(),
                 Json::object());
        // A held answer proves that the profile was requested again after the flip. Until it is
        // released the switch and the word must still show the old state.
        QVERIFY(backend().waitForHeld(1, 60'000));
        QVERIFY(screen->statusSwitch()->isChecked());
        QCOMPARE(screen->statusWord()->text(), QStringLiteral("Ativo"));
        backend().releaseHeld();
        QTRY_COMPARE(screen->statusWord()->text(), QStringLiteral("Desligado"));
        QVERIFY(!screen->statusSwitch()->isChecked());
        QVERIFY(!screen->isOn());
        // The word's colour follows a theme role, so the off state is checked by the role's name
        // and not by a colour value.
        QCOMPARE(screen->statusWord()->property("themeRole").toString(),
                 QStringLiteral("disabledText"));
    }

    // A refused flip reloads nothing: the card keeps the state it had.
    void aRefusedFlipLeavesTheCard() {
        start();
        // Starts from off, the opposite of the default for a missing key, so a card that fell back
        // to its default would be noticed.
        loadProfile(profileWith(storeJson(false)));
        backend().respond("POST", AppConstants::toggleCatalogOnlineStatusUri,
                          ScriptedResponse::json(500, {{"message", "Erro"}}));
        auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->statusWord()->text(), QStringLiteral("Desligado"));
        QTest::mouseClick(screen->statusSwitch(), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(AppConstants::toggleCatalogOnlineStatusUri, 1, 60'000));
        // Gives a mistaken reload time to reach the backend before the requests are counted.
        QVERIFY(_wiring->settle(60'000));
        // The one request is the one made by loadProfile() at the start.
        QCOMPARE(backend().requestCount(AppConstants::profileUri), 1);
        QVERIFY(!screen->statusSwitch()->isChecked());
        QCOMPARE(screen->statusWord()->text(), QStringLiteral("Desligado"));
    }

    void copyAndOpenHandTheLinkOn() {
        start();
        loadProfile(profileWith(storeJson()));
        auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->copyButton()->toolTip(), QStringLiteral("Copiar link"));
        QCOMPARE(screen->openButton()->toolTip(), QStringLiteral("Abrir catálogo"));
        QTest::mouseClick(screen->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), site + "/restaurant?id=42");
        // The clipboard is read at once, but the message is polled for because it may arrive later
        // than the click.
        QTRY_COMPARE(_wiring->snackbars().app.size(), 1);
        QCOMPARE(_wiring->snackbars().app.first().message, QStringLiteral("Link copiado"));
        QCOMPARE(_wiring->snackbars().app.first().durationMs, 4000);
        QTest::mouseClick(screen->openButton(), Qt::LeftButton);
        QCOMPARE(_wiring->externalBrowser().opened,
                 (QList<QUrl>{QUrl(site + "/restaurant?id=42")}));

        // Left before the copy was told: no message for a page that is gone.
        screen->copyLink();
        // No event loop turn happens between the copy and the destruction, so the message is still
        // due when the screen goes. The count must stay at the 1 left by the first copy.
        screen.reset();
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(_wiring->snackbars().app.size(), 1);
    }

    // Checks the order of the rows as well as their targets, because the tests reach them by
    // index.
    void theRowsLeadToTheirScreens() {
        start();
        loadProfile(profileWith(storeJson()));
        auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->optionRows().size(), 5);
        QStringList titles;
        for (QWidget* row : screen->optionRows())
            titles.append(row->findChild<QLabel*>("catalogoOnlineOptionTitle")->text());
        QCOMPARE(titles, (QStringList{"Produtos", "Horário de atendimento", "Formas de pagamento",
                                      "Opções de entrega", "Opções de pedido"}));
        // Index 2, the payment row, is left out: it opens its page through showView and not by a
        // named route, and has a test of its own.
        for (const int i : {0, 1, 3, 4})
            QTest::mouseClick(screen->optionRows().at(i), Qt::LeftButton);
        QCOMPARE(
            _wiring->navigator().routesOf("toNamed"),
            (QStringList{RouteHelper::catalogoOnlineProdutos, RouteHelper::catalogoOnlineHorario,
                         RouteHelper::catalogoOnlineOpcoesEntrega,
                         RouteHelper::catalogoOnlineOpcoesPedido}));
    }

    // The payment entry switches the module on, reloads the methods and opens their page at
    // once; going back leaves the module on.
    void thePaymentEntryLeavesTheModuleOn() {
        start();
        loadProfile(profileWith(storeJson()));
        ScriptedResponse methods = ScriptedResponse::json(200, Json::array());
        // Held so that the page must open while the methods are still on their way; the check for
        // showView comes before the release.
        methods.held();
        backend().respond("GET", AppConstants::paymentMethodsUri, methods);
        // Must follow start(), which registers the payment module. The same object is asked again
        // after each step to see whether it is still on.
        auto& module = Get::find<PaymentMethodsModule>();
        QVERIFY(!module.moduleEnabled());
        auto screen = open();
        QVERIFY(screen);
        QTest::mouseClick(screen->optionRows().at(2), Qt::LeftButton);
        QTRY_COMPARE(_wiring->navigator().routesOf("showView").size(), 1);
        QVERIFY(module.moduleEnabled());
        QVERIFY(backend().waitForHeld(1, 60'000));
        backend().releaseHeld();
        QVERIFY(_wiring->settle(60'000));
        // A lower bound, as the number of reads is not what this test is about.
        QVERIFY(backend().requestCount(AppConstants::paymentMethodsUri) >= 1);
        Navigation::back();
        QVERIFY(module.moduleEnabled());
        // The switch is also written to the stored settings, not only kept in the module object.
        QCOMPARE(_wiring->store().getBool(AppConstants::paymentMethodsEnabledKey),
                 std::optional<bool>(true));

        // Already on, it stays on (the methods' read is the client's settings read, served from
        // its kept copy within minutes).
        QTest::mouseClick(screen->optionRows().at(2), Qt::LeftButton);
        QTRY_COMPARE(_wiring->navigator().routesOf("showView").size(), 2);
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(module.moduleEnabled());
    }

    void screenshots() {
        start();
        loadProfile(profileWith(storeJson(true)));
        // One width on each side of the 900 limit, so both layouts are pictured. Each screen is
        // destroyed at the end of its turn.
        for (const int width : {800, 1200}) {
            auto screen = open(QSize(width, 760));
            QVERIFY(screen);
            QVERIFY(Screenshot::saveLightAndDark(
                *screen, QStringLiteral("catalogo_online_hub_%1").arg(width)));
        }
        // The profile is replaced before the next screen is built, so that screen shows the off
        // state from the start.
        loadProfile(profileWith(storeJson(false)));
        auto off = open(QSize(1200, 760));
        QVERIFY(off);
        QVERIFY(Screenshot::saveLightAndDark(*off, QStringLiteral("catalogo_online_hub_off")));
    }
};

}  // namespace CatalogoOnlineScreenTest

// Provides main() for this test alone, which makes it a separate executable from the product
// screen's test.
QTEST_MAIN(CatalogoOnlineScreenTest::TestCatalogoOnlineScreen)
#include "tst_catalogo_online_screen.moc"
