/*
 * Builds the language page through its registered route and checks how the "page" parameter
 * changes it, then selects a language and saves. init() registers the features and routes and
 * installs the texts; cleanup() undoes the static parts. A fake navigator records where saving
 * leads, and a separate test fixes the widths at which the grid changes its columns.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "features/auth/auth_registration.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/language_registration.h"
#include "features/language/screens/language_routes.h"
#include "features/language/screens/language_screen.h"
#include "features/profile/profile_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace LanguageScreenTest {

class TestLanguageScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

private Q_SLOTS:
    // The texts are installed per test because the labels compared below, such as "Idioma" and
    // "Salvar", come from them.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerAuth();
        registerProfile();
        registerSplash();
        registerLanguage();
        registerLanguageRoutes();
        ProgramAssets::installTexts();
    }
    // Routes and the message locale are static and outlive the fixture, so they are put back by
    // hand for the next test.
    void cleanup() {
        RouteHelper::clearRoutes();
        _wiring.reset();
        Messages::setLocale(Messages::fallbackLocale());
    }

    // One builder serves both entries: "page=menu" gives a page with a title bar, "page=splash"
    // one without it.
    void screenRoutesAndControls() {
        FakeNavigator nav(QStringLiteral("/"));
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::language);
        // A null builder would mean that the route was not registered, and it is dereferenced
        // right below.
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
        // The check of the selected mark uses isVisible(), which is true only once the window
        // itself is shown.
        startScreen->show();

        auto* tile = startScreen->findChild<QWidget*>(QStringLiteral("languageTile0"));
        QVERIFY(tile);
        QVERIFY(tile->findChild<QWidget*>(QStringLiteral("languageSelectedMark"))->isVisible());
        QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("languageName"))->text(),
                 QStringLiteral("Português"));
        // The tap alone stores the language code, before the save button is touched.
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(_wiring->store().getString(AppConstants::languageCodeKey),
                 QStringLiteral("pt-BR"));

        auto* save = startScreen->findChild<QAbstractButton*>(QStringLiteral("saveButton"));
        QCOMPARE(save->text(), QStringLiteral("Salvar"));
        QTest::mouseClick(save, Qt::LeftButton);
        // Saving on the start page replaces the route with the sign-in.
        QCOMPARE(nav.routesOf(QStringLiteral("offNamed")), QStringList{"/sign-in"});
    }

    // The limits belong to the wider layout: 1300 gives four columns and 1299.9 three, 650 gives
    // three and 649.9 two.
    void gridColumnsByWidth() {
        QCOMPARE(LanguageScreen::columnsForWidth(1300), 4);
        QCOMPARE(LanguageScreen::columnsForWidth(1299.9), 3);
        QCOMPARE(LanguageScreen::columnsForWidth(650), 3);
        QCOMPARE(LanguageScreen::columnsForWidth(649.9), 2);
    }
};

}  // namespace LanguageScreenTest

QTEST_MAIN(LanguageScreenTest::TestLanguageScreen)
#include "tst_language_screen.moc"
