#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/auth/auth_registration.h"
#include "features/language/controllers/language_selection.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/language_registration.h"
#include "features/language/screens/language_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/secret_store.h"
#include "support/backend_double.h"
#include "support/fake_navigator.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "util/app_constants.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace {

QString header(const ApiClient& api, const QString& name) {
    for (const auto& h : api.mainHeaders())
        if (h.first == name) return h.second;
    return {};
}

}  // namespace

class TestLocalizationController : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BackendDouble> _double;
    FakeSecretStore* _secrets = nullptr;

    PreferencesStore& store() { return Get::find<PreferencesStore>(); }
    ApiClient& api() { return Get::find<ApiClient>(); }

    // The container as the wiring leaves it, with what is stored before the first lookup.
    void wire(const QHash<QString, QString>& stored = {}, bool signedIn = false) {
        auto& prefs = Get::putNew<PreferencesStore>(_dir->filePath(QStringLiteral("prefs.ini")));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) prefs.setString(it.key(), *it);
        auto secrets = std::make_shared<FakeSecretStore>();
        _secrets = secrets.get();
        if (signedIn) secrets->values.insert(AppConstants::tokenKey, QStringLiteral("tok-1"));
        Get::put<SecretStore>(secrets);
        ApiClientOptions options;
        options.secretStore = _secrets;
        options.tryTimeoutMs = 2000;
        options.retryWaitsMs = {};
        Get::put<ApiClient>(std::make_shared<ApiClient>(_double->baseUrl(), prefs, options));
        registerAuth();
        registerProfile();
        registerSplash();
        registerLanguage();
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        _dir = std::make_unique<QTemporaryDir>();
        _double = std::make_unique<BackendDouble>();
        QVERIFY(_double->listen());
        Messages::install({});
    }
    void cleanup() {
        Get::reset();
        RouteHelper::clearRoutes();
        _double.reset();
        Messages::setLocale(Messages::fallbackLocale());
    }

    void startsWithTheDefaultLanguage() {
        wire();
        QVERIFY(!Get::find<LocalizationController>().locale().languageCode.isEmpty());
        const auto& c = Get::find<LocalizationController>();
        QCOMPARE(c.locale(), (AppLocale{QStringLiteral("pt-BR"), QStringLiteral("BR")}));
        QCOMPARE(c.selectedIndex(), 0);
        QVERIFY(c.isLtr());
        QCOMPARE(header(api(), QStringLiteral("X-localization")), QStringLiteral("pt-BR"));
        QCOMPARE(Messages::locale(), c.locale());
    }

    void storedLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ltr");
        QTest::newRow("arabic mirrors") << "ar" << false;
        QTest::newRow("not offered keeps index 0") << "en-US" << true;
        QTest::newRow("offered") << "pt-BR" << true;
    }
    void storedLanguage() {
        QFETCH(QString, code);
        QFETCH(bool, ltr);
        wire({{AppConstants::languageCodeKey, code}, {AppConstants::countryCodeKey, "XX"}});
        const auto& c = Get::find<LocalizationController>();
        QCOMPARE(c.locale(), (AppLocale{code, QStringLiteral("XX")}));
        QCOMPARE(c.isLtr(), ltr);
        QCOMPARE(c.selectedIndex(), 0);
    }

    void changeWhileSignedOutReloadsNothing() {
        wire();
        auto& c = Get::find<LocalizationController>();
        QSignalSpy changed(&c, &Controller::changed);
        c.setLanguage({QStringLiteral("en-US"), QStringLiteral("US")});
        QCOMPARE(c.locale().languageCode, QStringLiteral("en-US"));
        QCOMPARE(Messages::locale().countryCode, QStringLiteral("US"));
        QCOMPARE(header(api(), QStringLiteral("X-localization")), QStringLiteral("en-US"));
        QCOMPARE(store().getString(AppConstants::languageCodeKey), QStringLiteral("en-US"));
        QCOMPARE(store().getString(AppConstants::countryCodeKey), QStringLiteral("US"));
        QVERIFY(changed.wait(1000));
        QTest::qWait(100);
        QCOMPARE(_double->requestCount(), 0);
    }

    void changeWhileSignedInReloadsTheProfileInTheNewLanguage() {
        _double->respond("GET", AppConstants::profileUri,
                         ScriptedResponse::json(200, Json{{"id", 1}, {"f_name", "Ana"}}));
        wire({}, /*signedIn=*/true);
        auto& c = Get::find<LocalizationController>();
        c.setLanguage({QStringLiteral("ar"), QStringLiteral("SA")});
        QVERIFY(!c.isLtr());
        QCOMPARE(header(api(), QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
        QVERIFY(_double->waitForRequestsTo(AppConstants::profileUri, 1));
        const auto request = _double->requestsTo(AppConstants::profileUri).first();
        QCOMPARE(request.header("X-localization"), QByteArray("ar"));
        // The reload ends before the test does, so nothing is left in flight.
        QTRY_VERIFY(Get::find<ProfileController>().profileModel().has_value());
    }

    void saveAtStartMarksTheIntroAndOpensTheSignIn() {
        wire();
        FakeNavigator nav(QStringLiteral("/language?page=splash"));
        saveSelectedLanguage(Get::find<LocalizationController>(), /*fromMenu=*/false);
        QCOMPARE(store().getBool(AppConstants::introKey), false);
        QCOMPARE(nav.routesOf(QStringLiteral("offNamed")), QStringList{"/sign-in"});
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sign-in"));
        QCOMPARE(store().getString(AppConstants::languageCodeKey), QStringLiteral("pt-BR"));
    }

    void saveFromTheMenuCloses() {
        wire();
        FakeNavigator nav(QStringLiteral("/"));
        nav.toNamed(QStringLiteral("/language?page=menu"));
        saveSelectedLanguage(Get::find<LocalizationController>(), /*fromMenu=*/true);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/"));
        QVERIFY(!store().contains(AppConstants::introKey));
    }

    void saveWithoutSelectionAsksForOne() {
        wire();
        Messages::install({{QStringLiteral("pt-BR_BR"),
                            {{QStringLiteral("select_a_language"), QStringLiteral("Escolha")}}}});
        RecordingSnackbarSink snackbars;
        FakeNavigator nav(QStringLiteral("/language?page=splash"));
        auto& c = Get::find<LocalizationController>();
        c.setSelectIndex(-1);
        saveSelectedLanguage(c, false);
        QCOMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom.first().message, QStringLiteral("Escolha"));
        QVERIFY(snackbars.custom.first().isError);
        QVERIFY(nav.calls.isEmpty());
        QVERIFY(!store().contains(AppConstants::languageCodeKey));
    }

    void screenRoutesAndControls() {
        wire();
        Messages::install(Messages::loadTable(qEnvironmentVariable("QUELLIX_SOURCE_DIR")));
        FakeNavigator nav(QStringLiteral("/"));
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::language);
        QVERIFY(builder);

        std::unique_ptr<QWidget> fromMenu(
            (*builder)(RouteHelper::parse(QStringLiteral("/language?page=menu")).params, {}));
        auto* menuScreen = qobject_cast<LanguageScreen*>(fromMenu.get());
        QVERIFY(menuScreen && menuScreen->fromMenu());
        QCOMPARE(menuScreen->findChild<QLabel*>(QStringLiteral("appBarTitle"))->text(),
                 QStringLiteral("Idioma"));

        std::unique_ptr<QWidget> atStart(
            (*builder)(RouteHelper::parse(QStringLiteral("/language?page=splash")).params, {}));
        auto* startScreen = qobject_cast<LanguageScreen*>(atStart.get());
        QVERIFY(startScreen && !startScreen->fromMenu());
        QVERIFY(!startScreen->findChild<QWidget*>(QStringLiteral("appBar")));
        startScreen->resize(1000, 700);
        startScreen->show();

        auto* tile = startScreen->findChild<QWidget*>(QStringLiteral("languageTile0"));
        QVERIFY(tile);
        QVERIFY(tile->findChild<QWidget*>(QStringLiteral("languageSelectedMark"))->isVisible());
        QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("languageName"))->text(),
                 QStringLiteral("Português"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(store().getString(AppConstants::languageCodeKey), QStringLiteral("pt-BR"));

        auto* save = startScreen->findChild<QPushButton*>(QStringLiteral("saveButton"));
        QCOMPARE(save->text(), QStringLiteral("Salvar"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(nav.routesOf(QStringLiteral("offNamed")), QStringList{"/sign-in"});
    }

    void gridColumnsByWidth() {
        QCOMPARE(LanguageScreen::columnsForWidth(1300), 4);
        QCOMPARE(LanguageScreen::columnsForWidth(1299.9), 3);
        QCOMPARE(LanguageScreen::columnsForWidth(650), 3);
        QCOMPARE(LanguageScreen::columnsForWidth(649.9), 2);
    }
};

QTEST_MAIN(TestLocalizationController)
#include "tst_localization_controller.moc"
