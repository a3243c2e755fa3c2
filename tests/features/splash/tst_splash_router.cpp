/*
 * Checks where the splash router sends the program and when. Each test optionally signs somebody
 * in, registers the features, scripts the backend's answers, then builds a router and runs route()
 * alone or start(), which also watches the network. The result is read from a fake navigator,
 * whose stack begins with the splash route. Held answers and a short route delay let the tests
 * tell apart what a move has to wait for. The negative tests wait well past that delay before they
 * conclude that nothing has moved.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_checker.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/chat/domain/models/notification_body_model.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/controllers/splash_router.h"
#include "features/splash/splash_registration.h"
#include "features/splash/splash_test_helpers.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "support/when_due.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace SplashRouterTest {

namespace {

// The stack of each test starts with this entry, so a move that pushes instead of replacing would
// leave it visible.
const QString splashRoute = QStringLiteral("/splash?data=null");
// The router gets this delay through its options, and the waiting times in the tests are multiples
// or fractions of it. Changing it here keeps them in proportion.
constexpr int routeDelayMs = 150;

// The table stores these as int, and the test casts them back.
enum class Who { nobody, owner, employee };

}  // namespace

class TestSplashRouter : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These pointers borrow objects that belong to _wiring. They are valid from the end of init()
    // until cleanup() destroys the fixture.
    PreferencesStore* _store = nullptr;
    BackendDouble* _backend = nullptr;
    RecordingSnackbarSink* _snackbar = nullptr;
    FakeNavigator* _navigator = nullptr;
    FakeConnectivity* _connectivity = nullptr;

    // The tests call this before wire(), so the session is there when the features are registered.
    // For nobody it leaves the fixture signed out.
    void signIn(Who who) {
        if (who == Who::nobody) return;
        _wiring->signIn(QStringLiteral("tok-1"), who == Who::employee
                                                     ? QStringLiteral("vendor_employee")
                                                     : QStringLiteral("vendor"));
    }

    // The splash and its neighbours as the wiring makes them, over the real client and the double.
    void wire() {
        registerAuth();
        registerProfile();
        registerSplash();
    }

    // wire() has to come first, because the controller is looked up in the registry. The body is
    // the notification that opened the program; without one the router follows the session.
    std::unique_ptr<SplashRouter> makeRouter(
        std::optional<NotificationBodyModel> body = std::nullopt) {
        SplashRouterOptions options;
        options.routeDelayMs = routeDelayMs;
        return std::make_unique<SplashRouter>(Get::find<SplashController>(), std::move(body),
                                              _connectivity, options);
    }

    void answerConfig(const Json& config) {
        _backend->respond("GET", configPath, ScriptedResponse::json(200, config));
    }

    // Only moves that replace the current route are listed, in the order they were made.
    QStringList moves() const { return _navigator->routesOf(QStringLiteral("offNamed")); }

private Q_SLOTS:
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
        // The table is keyed by language and country joined with an underscore, so the locale
        // pt-BR and BR set below finds "pt-BR_BR". The tests of the network messages compare with
        // these texts.
        Messages::install(
            {{QStringLiteral("pt-BR_BR"),
              {{QStringLiteral("no_connection"), QStringLiteral("Sem conexão com a internet")},
               {QStringLiteral("connected"), QStringLiteral("Conectado")}}}});
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
        _wiring = std::make_unique<WiringFixture>();
        // A failure leaves init() here, before the borrowed pointers are set, which is why
        // cleanup() tests _backend for null.
        QVERIFY(_wiring->ready());
        _store = &_wiring->store();
        _backend = &_wiring->backend();
        _snackbar = &_wiring->snackbars();
        _navigator = &_wiring->navigator();
        // The program starts on the splash, so a replacing move must leave one entry and not two.
        _navigator->stack = {splashRoute};
        _connectivity = &_wiring->connectivity();
    }
    void cleanup() {
        // Answers still held would keep their requests open, and the wait that follows could not
        // succeed.
        if (_backend) _backend->releaseHeld();
        // A router may still wait for the network or its delay: only the exchange must be over.
        if (_backend) QTRY_VERIFY(_backend->inProgress() == 0 && _wiring->idle());
        // The pointers are cleared before the fixture goes, so none is left pointing at a
        // destroyed object.
        _store = nullptr;
        _backend = nullptr;
        _navigator = nullptr;
        _snackbar = nullptr;
        _connectivity = nullptr;
        _wiring.reset();
    }

    // The rows follow the order of the rules: a version below the minimum first, then maintenance,
    // then the session. A row for an earlier rule also meets a later one, which shows which of
    // them wins.
    void routesByTheFirstRuleThatApplies_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("expected");

        const QByteArray plain = R"({"app_minimum_version_windows_restaurant": "2.0.0"})";
        // 2.3.1 is below 2.4.0, so the update screen opens with update=true although maintenance
        // is on and an owner is signed in.
        QTest::newRow("too old, even under maintenance")
            << QByteArray(
                   R"({"app_minimum_version_windows_restaurant": "2.4.0", "maintenance_mode": true})")
            << int(Who::owner) << "/update?update=true";
        // The number 3 is read as the text "3" and still compares as newer than 2.3.1.
        QTest::newRow("minimum sent as a number")
            << QByteArray(R"({"app_minimum_version_windows_restaurant": 3})") << int(Who::nobody)
            << "/update?update=true";
        // Running exactly the minimum version is not too old, so the check falls through to
        // maintenance. The same screen opens, now with update=false.
        QTest::newRow("maintenance on the minimum version")
            << QByteArray(
                   R"({"app_minimum_version_windows_restaurant": "2.3.1", "maintenance_mode": true})")
            << int(Who::owner) << "/update?update=false";
        QTest::newRow("nobody signed in") << plain << int(Who::nobody) << "/sign-in";
        QTest::newRow("employee") << plain << int(Who::employee) << "/";
        QTest::newRow("owner") << plain << int(Who::owner) << "/";
    }
    void routesByTheFirstRuleThatApplies() {
        QFETCH(QByteArray, config);
        QFETCH(int, who);
        QFETCH(QString, expected);
        signIn(Who(who));
        wire();
        answerConfig(Json::parse(config.toStdString()));
        // Both answers are scripted for every row, so a signed-in row does not fail for lack of
        // one, whichever of the two it asks for.
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}}));
        _backend->respond("GET", AppConstants::myThemeColorUri,
                          ScriptedResponse::json(200, {{"theme_color", "#112233"}}));
        auto router = makeRouter();

        // route() runs detached, so the test goes on at once and watches the navigator instead of
        // waiting for the task.
        runDetached(router->route(), "test routing");
        QTRY_COMPARE(moves(), QStringList{expected});
        // The splash is replaced, never pushed over.
        QCOMPARE(_navigator->stack, QStringList{expected});
        // One call in total also rules out moves of another kind, which moves() would leave out.
        QCOMPARE(_navigator->calls.size(), 1);
    }

    void theMoveWaitsForTheDelayAfterTheFetch() {
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        auto router = makeRouter();
        // Started before the fetch, the look falls due before the delay that follows it ends
        // (its timer may fire a twentieth early), however late a busy machine runs both.
        const WhenDue withinTheDelay(routeDelayMs * 9 / 10, [this] { return moves().isEmpty(); });
        // With a delay of 150 ms the look is due at 135 ms. A timer firing a twentieth early ends
        // at 142.5 ms, which is still later, so a correct router cannot have moved by then.
        runDetached(router->route(), "test routing");
        QTRY_VERIFY(_backend->requestCount(configPath) == 1);
        QTRY_COMPARE(moves(), QStringList{"/sign-in"});
        // The move is awaited first; this makes sure that the look has really taken place before
        // its result is read.
        QVERIFY(withinTheDelay.wait());
        QVERIFY2(withinTheDelay.held(), "the splash moved on before its delay");
    }

    void anOwnerLandsOnTheDashboardOnlyAfterTheProfileHasLoaded() {
        signIn(Who::owner);
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        // The answer is held: the backend receives the request but keeps the reply back until
        // releaseHeld().
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}, {"f_name", "Maria"}}).held());
        auto router = makeRouter();
        runDetached(router->route(), "test routing");

        // From here on the profile request is known to be open, so a missing move is not just a
        // router that has not got this far.
        QVERIFY(_backend->waitForHeld(1));
        // The splash's own delay passes: the held profile alone keeps it from moving.
        QTest::qWait(routeDelayMs);
        QVERIFY(moves().isEmpty());
        _backend->releaseHeld();
        QTRY_COMPARE(moves(), QStringList{"/"});
        // The dashboard finds the profile already loaded when it opens.
        QVERIFY(Get::find<ProfileController>().profileModel());
    }

    // The colour request is never answered during the test, and the move must happen all the same.
    // For an owner it is the other way round: the profile has to arrive first.
    void anEmployeeLandsWithoutTheProfileAndStartsTheColourLoad() {
        signIn(Who::employee);
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        // Held for good: the dashboard must not wait for it.
        _backend->respond("GET", AppConstants::myThemeColorUri,
                          ScriptedResponse::json(200, {{"theme_color", "#112233"}}).held());
        auto router = makeRouter();
        runDetached(router->route(), "test routing");

        QTRY_COMPARE(moves(), QStringList{"/"});
        // The request did go out, so the load was started and merely not awaited.
        QVERIFY(_backend->waitForHeld(1));
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), 0);
    }

    // loadsProfile says whether the profile must be fetched before the screen opens. Of these
    // kinds only the order needs it.
    void aNotificationBodyOpensItsScreen_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("loadsProfile");
        QTest::addColumn<QString>("expected");

        QTest::newRow("order")
            << QByteArray(R"({"order_notification": "NotificationType.order", "order_id": 7})")
            << true << "/order-details?id=7";
        QTest::newRow("general") << QByteArray(
                                        R"({"order_notification": "NotificationType.general"})")
                                 << false << "/notification?from_notification=true";
        // The order number alone does not lead to the order screen. Without a kind the body is
        // treated as general, and the profile is not loaded.
        QTest::newRow("kind missing reads as general")
            << QByteArray(R"({"order_id": 7})") << false << "/notification?from_notification=true";
        const QByteArray message =
            R"({"order_notification": "NotificationType.message", "conversation_id": 42, "customer_id": 5, "type": "customer"})";
        // The expected route comes from the same helper as the program's routes, so the row checks
        // the body and the conversation number 42 handed to it, not how the route is spelled.
        QTest::newRow("message") << message << false
                                 << RouteHelper::getChatRoute(
                                        NotificationBodyModel::fromJson(
                                            Json::parse(message.toStdString())),
                                        std::nullopt, qint64(42));
    }
    void aNotificationBodyOpensItsScreen() {
        QFETCH(QByteArray, body);
        QFETCH(bool, loadsProfile);
        QFETCH(QString, expected);
        // Signed in as an owner: a notification still wins over the dashboard.
        signIn(Who::owner);
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}}));
        // The notification goes through the same JSON reading as the rest of the program, so a
        // missing kind gets its default there.
        auto router = makeRouter(NotificationBodyModel::fromJson(Json::parse(body.toStdString())));
        runDetached(router->route(), "test routing");

        QTRY_COMPARE(moves(), QStringList{expected});
        // The count is exact in both directions: one request for an order, none for the other
        // kinds, even though an owner is signed in.
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), loadsProfile ? 1 : 0);
    }

    // An answer that is no configuration object is no configuration: nothing of it (no currency,
    // no versions, maintenance off) may route the program on.
    void aConfigurationOfTheWrongKindLeavesTheSplash_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("html page")
            << QByteArray("<!DOCTYPE html><html><body>Bem-vindo</body></html>")
            << QByteArray("text/html; charset=utf-8");
        QTest::newRow("empty body") << QByteArray() << QByteArray("application/json");
        QTest::newRow("json array") << QByteArray("[]") << QByteArray("application/json");
        // The object inside would be a valid configuration and would let the owner through to the
        // dashboard. Wrapped in an array it must not be unpacked.
        QTest::newRow("array of a configuration")
            << QByteArray("[{\"app_minimum_version_windows_restaurant\":\"1.0.0\"}]")
            << QByteArray("application/json");
        QTest::newRow("json number") << QByteArray("200") << QByteArray("application/json");
        // A null body must not be read as an object without keys, because an empty object is a
        // valid configuration.
        QTest::newRow("json null") << QByteArray("null") << QByteArray("application/json");
    }
    void aConfigurationOfTheWrongKindLeavesTheSplash() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        signIn(Who::owner);
        wire();
        _backend->respond("GET", configPath, ScriptedResponse::text(200, body, contentType));
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}}));
        auto router = makeRouter();
        // start() is used here instead of route(), so the watch on the network runs too and must
        // not cause a move either.
        router->start();
        QTRY_VERIFY(_backend->requestCount(configPath) >= 1);
        // Well past the splash's delay, nothing moves.
        QTest::qWait(routeDelayMs * 3);
        QVERIFY(moves().isEmpty());
        QCOMPARE(_navigator->stack, QStringList{splashRoute});
        QVERIFY(!Get::find<SplashController>().configModel());
        // The owner's profile is fetched only on the way to a screen. No request means that
        // routing stopped before it came to the session.
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), 0);
    }

    void aFailedFetchLeavesTheSplashUntilTheNetworkComesBack() {
        wire();
        _backend->respond("GET", configPath, ScriptedResponse::dropped());
        auto router = makeRouter();
        router->start();
        // start() subscribes before it returns, so the count is already right without waiting, and
        // there is exactly one subscription.
        QCOMPARE(_connectivity->watchCalls, 1);
        QTRY_VERIFY(_backend->requestCount(configPath) >= 1);
        // Past the splash's delay, nothing moves.
        QTest::qWait(routeDelayMs * 2);
        QVERIFY(moves().isEmpty());
        // A dropped connection produces no message of its own; messages about the network come
        // from the watch.
        QVERIFY(_snackbar->custom.isEmpty());
        // The state at subscription is no change.
        _connectivity->report(true);
        QVERIFY(_snackbar->app.isEmpty());
        // Taken as the base for the counts below, since the number of fetches so far is only known
        // to be at least one.
        const int fetches = _backend->requestCount(configPath);

        // The message is checked without waiting, so the router has to react while the change is
        // being reported.
        _connectivity->report(false);
        QCOMPARE(_snackbar->app.size(), 1);
        QCOMPARE(_snackbar->app[0].message, QStringLiteral("Sem conexão com a internet"));
        QCOMPARE(_snackbar->app[0].backgroundColor,
                 std::optional<QColor>(QColor(0xF4, 0x43, 0x36)));
        // 6 000 000 ms are 100 minutes, so the message stays up for as long as an outage is likely
        // to last.
        QCOMPARE(_snackbar->app[0].durationMs, 6'000'000);
        // Offline, no fetch may reach the double.
        QTest::qWait(50);
        QCOMPARE(_backend->requestCount(configPath), fetches);

        // The cable is plugged in: the message, and the fetch again, which now succeeds.
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        _connectivity->report(true);
        QCOMPARE(_snackbar->app.size(), 2);
        QCOMPARE(_snackbar->app[1].message, QStringLiteral("Conectado"));
        QCOMPARE(_snackbar->app[1].backgroundColor,
                 std::optional<QColor>(QColor(0x4C, 0xAF, 0x50)));
        // Back online, three seconds are enough for the message.
        QCOMPARE(_snackbar->app[1].durationMs, 3'000);
        QTRY_COMPARE(moves(), QStringList{"/sign-in"});
        // Coming back causes one fetch, not one for each message or each earlier failure.
        QCOMPARE(_backend->requestCount(configPath), fetches + 1);
    }

    void startFillsADefaultSetting() {
        wire();
        // An empty object is a valid configuration: it asks for no minimum version and no
        // maintenance, so the splash moves on. A null or an array in its place keeps it where it
        // is.
        answerConfig(Json::object());
        auto router = makeRouter();
        // Shows that the key is not there beforehand, so the value found afterwards must come from
        // start().
        QVERIFY(!_store->contains(AppConstants::themeKey));
        router->start();
        // The default is written before start() returns, without waiting for the fetch.
        QCOMPARE(_store->getBool(AppConstants::themeKey), std::optional<bool>(false));
        QTRY_COMPARE(moves(), QStringList{"/sign-in"});
    }

    void nothingMovesOnceTheSplashIsGone() {
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        auto router = makeRouter();
        runDetached(router->route(), "test routing");
        // The request has arrived, so the routing task is under way when the router is destroyed.
        QTRY_VERIFY(_backend->requestCount(configPath) == 1);
        // The task was started detached and does not end with this pointer. It must notice that
        // its router is gone and make no move.
        router.reset();
        // Well past the splash's delay, nothing moves.
        QTest::qWait(routeDelayMs * 3);
        QVERIFY(moves().isEmpty());
    }
};

}  // namespace SplashRouterTest

// Unlike the guiless main of the other two test programs, this one creates a GUI application
// object when the Qt GUI module is in use.
QTEST_MAIN(SplashRouterTest::TestSplashRouter)
#include "tst_splash_router.moc"
