/*
 * Builds the splash, update, maintenance and legal-text screens and checks their texts, colours
 * and layout, and what their controls do. Before each test init() clears the Get registry and
 * makes new fakes; the test then calls splash() to register a controller with its configuration,
 * and only after that creates a screen. Clicks are judged by what the fake browser, navigator and
 * snackbar sink recorded. Routes and texts are installed once for the whole run, while cleanup()
 * takes down everything made for a single test.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "features/html/screens/html_routes.h"
#include "features/html/screens/html_viewer_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"
#include "features/update/screens/update_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "platform/connectivity.h"
#include "support/fake_connectivity.h"
#include "support/fake_external_browser.h"
#include "support/fake_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace ShellScreensTest {

namespace {

const QString downloadAddress =
    QStringLiteral("https://downloads.example.com/Quellix-Setup-2.4.0.exe");

// The policy holds markup and a link, whereas the tests look for plain text, so a match shows that
// the HTML was rendered. The download address is shared with the expected values below.
ConfigModel legalConfig() {
    ConfigModel config;
    config.appUrlWindowsRestaurant = downloadAddress;
    config.privacyPolicy = QStringLiteral(
        "<h2>Política</h2><p>Guardamos só o necessário. "
        "<a href=\"https://example.com/mais\">Saiba mais</a></p>");
    config.termsAndConditions = QStringLiteral("<p>Termos de uso do restaurante.</p>");
    return config;
}

}  // namespace

class TestShellScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    // Its settings file lies inside _dir, so the store is made after the directory and released
    // before it.
    std::unique_ptr<PreferencesStore> _store;
    // Never handed to a screen, yet the screens' messages arrive here, so it has to exist before a
    // test triggers one.
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    // The update screen receives this as an argument. The legal-text screen does not, but the
    // links it opens are recorded here all the same.
    std::unique_ptr<FakeExternalBrowser> _browser;
    std::unique_ptr<FakeNavigator> _navigator;

    // Registers one controller under two types, so a lookup of ServerConfig finds the same object
    // and its configuration. Passing std::nullopt gives a controller that has no configuration.
    // Call it before building a screen, since the update and legal-text screens aren't handed the
    // controller.
    SplashController& splash(std::optional<ConfigModel> config = legalConfig()) {
        auto& controller = Get::putNew<SplashController>(nullptr);
        controller.setConfigModel(std::move(config));
        Get::alias<ServerConfig, SplashController>();
        return controller;
    }

    // The legal-text screen as its route opens it.
    static std::unique_ptr<HtmlViewerScreen> legalText(bool privacy) {
        // Looks the page up in the route table, so it depends on registerHtmlRoutes() having run
        // in initTestCase(). An unregistered route gives a null pointer.
        const PageBuilder* builder =
            RouteHelper::builderFor(privacy ? RouteHelper::privacyPolicy : RouteHelper::terms);
        if (!builder) return nullptr;
        // The caller takes ownership of the built page. A page of another type turns into a null
        // pointer through the cast, which the callers' checks then report.
        return std::unique_ptr<HtmlViewerScreen>(
            qobject_cast<HtmlViewerScreen*>((*builder)(RouteParams(), QVariant())));
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test. The assets, texts and routes are static state
    // shared by the tests, unlike what init() makes.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
        registerHtmlRoutes();
    }
    void cleanupTestCase() { RouteHelper::clearRoutes(); }
    // Runs before every test and again for every data row, so recorded calls and stored settings
    // start out empty each time.
    void init() {
        Get::reset();
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _snackbar = std::make_unique<RecordingSnackbarSink>();
        _browser = std::make_unique<FakeExternalBrowser>();
        // The navigator starts on the splash, the page beneath whatever a test opens with
        // toNamed().
        _navigator = std::make_unique<FakeNavigator>(QStringLiteral("/splash?data=null"));
    }
    // Takes things down in the reverse order of init(), with the registry first, so registered
    // objects are let go while the fakes and the store still exist. The screens are locals of the
    // tests and are already gone by now.
    void cleanup() {
        Get::reset();
        _navigator.reset();
        _browser.reset();
        _snackbar.reset();
        _store.reset();
        _dir.reset();
        // The application object outlives each test, so a style sheet left on it would colour the
        // screens of the next one.
        qApp->setStyleSheet(QString());
    }

    void theSplashShowsTheLogoAndTheProgramsName() {
        SplashScreen screen(splash(), nullptr);
        const auto* logo = screen.findChild<QLabel*>("splashLogo");
        const auto* name = screen.findChild<QLabel*>("splashName");
        QVERIFY(logo && name);
        // A picture that failed to load would give a null pixmap of width 0, so this also proves
        // that the logo was found.
        QCOMPARE(logo->pixmap().width(), 250);
        QCOMPARE(name->text(), QStringLiteral("Gestor de Restaurante"));
        QCOMPARE(name->font().weight(), QFont::Medium);
        QCOMPARE(screen.findChildren<QPushButton*>().size(), 0);
    }

    // What a person sees: the drawn logo and the name stand in the middle of the window.
    void theLogoAndTheNameAreCentred() {
        SplashScreen screen(splash(), nullptr);
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QImage shot = screen.grab().toImage();
        // A pixel near the corner stands for the page background; whatever differs from it counts
        // as drawn. This relies on a plain background and an empty corner.
        const QColor page = shot.pixelColor(5, 5);
        // Finds the first and last drawn column in the rows a part covers. It scans the full
        // window width instead of the widget's own box, because a centred label can still hold
        // text that is off centre. When nothing is drawn, left stays at the image width and right
        // at -1, which the right > left check rejects.
        const auto span = [&](const QWidget* part) {
            const QRect area(part->mapTo(&screen, QPoint()), part->size());
            int left = shot.width();
            int right = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y) != page) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return std::pair(left, right);
        };
        for (const char* part : {"splashLogo", "splashName"}) {
            const auto [left, right] = span(screen.findChild<QWidget*>(part));
            QVERIFY2(right > left, part);
            // The last column is inclusive, hence the + 1. A logo 250 pixels wide in a 1000 pixel
            // window spans 375 to 624: (375 + 624 + 1) / 2 is 500, less 500 gives an offset of 0.
            const int offset = (left + right + 1) / 2 - shot.width() / 2;
            // The few pixels of leeway allow for letters whose ink doesn't fill their advance
            // evenly on both sides.
            QVERIFY2(
                std::abs(offset) <= 3,
                qPrintable(
                    QStringLiteral("%1 off centre by %2 px").arg(QLatin1String(part)).arg(offset)));
        }
    }

    void theSplashWatchesTheNetworkOnlyWhileItIsOpen() {
        // Declared before the screen so that it outlives it and can still report once the screen
        // is destroyed.
        FakeConnectivity connectivity;
        auto screen = std::make_unique<SplashScreen>(splash(), &connectivity);
        // Building the screen must not subscribe yet; showing it does.
        QCOMPARE(connectivity.watchCalls, 0);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(connectivity.watchCalls, 1);
        connectivity.report(true);  // the state at subscription
        connectivity.report(false);
        QCOMPARE(_snackbar->app.size(), 1);
        // Destroying the screen has to end the subscription. If it did not, the next report would
        // call into a deleted object or add a second message.
        screen.reset();
        connectivity.report(true);
        QCOMPARE(_snackbar->app.size(), 1);
    }

    void theUpdateScreenOffersTheDownload() {
        splash();
        // The flag picks the variant: true gives the update notice with its button, false the
        // maintenance notice.
        UpdateScreen screen(true, _browser.get());
        screen.resize(1000, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.findChild<QLabel*>("updateTitle")->text(), QStringLiteral("Atualizar"));
        QCOMPARE(screen.findChild<QLabel*>("updateText")->text(),
                 QStringLiteral("A versão do aplicativo que você usa está desatualizada. Atualize "
                                "para continuar."));
        QCOMPARE(screen.findChild<QLabel*>("updateImage")->size(), QSize(320, 320));
        auto* button = screen.findChild<QAbstractButton*>("updateNowButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Atualizar agora"));

        QTest::mouseClick(button, Qt::LeftButton);
        // The address comes from the configuration registered by splash(). Comparing the whole
        // list also rules out that one click opened it twice.
        QCOMPARE(_browser->opened, QList<QUrl>{QUrl(downloadAddress)});
        QVERIFY(_snackbar->custom.isEmpty());
        // Nothing on it leads away.
        QVERIFY(_navigator->calls.isEmpty());
    }

    // Covers two ways to fail. In the first row the address exists but the browser refuses it, so
    // the message names it. In the second the browser would accept, but there is no configuration
    // to supply an address, so the message ends after its fixed words.
    void anAddressTheSystemCannotOpenIsReported_data() {
        QTest::addColumn<bool>("withConfig");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QString>("message");
        QTest::newRow("browser refuses")
            << true << false << "Não foi possível abrir " + downloadAddress;
        QTest::newRow("no configuration") << false << true << "Não foi possível abrir ";
    }
    void anAddressTheSystemCannotOpenIsReported() {
        QFETCH(bool, withConfig);
        QFETCH(bool, canOpen);
        QFETCH(QString, message);
        splash(withConfig ? std::optional<ConfigModel>(legalConfig()) : std::nullopt);
        _browser->canOpen = canOpen;
        UpdateScreen screen(true, _browser.get());
        QTest::mouseClick(screen.findChild<QAbstractButton*>("updateNowButton"), Qt::LeftButton);
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom[0].message, message);
        QVERIFY(_snackbar->custom[0].isError);
    }

    void theMaintenanceScreenHasNoButton() {
        splash();
        UpdateScreen screen(false, _browser.get());
        QCOMPARE(screen.findChild<QLabel*>("updateTitle")->text(),
                 QStringLiteral("Estamos em manutenção"));
        QCOMPARE(screen.findChild<QLabel*>("updateText")->text(),
                 QStringLiteral("Voltaremos em breve!"));
        QVERIFY(!screen.findChild<QAbstractButton*>("updateNowButton"));
        // Searching by the base class also catches tool buttons and check boxes, not just a push
        // button under another name.
        QCOMPARE(screen.findChildren<QAbstractButton*>().size(), 0);
    }

    void theLegalTextScreenShowsTheTextAndOpensLinksOutside_data() {
        QTest::addColumn<bool>("privacy");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("privacy policy") << true << "Política de privacidade"
                                        << "Guardamos só o necessário.";
        QTest::newRow("terms") << false << "Termos e condições"
                               << "Termos de uso do restaurante.";
    }
    void theLegalTextScreenShowsTheTextAndOpensLinksOutside() {
        QFETCH(bool, privacy);
        QFETCH(QString, title);
        QFETCH(QString, text);
        splash();
        // Opened over the splash, so there is a page to go back to.
        _navigator->toNamed(privacy ? RouteHelper::privacyPolicy : RouteHelper::terms);
        // Built through the route, so this also checks that each route passes the right kind of
        // text to the screen.
        const auto screen = legalText(privacy);
        QVERIFY(screen);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(screen->isPrivacyPolicy(), privacy);
        QCOMPARE(screen->findChild<QLabel*>("htmlViewerTitle")->text(), title);
        auto* body = screen->findChild<QTextBrowser*>("htmlViewerBody");
        QVERIFY(body->toPlainText().contains(text));

        const QUrl link(QStringLiteral("https://example.com/mais"));
        // The signal is emitted directly, because the position of the link within the rendered
        // text depends on fonts and layout.
        Q_EMIT body->anchorClicked(link);
        QCOMPARE(_browser->opened, QList<QUrl>{link});
        QVERIFY(body->source().isEmpty());  // the page itself stays

        auto* back = screen->findChild<QToolButton*>("htmlViewerBack");
        // The arrow shows because the navigator has a page beneath this one.
        QVERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(_navigator->routesOf("back").size(), 1);
    }

    void theLegalTextScreenIsEmptyWithoutAConfiguration() {
        splash(std::nullopt);
        const auto screen = legalText(true);
        // The route still has to open a page when the controller has no configuration, with an
        // empty body instead of a failure.
        QVERIFY(screen->findChild<QTextBrowser*>("htmlViewerBody")->toPlainText().isEmpty());
    }

    // The screens choose roles only, so a theme and accent change reaches them while they are
    // open. Light theme with the default accent, then dark with another accent.
    void openScreensFollowTheTheme_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        // The palette role travels as an int and is cast back when the colour is read. QFETCH
        // needs the same type as the column declared here.
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        // Green is the colour expected with the default accent. Blue has to equal the accent that
        // openScreensFollowTheTheme() sets, so change the two together.
        const QColor green(0x3A, 0xA8, 0x43);
        const QColor blue(0x21, 0x96, 0xF3);
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        QTest::newRow("update title in the accent")
            << "update"
            << "updateTitle" << int(QPalette::WindowText) << green << blue;
        QTest::newRow("update text in the disabled colour")
            << "update"
            << "updateText" << int(QPalette::WindowText) << QColor(0x5F, 0x63, 0x68)
            << QColor(0x85, 0x88, 0x8B);
        QTest::newRow("update button filled with the accent")
            << "update"
            << "updateNowButton" << int(QPalette::Button) << green << blue;
        // The button text is expected to be black on both accents, so this row guards against a
        // change where the others look for one.
        QTest::newRow("update button text on the accent")
            << "update"
            << "updateNowButton" << int(QPalette::ButtonText) << black << black;
        QTest::newRow("legal text on the card colour")
            << "privacy"
            << "htmlViewerBody" << int(QPalette::Base) << white << black;
        QTest::newRow("legal text in the body colour")
            << "privacy"
            << "htmlViewerBody" << int(QPalette::Text) << black << white;
        QTest::newRow("legal text bar on the card colour")
            << "privacy"
            << "htmlViewerAppBar" << int(QPalette::Window) << white << black;
        QTest::newRow("legal text title in the body colour")
            << "privacy"
            << "htmlViewerTitle" << int(QPalette::WindowText) << black << white;
    }
    void openScreensFollowTheTheme() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        ThemeController& theme = TestTheme::applyStored(*_store, false);
        splash();
        std::unique_ptr<QWidget> shown;
        // Any screen name other than "update" opens the privacy policy.
        if (screen == u"update") {
            shown = std::make_unique<UpdateScreen>(true, _browser.get());
        } else {
            shown = legalText(true);
        }
        shown->resize(1000, 700);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        auto* widget = shown->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Reads the palette afresh at each call, so the retrying comparison at the end sees the
        // new colour and not a saved one.
        const auto colour = [&] { return widget->palette().color(QPalette::ColorRole(role)); };
        QCOMPARE(colour(), light);

        // The stored theme was light, so one toggle makes it dark. The widget is kept, not
        // rebuilt, which is what shows that an open screen follows the change.
        theme.toggleTheme();
        theme.setAccentColor(QColor(0x21, 0x96, 0xF3));
        applyApplicationTheme(theme.theme());
        // Retries while events are processed, since the new palette need not have reached the
        // widget when the call above returns.
        QTRY_COMPARE(colour(), dark);
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        TestTheme::applyStored(*_store, dark);
        SplashController& controller = splash();
        // Ends each picture's name, for example splash_dark, so the two rows don't overwrite each
        // other's files.
        const QString mode = dark ? "dark" : "light";
        const QSize window(1000, 700);
        {
            // Each screen lives in a block of its own and is destroyed before the next one is
            // built; they share the one controller.
            SplashScreen screen(controller, nullptr);
            screen.resize(window);
            QVERIFY(Screenshot::save(screen, "splash_" + mode));
        }
        {
            UpdateScreen screen(true, _browser.get());
            screen.resize(window);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(Screenshot::save(screen, "update_" + mode));
        }
        {
            UpdateScreen screen(false, _browser.get());
            screen.resize(window);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(Screenshot::save(screen, "maintenance_" + mode));
        }
        {
            // Opened over another page, as from the sign-in: the bar shows its back arrow.
            _navigator->toNamed(RouteHelper::privacyPolicy);
            const auto screen = legalText(true);
            screen->resize(window);
            screen->show();
            QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
            QVERIFY(Screenshot::save(*screen, "privacy_policy_" + mode));
        }
    }
};

}  // namespace ShellScreensTest

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(ShellScreensTest::TestShellScreens)
#include "tst_shell_screens.moc"
