/*
 * Checks how the chosen language is loaded, changed and saved, and what follows from it in the
 * request headers, the message locale, the preferences and the navigation. Tests call wire()
 * first, with any stored values, because the controller picks its language up when it is first
 * looked up in the container. A change while signed in also reloads the profile and the products,
 * so that test scripts their answers beforehand and waits for both.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/auth/auth_registration.h"
#include "features/language/controllers/language_selection.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/language_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace LocalizationControllerTest {

namespace {

// Gives the value of the first header with this name, or an empty string if there is none, so a
// missing header fails a comparison and does not stop the test.
QString header(const ApiClient& api, const QString& name) {
    for (const auto& h : api.mainHeaders())
        if (h.first == name) return h.second;
    return {};
}

}  // namespace

class TestLocalizationController : public QObject {
    Q_OBJECT

private:
    // Owns the container's surroundings for one test; store() and backend() are views into it and
    // must not be kept past cleanup().
    std::unique_ptr<WiringFixture> _wiring;

    PreferencesStore& store() { return _wiring->store(); }
    ApiClient& api() { return Get::find<ApiClient>(); }
    BackendDouble& backend() { return _wiring->backend(); }

    // The container as the wiring leaves it, with what is stored before the first lookup.
    void wire(const QHash<QString, QString>& stored = {}, bool signedIn = false) {
        // Preferences and the sign-in come before the registrations, so that whatever is created
        // later already finds them.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) store().setString(it.key(), *it);
        if (signedIn) _wiring->signIn(QStringLiteral("tok-1"));
        registerAuth();
        registerProfile();
        registerSplash();
        registerLanguage();
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // Starts without texts; a test that checks a message installs its own.
        Messages::install({});
    }
    void cleanup() {
        _wiring.reset();
        // The locale is static and would stay changed for the next test.
        Messages::setLocale(Messages::fallbackLocale());
    }

    // With nothing stored the language is pt-BR with country BR, first in the list, and it is
    // already in the request header and the message locale before any change.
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

    // Neither "ar" nor "en-US" moves the index from 0, yet both stay in force as the locale; of
    // the three rows only Arabic reads from right to left.
    void storedLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ltr");
        QTest::newRow("arabic mirrors") << "ar" << false;
        QTest::newRow("not offered keeps index 0") << "en-US" << true;
        QTest::newRow("offered") << "pt-BR" << true;
    }
    // The country code is stored separately and taken as it stands: "XX" comes back unchanged next
    // to the language.
    void storedLanguage() {
        QFETCH(QString, code);
        QFETCH(bool, ltr);
        wire({{AppConstants::languageCodeKey, code}, {AppConstants::countryCodeKey, "XX"}});
        const auto& c = Get::find<LocalizationController>();
        QCOMPARE(c.locale(), (AppLocale{code, QStringLiteral("XX")}));
        QCOMPARE(c.isLtr(), ltr);
        QCOMPARE(c.selectedIndex(), 0);
    }

    // A change takes effect at once in the locale, the header and the store, but without a
    // signed-in user it must not cause a request.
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
        // The signal is sent in a later turn, not inside setLanguage(); wait() looks for an
        // emission that is still to come.
        QVERIFY(changed.wait(TestWaits::limitMs));
        // Gives a wrongly started reload time to show up before the requests are counted.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(), 0);
    }

    void changeWhileSignedInReloadsTheProductsAndTheProfileInTheNewLanguage() {
        // Both answers are scripted before the change, because setLanguage() starts the reloads by
        // itself.
        backend().respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, Json{{"id", 1}, {"f_name", "Ana"}}));
        backend().respond(
            "GET", AppConstants::productListUri,
            ScriptedResponse::json(
                200,
                Json{{"total_size", 1},
                     {"limit", "100"},
                     {"offset", "1"},
                     {"products", Json::array({{{"id", 7}, {"name", "بيتزا"}, {"price", 10}}})}}));
        wire({}, /*signedIn=*/true);
        // Registered just for this test, as wire() leaves the products out.
        registerRestaurant();
        auto& catalogue = Get::find<RestaurantController>();
        auto& c = Get::find<LocalizationController>();
        c.setLanguage({QStringLiteral("ar"), QStringLiteral("SA")});
        QVERIFY(!c.isLtr());
        QCOMPARE(header(api(), QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
        // The reloads run on their own after setLanguage() returns, so the requests are awaited
        // before their headers are read.
        QVERIFY(backend().waitForRequestsTo(AppConstants::profileUri, 1));
        QVERIFY(backend().waitForRequestsTo(AppConstants::productListUri, 1));
        const auto request = backend().requestsTo(AppConstants::profileUri).first();
        QCOMPARE(request.header("X-localization"), QByteArray("ar"));
        // The first page of every type, asked in the new language.
        const auto products = backend().requestsTo(AppConstants::productListUri);
        // One change must load the products once, not once for each listener.
        QCOMPARE(products.size(), 1);
        QCOMPARE(products.first().header("X-localization"), QByteArray("ar"));
        QVERIFY2(products.first().query.contains(QStringLiteral("offset=1")),
                 qPrintable(products.first().query));
        QVERIFY2(products.first().query.contains(QStringLiteral("type=all")),
                 qPrintable(products.first().query));
        // The reloads end before the test does, so nothing is left in flight.
        QTRY_VERIFY(Get::find<ProfileController>().profileModel().has_value());
        QTRY_VERIFY(catalogue.productList().has_value());
        QCOMPARE(catalogue.productList()->first().name, std::optional<QString>("بيتزا"));
        QVERIFY(_wiring->settle());
    }

    // At the start, saving marks the intro as seen by storing false, stores the language even
    // though no tile was tapped, and replaces the page with the sign-in.
    void saveAtStartMarksTheIntroAndOpensTheSignIn() {
        wire();
        FakeNavigator nav(QStringLiteral("/language?page=splash"));
        saveSelectedLanguage(Get::find<LocalizationController>(), /*fromMenu=*/false);
        QCOMPARE(store().getBool(AppConstants::introKey), false);
        QCOMPARE(nav.routesOf(QStringLiteral("offNamed")), QStringList{"/sign-in"});
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sign-in"));
        QCOMPARE(store().getString(AppConstants::languageCodeKey), QStringLiteral("pt-BR"));
    }

    // From the menu the page lies on top of "/", so saving goes back one step and leaves the intro
    // flag unset.
    void saveFromTheMenuCloses() {
        wire();
        FakeNavigator nav(QStringLiteral("/"));
        nav.toNamed(QStringLiteral("/language?page=menu"));
        saveSelectedLanguage(Get::find<LocalizationController>(), /*fromMenu=*/true);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/"));
        QVERIFY(!store().contains(AppConstants::introKey));
    }

    // Saving with nothing selected gives an error notice and must neither navigate nor store a
    // language.
    void saveWithoutSelectionAsksForOne() {
        wire();
        // Texts are keyed by language and country joined with an underscore, so the default pt-BR
        // with BR becomes "pt-BR_BR".
        Messages::install({{QStringLiteral("pt-BR_BR"),
                            {{QStringLiteral("select_a_language"), QStringLiteral("Escolha")}}}});
        // Catches the notice so that its text and its error flag can be compared.
        RecordingSnackbarSink snackbars;
        FakeNavigator nav(QStringLiteral("/language?page=splash"));
        auto& c = Get::find<LocalizationController>();
        // An index of -1 stands for no selection; after wire() it would be 0.
        c.setSelectIndex(-1);
        saveSelectedLanguage(c, false);
        QCOMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom.first().message, QStringLiteral("Escolha"));
        QVERIFY(snackbars.custom.first().isError);
        QVERIFY(nav.calls.isEmpty());
        QVERIFY(!store().contains(AppConstants::languageCodeKey));
    }
};

}  // namespace LocalizationControllerTest

QTEST_MAIN(LocalizationControllerTest::TestLocalizationController)
#include "tst_localization_controller.moc"
