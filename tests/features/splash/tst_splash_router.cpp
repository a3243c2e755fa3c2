#include <QtTest>

#include <QTemporaryDir>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/controllers/splash_router.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "helper/detached_task.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/backend_double.h"
#include "support/fake_connectivity.h"
#include "support/fake_navigator.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "util/app_constants.h"
#include "util/auth_token_store.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace {

const QString configPath = QStringLiteral("/api/v1/config");
const QString splashRoute = QStringLiteral("/splash?data=null");
constexpr int routeDelayMs = 150;

enum class Who { nobody, owner, employee };

}  // namespace

class TestSplashRouter : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    std::unique_ptr<BackendDouble> _backend;
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    std::unique_ptr<FakeNavigator> _navigator;
    std::unique_ptr<FakeConnectivity> _connectivity;

    void signIn(Who who) {
        if (who == Who::nobody) return;
        _secrets->values.insert(AppConstants::tokenKey, QStringLiteral("tok-1"));
        _store->setString(AppConstants::userTypeKey, who == Who::employee
                                                         ? QStringLiteral("vendor_employee")
                                                         : QStringLiteral("vendor"));
    }

    // The splash and its neighbours as the wiring makes them, over the real client and the double.
    void wire() {
        ApiClientOptions options;
        options.tryTimeoutMs = 1000;
        options.retryWaitsMs = {10, 10, 10};
        options.secretStore = _secrets.get();
        _client = std::make_unique<ApiClient>(_backend->baseUrl(), *_store, options);

        auto& authRepo = Get::put<AuthRepositoryInterface>(
            std::make_shared<AuthRepository>(*_client, *_store, _secrets.get()));
        auto& authService = Get::put<AuthServiceInterface>(std::make_shared<AuthService>(authRepo));
        Get::putNew<AuthController>(authService);

        auto& profileRepo = Get::put<ProfileRepositoryInterface>(
            std::make_shared<ProfileRepository>(*_client, *_store, AuthTokenStore(_secrets.get())));
        auto& profileService =
            Get::put<ProfileServiceInterface>(std::make_shared<ProfileService>(profileRepo));
        Get::putNew<ProfileController>(profileService);

        auto& splashRepo = Get::put<SplashRepositoryInterface>(
            std::make_shared<SplashRepository>(*_client, *_store));
        auto& splashService =
            Get::put<SplashServiceInterface>(std::make_shared<SplashService>(splashRepo));
        Get::putNew<SplashController>(&splashService);
    }

    std::unique_ptr<SplashRouter> makeRouter(
        std::optional<NotificationBodyModel> body = std::nullopt) {
        SplashRouterOptions options;
        options.routeDelayMs = routeDelayMs;
        return std::make_unique<SplashRouter>(Get::find<SplashController>(), std::move(body),
                                              _connectivity.get(), options);
    }

    void answerConfig(const Json& config) {
        _backend->respond("GET", configPath, ScriptedResponse::json(200, config));
    }

    QStringList moves() const { return _navigator->routesOf(QStringLiteral("offNamed")); }

private Q_SLOTS:
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
        Messages::install(
            {{QStringLiteral("pt-BR_BR"),
              {{QStringLiteral("no_connection"), QStringLiteral("Sem conexão com a internet")},
               {QStringLiteral("connected"), QStringLiteral("Conectado")}}}});
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        _backend = std::make_unique<BackendDouble>();
        QVERIFY(_backend->listen());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
        _navigator = std::make_unique<FakeNavigator>(splashRoute);
        _connectivity = std::make_unique<FakeConnectivity>();
    }
    void cleanup() {
        if (_backend) _backend->releaseHeld();
        QTest::qWait(20);
        Get::reset();
        _client.reset();
        _backend.reset();
        _navigator.reset();
        _snackbar.reset();
        _connectivity.reset();
        _secrets.reset();
        _store.reset();
        _dir.reset();
    }

    void routesByTheFirstRuleThatApplies_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("expected");

        const QByteArray plain = R"({"app_minimum_version_windows_restaurant": "2.0.0"})";
        QTest::newRow("too old, even under maintenance")
            << QByteArray(
                   R"({"app_minimum_version_windows_restaurant": "2.4.0", "maintenance_mode": true})")
            << int(Who::owner) << "/update?update=true";
        QTest::newRow("minimum sent as a number")
            << QByteArray(R"({"app_minimum_version_windows_restaurant": 3})") << int(Who::nobody)
            << "/update?update=true";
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
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}}));
        _backend->respond("GET", AppConstants::myThemeColorUri,
                          ScriptedResponse::json(200, {{"theme_color", "#112233"}}));
        auto router = makeRouter();

        runDetached(router->route(), "test routing");
        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{expected}, 3000);
        // The splash is replaced, never pushed over.
        QCOMPARE(_navigator->stack, QStringList{expected});
        QCOMPARE(_navigator->calls.size(), 1);
    }

    void theMoveWaitsForTheDelayAfterTheFetch() {
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        auto router = makeRouter();
        QElapsedTimer clock;
        clock.start();
        runDetached(router->route(), "test routing");
        QTRY_VERIFY_WITH_TIMEOUT(_backend->requestCount(configPath) == 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{"/sign-in"}, 3000);
        QVERIFY2(clock.elapsed() >= routeDelayMs * 9 / 10,
                 qPrintable(QString::number(clock.elapsed())));
    }

    void anOwnerLandsOnTheDashboardOnlyAfterTheProfileHasLoaded() {
        signIn(Who::owner);
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, {{"id", 1}, {"f_name", "Maria"}}).held());
        auto router = makeRouter();
        runDetached(router->route(), "test routing");

        QVERIFY(_backend->waitForHeld(1, 3000));
        QTest::qWait(routeDelayMs);
        QVERIFY(moves().isEmpty());
        _backend->releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{"/"}, 3000);
        QVERIFY(Get::find<ProfileController>().profileModel());
    }

    void anEmployeeLandsWithoutTheProfileAndStartsTheColourLoad() {
        signIn(Who::employee);
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        // Held for good: the dashboard must not wait for it.
        _backend->respond("GET", AppConstants::myThemeColorUri,
                          ScriptedResponse::json(200, {{"theme_color", "#112233"}}).held());
        auto router = makeRouter();
        runDetached(router->route(), "test routing");

        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{"/"}, 3000);
        QVERIFY(_backend->waitForHeld(1, 2000));
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), 0);
    }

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
        QTest::newRow("kind missing reads as general")
            << QByteArray(R"({"order_id": 7})") << false << "/notification?from_notification=true";
        const QByteArray message =
            R"({"order_notification": "NotificationType.message", "conversation_id": 42, "customer_id": 5, "type": "customer"})";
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
        auto router = makeRouter(NotificationBodyModel::fromJson(Json::parse(body.toStdString())));
        runDetached(router->route(), "test routing");

        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{expected}, 3000);
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), loadsProfile ? 1 : 0);
    }

    void aFailedFetchLeavesTheSplashUntilTheNetworkComesBack() {
        wire();
        _backend->respond("GET", configPath, ScriptedResponse::dropped());
        auto router = makeRouter();
        router->start();
        QCOMPARE(_connectivity->watchCalls, 1);
        QTRY_VERIFY_WITH_TIMEOUT(_backend->requestCount(configPath) >= 1, 3000);
        QTest::qWait(routeDelayMs * 2);
        QVERIFY(moves().isEmpty());
        QVERIFY(_snackbar->custom.isEmpty());
        // The state at subscription is no change.
        _connectivity->report(true);
        QVERIFY(_snackbar->app.isEmpty());
        const int fetches = _backend->requestCount(configPath);

        _connectivity->report(false);
        QCOMPARE(_snackbar->app.size(), 1);
        QCOMPARE(_snackbar->app[0].message, QStringLiteral("Sem conexão com a internet"));
        QCOMPARE(_snackbar->app[0].backgroundColor,
                 std::optional<QColor>(QColor(0xF4, 0x43, 0x36)));
        QCOMPARE(_snackbar->app[0].durationMs, 6'000'000);
        QTest::qWait(50);
        QCOMPARE(_backend->requestCount(configPath), fetches);

        // The cable is plugged in: the message, and the fetch again, which now succeeds.
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        _connectivity->report(true);
        QCOMPARE(_snackbar->app.size(), 2);
        QCOMPARE(_snackbar->app[1].message, QStringLiteral("Conectado"));
        QCOMPARE(_snackbar->app[1].backgroundColor,
                 std::optional<QColor>(QColor(0x4C, 0xAF, 0x50)));
        QCOMPARE(_snackbar->app[1].durationMs, 3'000);
        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{"/sign-in"}, 3000);
        QCOMPARE(_backend->requestCount(configPath), fetches + 1);
    }

    void startFillsADefaultSetting() {
        wire();
        answerConfig({});
        auto router = makeRouter();
        QVERIFY(!_store->contains(AppConstants::themeKey));
        router->start();
        QCOMPARE(_store->getBool(AppConstants::themeKey), std::optional<bool>(false));
        QTRY_COMPARE_WITH_TIMEOUT(moves(), QStringList{"/sign-in"}, 3000);
    }

    void nothingMovesOnceTheSplashIsGone() {
        wire();
        answerConfig({{"app_minimum_version_windows_restaurant", "1.0.0"}});
        auto router = makeRouter();
        runDetached(router->route(), "test routing");
        QTRY_VERIFY_WITH_TIMEOUT(_backend->requestCount(configPath) == 1, 3000);
        router.reset();
        QTest::qWait(routeDelayMs * 3);
        QVERIFY(moves().isEmpty());
    }
};

QTEST_MAIN(TestSplashRouter)
#include "tst_splash_router.moc"
