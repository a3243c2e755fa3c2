/*
 * Exercises the order options and delivery options screens from the first display to the request
 * they send. A slot loads a profile from the scripted back end, opens a screen, taps its rows and
 * then checks three places: the rows, the recorded request and the profile's own record. The
 * screens copy the store's flags once, so a later profile reload must not overwrite what the user
 * has changed. The two differ after a successful save: the order screen stays open and the
 * delivery screen goes back. Each slot starts with a new fixture, and profiles are loaded only
 * after the controllers are registered.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "common/widgets/custom_button_widget.h"
#include "features/catalogo_online/screens/catalogo_online_opcoes_entrega_screen.h"
#include "features/catalogo_online/screens/catalogo_online_opcoes_pedido_screen.h"
#include "features/catalogo_online/screens/catalogo_online_routes.h"
#include "features/catalogo_online/widgets/catalogue_option_row.h"
#include "features/catalogo_online/widgets/catalogue_options_page.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/answer_bodies.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace CatalogoOnlineOptionScreensTest {

namespace {

const QString orderOptionsPath = QStringLiteral("/api/v1/vendor/update-order-options");

// The plain store carries none of the order or delivery flags, so a test that passes nothing sees
// the defaults.
Json storeJson(const Json& extra = Json::object()) {
    Json store{
        {"id", 42},
        {"name", "Cantina da Maria"},
        {"phone", "+5511999990000"},
        {"address", "Rua das Flores, 10"},
        {"gst_status", false},
        {"gst_code", ""},
        {"veg", 1},
        {"non_veg", 1},
        {"schedules", Json::array()},
        {"characteristics", Json::array({"Pizza", "Massas"})},
        {"cuisine", Json::array({{{"id", 4}, {"name", "Italiana"}}})},
        {"translations",
         Json::array(
             {{{"id", 9}, {"locale", "pt-BR"}, {"key", "name"}, {"value", "Cantina da Maria"}}})}};
    // An entry in extra replaces a field of the same name or adds a new one.
    for (auto it = extra.begin(); it != extra.end(); ++it) store[it.key()] = it.value();
    return store;
}

Json profileWith(const Json& store) {
    return Json{{"id", 1}, {"f_name", "Maria"}, {"restaurants", Json::array({store})}};
}

// The "<absent>" text tells a part that was not sent from one sent empty, which a plain empty
// string would hide. If a name occurs twice, the first part counts.
QString partValue(const RecordedRequest& request, const QString& name) {
    for (const RecordedPart& part : request.parts)
        if (part.name == name) return QString::fromUtf8(part.bytes);
    return QStringLiteral("<absent>");
}

// Clicks the middle of the row itself, so the tests cover the row as a target as well as the check
// box inside it.
void tap(CatalogueOptionRow* row) {
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
}

}  // namespace

class TestCatalogoOnlineOptionScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    BackendDouble& backend() { return _wiring->backend(); }
    // Scripts the answer before asking for it and returns when the read is done. A second call
    // acts as a reload while a screen is open.
    void loadProfile(const Json& profile) {
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, profile));
        awaitTask(Get::find<ProfileController>().getProfile());
    }
    // The screen type has to be named at the call, since no argument reveals it. Null means that
    // the window did not appear, and callers check for that.
    template <class Screen>
    std::unique_ptr<Screen> open(QSize size = QSize(800, 700)) {
        auto screen = std::make_unique<Screen>(catalogoOnlineScreenDeps());
        screen->resize(size);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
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
        // The stack is set up with the catalogue below the options page, so going back has a page
        // to return to. The delivery tests use the same stack.
        _wiring->navigator().stack = {RouteHelper::catalogoOnline,
                                      RouteHelper::catalogoOnlineOpcoesPedido};
        registerSplash();
        registerProfile();
        registerRestaurant();
        backend().respond("GET", QStringLiteral("/api/v1/cuisine"),
                          ScriptedResponse::json(200, {{"cuisines", Json::array()}}));
        backend().respond("GET", QStringLiteral("/api/v1/vendor/get-characteristic-suggestion"),
                          ScriptedResponse::json(200, Json::array()));
    }
    void cleanup() {
        // Requests still running would otherwise reach a fixture that is already gone.
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
        RouteHelper::clearRoutes();
        TestTheme::apply(false);
    }

    void withoutAStoreTheOptionsWait() {
        auto screen = open<CatalogoOnlineOpcoesPedidoScreen>();
        QVERIFY(screen);
        QVERIFY(screen->page()->showsProgress());
        // The profile arrives after the screen is open, so the screen has to notice the store by
        // itself; nothing here tells it to refresh.
        loadProfile(profileWith(storeJson()));
        QTRY_VERIFY(!screen->page()->showsProgress());
        QVERIFY(screen->isInitialised());
    }

    // A record without the five flags shows the three that default on checked.
    void aRecordWithoutTheFlagsShowsTheDefaults() {
        loadProfile(profileWith(storeJson()));
        auto screen = open<CatalogoOnlineOpcoesPedidoScreen>();
        QVERIFY(screen);
        QCOMPARE(screen->loginRow()->titleLabel()->text(), QStringLiteral("Login do usuário"));
        QVERIFY(!screen->loginRow()->value());
        QVERIFY(screen->outsideHoursRow()->value());
        QVERIFY(screen->notificationRow()->value());
        QVERIFY(screen->soundRow()->value());
        QVERIFY(!screen->continuousRow()->value());
        // The continuous row is off but can still be used, because the sound it depends on is on
        // by default.
        QVERIFY(screen->continuousRow()->isRowEnabled());
    }

    // The sound off greys the continuous row out and keeps its mark; a tap on it then does
    // nothing, and the save sends it as it was. A reload of the profile undoes nothing.
    void theNestedRowKeepsItsValueWhileDisabled() {
        // Only the continuous flag is sent. The sound is absent and so counts as on, which lets
        // the test switch it off by hand.
        loadProfile(profileWith(storeJson({{"new_order_sound_continuous", 1}})));
        backend().respond("POST", orderOptionsPath,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        auto screen = open<CatalogoOnlineOpcoesPedidoScreen>();
        QVERIFY(screen);
        QVERIFY(screen->continuousRow()->value());
        tap(screen->soundRow());
        QVERIFY(!screen->soundRow()->value());
        QVERIFY(!screen->continuousRow()->isRowEnabled());
        QVERIFY(screen->continuousRow()->value());
        QVERIFY(!screen->continuousRow()->checkBox()->isEnabled());
        QCOMPARE(screen->continuousRow()->titleLabel()->property("themeRole").toString(),
                 QStringLiteral("disabledText"));
        // This tap lands on a disabled row. If it got through, the mark would go off and the
        // request below would carry false.
        tap(screen->continuousRow());
        QVERIFY(screen->continuousRow()->value());
        // Clicks the check box and not the row: both ways must change the option.
        QTest::mouseClick(screen->loginRow()->checkBox(), Qt::LeftButton);
        QVERIFY(screen->options().requireLoginToOrder);

        // This profile has neither flag, so a screen that copied it again would show the sound on
        // and the login off. The checks after settle() expect the opposite.
        loadProfile(profileWith(storeJson()));
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(!screen->soundRow()->value());
        QVERIFY(screen->loginRow()->value());

        // The reads so far are counted just before saving, so that the check below can tell the
        // read caused by the save from the earlier ones.
        const int reloads = backend().requestCount(AppConstants::profileUri);
        QTest::mouseClick(screen->page()->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(orderOptionsPath, 1, 60'000));
        // Login is true from the check box and sound false from the tap. Block and notification
        // keep their default true, and continuous goes out as true although its row is disabled.
        QCOMPARE(backend().requestsTo(orderOptionsPath).first().json().dump(),
                 Json::parse(R"({"require_login_to_order": true, "block_orders_outside_hours": true,
                     "new_order_notification_enabled": true, "new_order_sound_enabled": false,
                     "new_order_sound_continuous": true})")
                     .dump());
        QVERIFY(backend().waitForRequestsTo(AppConstants::profileUri, reloads + 1, 60'000));
        QTRY_COMPARE(lastSnackbar(), Messages::text("order_options_updated_successfully"));
        // The screen stays open with what it shows.
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        QVERIFY(screen->loginRow()->value());
    }

    void aRefusedSaveKeepsTheValuesForAnotherTry() {
        loadProfile(profileWith(storeJson()));
        backend().respond("POST", orderOptionsPath,
                          ScriptedResponse::json(422, errorBody("Não foi possível")));
        auto screen = open<CatalogoOnlineOpcoesPedidoScreen>();
        QVERIFY(screen);
        tap(screen->notificationRow());
        screen->save();
        QVERIFY(backend().waitForRequestsTo(orderOptionsPath, 1, 60'000));
        // The message shown is the general one and not the text from the server's 422 answer.
        QTRY_COMPARE(lastSnackbar(), Messages::text("something_went_wrong"));
        // The screen and the profile now differ: the row keeps the user's off, while the profile's
        // record still reads as on.
        QVERIFY(!screen->notificationRow()->value());
        QVERIFY(Get::find<ProfileController>().currentRestaurant()->newOrderNotificationEnabled);
        // The single read is the one from loadProfile(). A refused save does not read the profile
        // again.
        QCOMPARE(backend().requestCount(AppConstants::profileUri), 1);
    }

    void theOrderCardsStandSideBySideAbove900() {
        loadProfile(profileWith(storeJson()));
        auto screen = open<CatalogoOnlineOpcoesPedidoScreen>(QSize(900, 700));
        QVERIFY(screen);
        // The limit is exclusive: a width of 900 still stacks the cards, and 901 is the first that
        // puts them side by side.
        QVERIFY(!screen->page()->isSideBySide());
        screen->resize(901, 700);
        QTRY_VERIFY(screen->page()->isSideBySide());
        // The rows have different parents, so both positions are mapped to the screen before they
        // are compared. The margin of 200 shows a real second column and not a small indent.
        QTRY_VERIFY(screen->soundRow()->mapTo(screen.get(), QPoint()).x() >
                    screen->loginRow()->mapTo(screen.get(), QPoint()).x() + 200);
    }

    void deliveryRowsStartCheckedWithoutTheFlags() {
        loadProfile(profileWith(storeJson()));
        auto screen = open<CatalogoOnlineOpcoesEntregaScreen>();
        QVERIFY(screen);
        QCOMPARE(screen->takeAwayRow()->titleLabel()->text(), QStringLiteral("Retirada no local"));
        QVERIFY(screen->takeAwayRow()->value());
        QVERIFY(screen->deliveryRow()->value());
    }

    // The record goes out with the two flags as "1"/"0", its own cuisines and translations and no
    // picture; a profile reload meanwhile undoes nothing.
    void deliveryOptionsGoOutInTheStoreUpdate() {
        // The two flags start out different and each is tapped once, so they end up as false and
        // true. Sending them swapped or unchanged would give "1" and "0" and fail.
        loadProfile(profileWith(storeJson({{"take_away", true}, {"delivery", false}})));
        backend().respond("POST", businessPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        auto screen = open<CatalogoOnlineOpcoesEntregaScreen>();
        QVERIFY(screen);
        QVERIFY(!screen->deliveryRow()->value());
        tap(screen->takeAwayRow());
        tap(screen->deliveryRow());
        // The reload brings back the values from before the taps. A screen that took them over
        // would lose both changes.
        loadProfile(profileWith(storeJson({{"take_away", true}, {"delivery", false}})));
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(!screen->takeAwayRow()->value());
        QVERIFY(screen->deliveryRow()->value());
        screen->save();
        QVERIFY(backend().waitForRequestsTo(businessPath, 1, 60'000));
        const RecordedRequest sent = backend().requestsTo(businessPath).first();
        // The request is recorded as a POST with a "_method" part of "put", next to the store's
        // fields.
        QCOMPARE(partValue(sent, "_method"), QStringLiteral("put"));
        QCOMPARE(partValue(sent, "take_away"), QStringLiteral("0"));
        QCOMPARE(partValue(sent, "delivery"), QStringLiteral("1"));
        // The lists go out in different forms: cuisine ids as a JSON array of texts,
        // characteristics as one text joined with commas.
        QCOMPARE(partValue(sent, "cuisine_ids"), QStringLiteral("[\"4\"]"));
        QCOMPARE(partValue(sent, "characteristics"), QStringLiteral("Pizza,Massas"));
        QVERIFY(partValue(sent, "translations").contains("Cantina da Maria"));
        for (const RecordedPart& part : sent.parts) QVERIFY(!part.isFile);
        // After a successful save this screen goes back exactly once, unlike the order options
        // screen, which stays open.
        QTRY_COMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QTRY_COMPARE(lastSnackbar(), Messages::text("restaurant_settings_updated_successfully"));
    }

    // Both off is allowed and sends "0" twice. Refused, the profile's record keeps what the
    // server sent last.
    void aRefusedDeliveryUpdateLeavesTheProfilesRecord() {
        loadProfile(profileWith(storeJson({{"take_away", true}, {"delivery", true}})));
        backend().respond("POST", businessPath,
                          ScriptedResponse::json(422, errorBody("Dados inválidos")));
        auto screen = open<CatalogoOnlineOpcoesEntregaScreen>();
        QVERIFY(screen);
        tap(screen->takeAwayRow());
        tap(screen->deliveryRow());
        screen->save();
        QVERIFY(backend().waitForRequestsTo(businessPath, 1, 60'000));
        const RecordedRequest sent = backend().requestsTo(businessPath).first();
        QCOMPARE(partValue(sent, "take_away"), QStringLiteral("0"));
        QCOMPARE(partValue(sent, "delivery"), QStringLiteral("0"));
        // The checks below are about things that must not happen, so the refused answer has to be
        // fully handled before they mean anything.
        QVERIFY(_wiring->settle(60'000));
        const std::optional<Restaurant> held = Get::find<ProfileController>().currentRestaurant();
        // The screen edits a copy: "0" was sent for both flags, yet the profile still holds true
        // for both because the server did not accept the change.
        QCOMPARE(held->takeAway, std::optional<bool>(true));
        QCOMPARE(held->delivery, std::optional<bool>(true));
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        // The page is still open and keeps the user's choice, so the save can be tried again.
        QVERIFY(!screen->takeAwayRow()->value());
    }

    void screenshots() {
        // Sound off with continuous on gives the picture the disabled row that still shows its
        // mark.
        loadProfile(profileWith(
            storeJson({{"new_order_sound_enabled", false}, {"new_order_sound_continuous", true}})));
        // The page changes its layout above 900, so 800 shows the stacked cards and 1200 the two
        // columns. Each width gets a new screen.
        for (const int width : {800, 1200}) {
            auto screen = open<CatalogoOnlineOpcoesPedidoScreen>(QSize(width, 700));
            QVERIFY(screen);
            QVERIFY(Screenshot::saveLightAndDark(
                *screen, QStringLiteral("catalogo_online_opcoes_pedido_%1").arg(width)));
        }
        auto delivery = open<CatalogoOnlineOpcoesEntregaScreen>(QSize(800, 600));
        QVERIFY(delivery);
        QVERIFY(Screenshot::saveLightAndDark(*delivery,
                                             QStringLiteral("catalogo_online_opcoes_entrega")));
    }
};

}  // namespace CatalogoOnlineOptionScreensTest

QTEST_MAIN(CatalogoOnlineOptionScreensTest::TestCatalogoOnlineOptionScreens)
#include "tst_catalogo_online_option_screens.moc"
