/*
 * Runs the splash controller over its real service, repository, client and preferences, with a
 * scripted backend in place of the server. Each test builds one or more SplashStack objects, and
 * stacks of the same test share a settings file, so building another one stands for starting the
 * program again. The tests cover the defaults written at start, the fetch of the configuration
 * with the update check that rests on it, and what stays held after a failed fetch. init and
 * cleanup renew the backend, the directory and the global state around every test.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/splash/splash_test_helpers.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace SplashControllerTest {

namespace {

QString text(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// The preferences one start leaves behind, in a fixed order, values included.
QStringList storedDefaults(const PreferencesStore& store) {
    // A key that is not stored adds nothing, so the list shows both which defaults exist and their
    // values. The order of the lines matches the order in which the tests expect the defaults to
    // be filled.
    QStringList out;
    if (auto v = store.getBool(AppConstants::themeKey)) out << "theme=" + text(*v);
    if (auto v = store.getString(AppConstants::countryCodeKey)) out << "country_code=" + *v;
    if (auto v = store.getString(AppConstants::languageCodeKey)) out << "language_code=" + *v;
    if (auto v = store.getBool(AppConstants::notificationKey)) out << "notification=" + text(*v);
    if (auto v = store.getBool(AppConstants::introKey)) out << "intro=" + text(*v);
    if (auto v = store.getInt(AppConstants::notificationCountKey))
        out << QString("notification_count=%1").arg(*v);
    return out;
}

}  // namespace

// One start of the program as far as the splash is concerned: its own store over the settings
// file, and the controller with its layers over the real client.
struct SplashStack {
    // Each layer is built from the ones before it, and members are initialised in the order of
    // their declaration, not in the order written here. The secret store is passed as a raw
    // pointer and must outlive the stack.
    SplashStack(const QString& baseUrl, const QString& settingsFile, SecretStore* secrets)
        : store(settingsFile),
          client(baseUrl, store, secrets, ApiFixture::fastOptions()),
          repository(client, store),
          service(repository),
          controller(&service) {}

    // Keep this order of members: moving the controller or the client above what it is built from
    // would hand it an object not yet constructed. Destruction runs backwards, so the controller
    // goes first and the store last.
    PreferencesStore store;
    ApiClient client;
    SplashRepository repository;
    SplashService service;
    SplashController controller;
};

class TestSplashController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BackendDouble> _backend;
    // Stacks get this as a raw pointer. They are locals of the test functions, so they are gone
    // before cleanup() destroys it.
    std::unique_ptr<FakeSecretStore> _secrets;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // The path is the same throughout one test, which lets a second stack find what the first one
    // saved. The directory is new for each test, so nothing leaks into the next.
    QString settingsFile() const { return _dir->path() + "/settings.ini"; }
    std::unique_ptr<SplashStack> makeStack() {
        return std::make_unique<SplashStack>(_backend->baseUrl(), settingsFile(), _secrets.get());
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        // The running version that the update tests compare with: 2.4.0 counts as newer, 2.3.1
        // does not.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
        _dir = std::make_unique<QTemporaryDir>();
        _backend = std::make_unique<BackendDouble>();
        // If the backend cannot listen, Qt Test does not run the test function, so no test works
        // with an unusable base URL.
        QVERIFY(_backend->listen());
        _secrets = std::make_unique<FakeSecretStore>();
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanup() {
        _snackbar.reset();
        _backend.reset();
        _secrets.reset();
        _dir.reset();
        Get::reset();
        // One test sets the clock by hand; without the reset that time would carry over to later
        // tests.
        Clock::reset();
    }

    void eachStartWritesTheFirstMissingDefaultOnly() {
        // Entry n is what must be stored after start n + 1. Each entry extends the previous one by
        // a single default, so a start that wrote two, or chose another order, would fail.
        const QList<QStringList> expected{
            {"theme=false"},
            {"theme=false", "country_code=BR"},
            {"theme=false", "country_code=BR", "language_code=pt-BR"},
            {"theme=false", "country_code=BR", "language_code=pt-BR", "notification=true"},
            {"theme=false", "country_code=BR", "language_code=pt-BR", "notification=true",
             "intro=true"},
            {"theme=false", "country_code=BR", "language_code=pt-BR", "notification=true",
             "intro=true", "notification_count=0"},
        };
        for (int start = 0; start < 6; ++start) {
            // Every pass builds a new stack, so what earlier starts wrote can only reach it
            // through the settings file.
            auto stack = makeStack();
            QVERIFY(stack->controller.initSharedData());
            // Brings the store and its file into line before the next pass opens the same file
            // with another store.
            stack->store.sync();
            QCOMPARE(storedDefaults(stack->store), expected[start]);
        }
        // A seventh start finds everything in place and writes nothing.
        auto stack = makeStack();
        QVERIFY(stack->controller.initSharedData());
        QCOMPARE(storedDefaults(stack->store), expected.last());
    }

    // The theme and the country are there already, so one start adds only the language. Both
    // values differ from the defaults false and BR, which would expose an overwrite, and the
    // notification key after them must still be absent.
    void aKeyTheUserAlreadyChangedIsKeptAndTheNextMissingOneIsFilled() {
        {
            // The block ends this store before makeStack() opens its own over the same file.
            PreferencesStore store(settingsFile());
            store.setBool(AppConstants::themeKey, true);
            store.setString(AppConstants::countryCodeKey, "US");
        }
        auto stack = makeStack();
        stack->controller.initSharedData();
        QCOMPARE(storedDefaults(stack->store),
                 (QStringList{"theme=true", "country_code=US", "language_code=pt-BR"}));
    }

    void introIsShownUntilTheLanguageScreenSetsIt() {
        auto stack = makeStack();
        // Nothing is stored yet, and that counts as the intro still having to be shown.
        QVERIFY(stack->controller.showIntro());
        stack->controller.setIntro();
        QVERIFY(!stack->controller.showIntro());
        // The answer must reach the preferences as false, not only the controller's memory, or the
        // intro would come back at the next start.
        QCOMPARE(stack->store.getBool(AppConstants::introKey), std::optional<bool>(false));
    }

    void aSuccessfulFetchHoldsTheConfigurationAndTheVersion() {
        _backend->respond(
            "GET", configPath,
            ScriptedResponse::json(200, {{"currency_symbol", "R$"},
                                         {"app_latest_version_windows_restaurant", "2.4.0"}}));
        auto stack = makeStack();
        // Before a fetch there is neither a version nor a configuration, and asking for an update
        // must then answer no instead of failing.
        QVERIFY(stack->controller.appVersion().isEmpty());
        QVERIFY(!stack->controller.updateAvailable());
        QSignalSpy changed(&stack->controller, &Controller::changed);

        // awaitTask waits for the task to finish and hands back its result, here true for a loaded
        // configuration.
        QVERIFY(awaitTask(stack->controller.getConfigData()));

        QCOMPARE(stack->controller.appVersion(), QStringLiteral("2.3.1"));
        QVERIFY(stack->controller.configModel());
        QCOMPARE(stack->controller.configModel()->currencySymbol, std::optional<QString>("R$"));
        // The server names 2.4.0 as the latest version and the program runs 2.3.1, so an update is
        // available.
        QVERIFY(stack->controller.updateAvailable());
        QCOMPARE(_backend->requestCount(configPath), 1);
        QCOMPARE(_backend->requests().first().method, QByteArray("GET"));
        // The signal may arrive after the task has finished, so the check keeps the event loop
        // running until it does.
        QTRY_VERIFY(changed.count() > 0);
    }

    // Equal versions are not an update: with 2.3.1 on both sides the comparison must be strict.
    void noUpdateWhenRunningTheNewestVersion() {
        _backend->respond(
            "GET", configPath,
            ScriptedResponse::json(200, {{"app_latest_version_windows_restaurant", "2.3.1"}}));
        auto stack = makeStack();
        QVERIFY(awaitTask(stack->controller.getConfigData()));
        QVERIFY(!stack->controller.updateAvailable());
    }

    // The kind selects the failure in the test body. An empty snackbar text means that no message
    // may appear, which holds for an unreadable body and for a broken connection.
    void aFailedFetchKeepsWhatWasHeld_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("error status") << 0 << "Servidor indisponível";
        QTest::newRow("unreadable body") << 1 << "";
        QTest::newRow("network failure") << 2 << "";
    }
    void aFailedFetchKeepsWhatWasHeld() {
        QFETCH(int, kind);
        QFETCH(QString, snackbar);
        // The first fetch succeeds, so there is a configuration the second, failing one could
        // damage.
        _backend->respond("GET", configPath,
                          ScriptedResponse::json(200, {{"currency_symbol", "R$"}}));
        auto stack = makeStack();
        QVERIFY(awaitTask(stack->controller.getConfigData()));

        if (kind == 0) {
            _backend->respond(
                "GET", configPath,
                ScriptedResponse::json(
                    503, {{"errors", {{{"code", "x"}, {"message", "Servidor indisponível"}}}}}));
        } else if (kind == 1) {
            // The currency is valid on its own, but the flag sent as 1 makes the whole body
            // unreadable. Finding US$ afterwards would mean that a half-read configuration had
            // replaced the held one.
            _backend->respond(
                "GET", configPath,
                ScriptedResponse::json(200, {{"currency_symbol", "US$"}, {"schedule_order", 1}}));
        } else {
            _backend->respond("GET", configPath, ScriptedResponse::dropped());
        }
        QSignalSpy changed(&stack->controller, &Controller::changed);
        QVERIFY(!awaitTask(stack->controller.getConfigData()));

        QCOMPARE(stack->controller.configModel()->currencySymbol, std::optional<QString>("R$"));
        QStringList shown;
        for (const auto& c : _snackbar->custom) shown << c.message;
        // The whole list is compared, so a second message or an unexpected one fails as well.
        QCOMPARE(shown, snackbar.isEmpty() ? QStringList() : QStringList{snackbar});
        // The controller reports a change after a failed fetch too, so listeners learn that the
        // load has ended.
        QTRY_VERIFY(changed.count() > 0);
    }

    // The answers carry status 200, so only the kind of the body can make the load fail. Three of
    // the rows are valid JSON without being an object.
    void anAnswerOfTheWrongKindIsAFailedLoad_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("html page")
            << QByteArray("<html><body>Manutenção</body></html>") << QByteArray("text/html");
        QTest::newRow("empty body") << QByteArray() << QByteArray("application/json");
        QTest::newRow("json array") << QByteArray("[1,2]") << QByteArray("application/json");
        QTest::newRow("json number") << QByteArray("3") << QByteArray("application/json");
        QTest::newRow("json text") << QByteArray("\"ok\"") << QByteArray("application/json");
    }
    void anAnswerOfTheWrongKindIsAFailedLoad() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        _backend->respond("GET", configPath,
                          ScriptedResponse::json(200, {{"currency_symbol", "R$"}}));
        auto stack = makeStack();
        QVERIFY(awaitTask(stack->controller.getConfigData()));

        _backend->respond("GET", configPath, ScriptedResponse::text(200, body, contentType));
        QVERIFY(!awaitTask(stack->controller.getConfigData()));
        // What was held stays, not a configuration of defaults.
        QCOMPARE(stack->controller.configModel()->currencySymbol, std::optional<QString>("R$"));

        // This stack never had a configuration. After the same answer it must still have none,
        // where the first stack kept the old one.
        auto fresh = makeStack();
        QVERIFY(!awaitTask(fresh->controller.getConfigData()));
        QVERIFY(!fresh->controller.configModel());
    }

    void theFirstFetchFailingLeavesNoConfiguration() {
        // The text 'yes' in place of a flag is enough to refuse the whole configuration.
        _backend->respond("GET", configPath, ScriptedResponse::json(200, {{"demo", "yes"}}));
        auto stack = makeStack();
        QVERIFY(!awaitTask(stack->controller.getConfigData()));
        QVERIFY(!stack->controller.configModel());
        QVERIFY(!stack->controller.updateAvailable());
    }

    void currentTimeIsTakenOnceAtCreation() {
        const QDateTime start(QDate(2031, 5, 1), QTime(9, 30));
        // The clock is set before the stack is built, because the controller takes its time while
        // it is constructed.
        Clock::set(start);
        auto stack = makeStack();
        // 60 000 ms is one minute, so a controller that asked the clock again would answer 9:31
        // instead of 9:30.
        Clock::advance(60'000);
        QCOMPARE(stack->controller.currentTime(), start);
    }
};

}  // namespace SplashControllerTest

// A QCoreApplication suffices here: the tests use the event loop, the network and files, but no
// windows.
QTEST_GUILESS_MAIN(SplashControllerTest::TestSplashController)
#include "tst_splash_controller.moc"
