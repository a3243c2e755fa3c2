/*
 * Runs the real application window against a freshly filled object registry and checks how it ties
 * navigation, theme, language, snackbars, fonts and window state together. Before a test the
 * registry is reset, the preferences file is deleted and a stub splash page is registered;
 * afterwards routes and registry are emptied. The tests change a controller or the window and read
 * the effect back through process-wide state such as the application palette, Messages, Navigation
 * or AppLifecycle. That shared state is why each MyApp is a local object: it is gone before
 * cleanup resets the registry it works with.
 */
#include <QtTest>

#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/my_app.h"
#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/domain/services/language_service_interface.h"
#include "features/language/screens/language_routes.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/test_paths.h"
#include "theme/app_fonts.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace MyAppTest {

namespace {

// Keeps the locale in a field instead of the preferences: saveLanguage writes the field that
// getLocaleFromSharedPref reads, so a saved choice is what the next read returns.
class FixedLanguageService final : public LanguageServiceInterface {
public:
    AppLocale getLocaleFromSharedPref() const override { return locale; }
    void updateHeader(const AppLocale&) override {}
    void saveLanguage(const AppLocale& l) override { locale = l; }
    // The two parts joined by an underscore give the key of the message table, so this default
    // selects "pt-BR_BR" in the tables the tests pass to MyApp.
    AppLocale locale{QStringLiteral("pt-BR"), QStringLiteral("BR")};
};

// With a transition time of zero a test can inspect the top view right after navigating, without
// waiting for an animation to end.
MyAppOptions quickOptions() {
    MyAppOptions options;
    options.navigator.transitionMs = 0;
    options.snackbars = SnackbarTimings{200, 0};
    return options;
}

// A form that guards its closing: the window asks it instead of closing it.
class GuardedForm final : public QWidget {
    Q_OBJECT

public:
    // Counts the requests to close. Nothing in the form closes it, so it stays on screen until the
    // test removes it.
    int asked = 0;
    // Q_INVOKABLE enters the method in the meta-object, so it can be found by name on a plain
    // QWidget pointer, which is how the escape test hands the form over.
    Q_INVOKABLE void requestDismiss() { ++asked; }
};

}  // namespace

class TestMyApp : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole test class, so init has to delete the preferences file to
    // give the next test an empty one.
    QTemporaryDir _dir;
    // A member rather than a local of init, because the factory registered there uses it after
    // init has returned.
    FixedLanguageService _language;

private Q_SLOTS:
    // The order matters: the registry lets go of the old store first, then the file is deleted,
    // then a new store is made on the same path. Otherwise a theme chosen in one test would colour
    // the next.
    void init() {
        Get::reset();
        // Goes back to the Portuguese locale in case the test before saved another one through the
        // controller.
        _language = FixedLanguageService();
        QFile::remove(_dir.filePath(QStringLiteral("prefs.ini")));
        Get::putNew<PreferencesStore>(_dir.filePath(QStringLiteral("prefs.ini")));
        registerTheme();
        // The factory runs when the controller is first asked for, not here. It captures this, so
        // the test object has to outlive the registration.
        Get::lazyPut<LocalizationController>(
            [this] { return std::make_shared<LocalizationController>(_language); });
        // The stub page shows its "data" parameter as text, which lets a test read from the label
        // what the route delivered.
        RouteHelper::registerRoute(RouteHelper::splash, [](const RouteParams& p, const QVariant&) {
            auto* probe = new QLabel(p.value(QStringLiteral("data")));
            probe->setObjectName(QStringLiteral("splashProbe"));
            return probe;
        });
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
    }
    // The lifecycle is one object for the process and would carry a background state into the next
    // test: windowEventsFeedTheLifecycle ends with its window closed. Hence the return to resumed
    // here and in init.
    void cleanup() {
        RouteHelper::clearRoutes();
        Get::reset();
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
    }

    void opensOnTheSplashRoute() {
        MyApp app(
            {{QStringLiteral("pt-BR_BR"), {{QStringLiteral("save"), QStringLiteral("Salvar")}}}},
            quickOptions());
        QCOMPARE(app.windowTitle(), QStringLiteral("Quellix"));
        QCOMPARE(Navigation::navigator(), &app.navigator());
        // The "null" in the route is plain text of four letters, not an absent value; the label
        // below shows exactly that word.
        QCOMPARE(app.navigator().currentRoute(), QStringLiteral("/splash?data=null"));
        auto* probe = qobject_cast<QLabel*>(app.navigatorHost()->topView());
        QVERIFY(probe);
        QCOMPARE(probe->objectName(), QStringLiteral("splashProbe"));
        QCOMPARE(probe->text(), QStringLiteral("null"));
        QCOMPARE(Messages::text(QStringLiteral("save")), QStringLiteral("Salvar"));
        QCOMPARE(QApplication::font().pixelSize(), 14);
        // The last two checks read default options, since quickOptions replaces the transition
        // time and would hide a changed default of 250 ms.
        QCOMPARE(MyAppOptions{}.initialRoute, QStringLiteral("/splash?data=null"));
        QCOMPARE(MyAppOptions{}.navigator.transitionMs, 250);
    }

    void fontsLieBesideTheProgram() {
        MyApp app({}, quickOptions());
        const QStringList families = QFontDatabase::families();
        QVERIFY2(families.contains(QStringLiteral("Roboto")), "Roboto not loaded from assets/font");
        QVERIFY(families.contains(AppFonts::iconFamily));
        // The family name alone would be there after loading a single face; the number of styles
        // shows that the further ones came too.
        QVERIFY(QFontDatabase::styles(QStringLiteral("Roboto")).size() >= 4);
    }

    // The window is not shown here, so its constructor has to be enough for both controllers to be
    // found.
    void controllersAreCreatedByTheFirstBuild() {
        QVERIFY(Get::isRegistered<ThemeController>());
        MyApp app({}, quickOptions());
        QVERIFY(Get::tryFind<ThemeController>());
        QVERIFY(Get::tryFind<LocalizationController>());
    }

    void followsTheThemeController() {
        MyApp app({}, quickOptions());
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xDF, 0xE3, 0xEA));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x3A, 0xA8, 0x43));
        auto& theme = Get::find<ThemeController>();
        theme.toggleTheme();
        theme.setAccentColor(QColor(0x21, 0x96, 0xF3));
        // The controller reports its changes through the event loop, hence the wait. Both changes
        // arrive in one notification, so once the background is dark the accent can be compared
        // without a second wait.
        QTRY_COMPARE(QApplication::palette().color(QPalette::Window), QColor(0x12, 0x12, 0x12));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x21, 0x96, 0xF3));
        // QColor::name writes lower case, so 0x21, 0x96, 0xF3 stands in the sheet as "#2196f3".
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#2196f3")));
    }

    // The open screen is restyled by the controller's notification alone.
    void anOpenScreenFollowsTheThemeController() {
        // The route has to be registered before toNamed asks for it below; init registers the
        // splash page alone.
        registerLanguageRoutes();
        MyApp app({}, quickOptions());
        app.resize(1100, 700);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.navigator().toNamed(QStringLiteral("/language?page=menu"));
        auto* save = app.findChild<QAbstractButton*>(QStringLiteral("saveButton"));
        auto* bar = app.findChild<QWidget*>(QStringLiteral("appBar"));
        auto* title = app.findChild<QLabel*>(QStringLiteral("appBarTitle"));
        QVERIFY(save && bar && title);
        QTRY_COMPARE(save->palette().color(QPalette::Button), QColor(0x3A, 0xA8, 0x43));
        QCOMPARE(bar->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(app.findChild<QToolButton*>(QStringLiteral("backButton"))->isVisible());

        // The pointers found above are read again after the changes. The widgets must therefore be
        // restyled in place; a screen built anew would leave these pointers dangling.
        auto& theme = Get::find<ThemeController>();
        theme.setAccentColor(QColor(0xE5, 0x39, 0x35));
        QTRY_COMPARE(save->palette().color(QPalette::Button), QColor(0xE5, 0x39, 0x35));
        theme.toggleTheme();
        QTRY_COMPARE(bar->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The text on the button follows the accent and not the mode, so it is black on this red
        // although the other text has just turned white.
        QCOMPARE(save->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }

    void followsTheLanguageController() {
        // Both tables hold the same key with different texts, so the text returned tells which
        // table is active.
        MyApp app({{QStringLiteral("pt-BR_BR"), {{QStringLiteral("k"), QStringLiteral("BR")}}},
                   {QStringLiteral("ar_SA"), {{QStringLiteral("k"), QStringLiteral("SA")}}}},
                  quickOptions());
        QCOMPARE(Messages::text(QStringLiteral("k")), QStringLiteral("BR"));
        auto& localization = Get::find<LocalizationController>();
        localization.setLanguage({QStringLiteral("ar"), QStringLiteral("SA")});
        // The texts have switched by the time setLanguage returns, so this is compared at once.
        // The layout direction follows through the event loop and needs the wait.
        QCOMPARE(Messages::text(QStringLiteral("k")), QStringLiteral("SA"));
        QTRY_COMPARE(app.layoutDirection(), Qt::RightToLeft);
    }

    void snackbarsAreDrawnOverTheWindow() {
        {
            MyApp app({}, quickOptions());
            app.show();
            QCOMPARE(Snackbar::sink(), app.snackbars());
            showCustomSnackBar(QStringLiteral("Salvo"), false);
            auto* shown = app.snackbars()->current();
            QVERIFY(shown);
            // The snackbar is a child drawn inside the application window; a top-level popup would
            // return itself from window().
            QCOMPARE(shown->window(), &app);
            QVERIFY(shown->isVisible());
        }
        // The window has been destroyed at the end of the block, and it must have withdrawn itself
        // from both globals, or later calls would reach a dead object.
        QCOMPARE(Snackbar::sink(), nullptr);
        QCOMPARE(Navigation::navigator(), nullptr);
    }

    void windowStatesMapToLifecycleEvents_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("expected");  // -1: none
        QTest::newRow("minimised")
            << int(Qt::WindowNoState) << int(Qt::WindowMinimized) << int(LifecycleState::hidden);
        QTest::newRow("restored") << int(Qt::WindowMinimized) << int(Qt::WindowNoState)
                                  << int(LifecycleState::resumed);
        // A window minimised from the maximised state carries both flags. The minimised flag going
        // away is what counts, so the remaining maximised flag does not hinder the resume.
        QTest::newRow("restored maximised")
            << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized)
            << int(LifecycleState::resumed);
        // The minimised flag is absent before and after in this row and the next, so the change of
        // size gives no event.
        QTest::newRow("maximised") << int(Qt::WindowNoState) << int(Qt::WindowMaximized) << -1;
        QTest::newRow("full screen") << int(Qt::WindowMaximized) << int(Qt::WindowFullScreen) << -1;
    }
    void windowStatesMapToLifecycleEvents() {
        QFETCH(int, before);
        QFETCH(int, now);
        QFETCH(int, expected);
        const auto state =
            MyApp::lifecycleForWindowState(Qt::WindowStates(before), Qt::WindowStates(now));
        // For -1 the optional has to be empty; the value is compared just when there is one, since
        // reading an empty optional is undefined.
        QCOMPARE(state.has_value(), expected >= 0);
        if (state) QCOMPARE(int(*state), expected);
    }

    // Hidden has two sources: a hidden application here and a minimised window in the table above.
    // Inactive and paused come from the application state.
    void applicationStatesMapToLifecycleEvents() {
        QCOMPARE(MyApp::lifecycleForApplicationState(Qt::ApplicationSuspended),
                 LifecycleState::paused);
        QCOMPARE(MyApp::lifecycleForApplicationState(Qt::ApplicationHidden),
                 LifecycleState::hidden);
        QCOMPARE(MyApp::lifecycleForApplicationState(Qt::ApplicationInactive),
                 LifecycleState::inactive);
        QCOMPARE(MyApp::lifecycleForApplicationState(Qt::ApplicationActive),
                 LifecycleState::resumed);
    }

    // Evidence for a person: the language screen under both themes with the two kinds of snackbar.
    void screenshots() {
        registerLanguageRoutes();
        const QString dir = TestPaths::screenshotDir();
        QDir().mkpath(dir);
        for (const bool dark : {false, true}) {
            MyAppOptions options = quickOptions();
            // Sixty seconds keep the snackbar on screen until the picture is taken, however slow
            // the machine is.
            options.snackbars.customDurationMs = 60'000;
            options.initialRoute = QStringLiteral("/main");
            MyApp app(Messages::loadTable(ProgramAssets::sourceDir()), options);
            if (dark) Get::find<ThemeController>().toggleTheme();
            app.resize(1100, 700);
            app.show();
            app.navigator().toNamed(QStringLiteral("/language?page=menu"));
            AppSnackbarRequest request;
            request.title = QStringLiteral("Caixa fechado");
            request.message = QStringLiteral("Abra o caixa antes de confirmar esta venda.");
            request.actionLabel = QStringLiteral("Abrir caixa");
            request.showCloseButton = true;
            request.backgroundColor = QColor(0x33, 0x33, 0x33);
            request.snackPosition = SnackPosition::top;
            request.durationMs = 60'000;
            // One snackbar at a time: the light shot shows the everyday one, the dark the titled.
            if (dark) {
                showAppSnackbar(request);
            } else {
                showCustomSnackBar(QStringLiteral("Não foi possível salvar o produto"));
            }
            QTRY_VERIFY(app.snackbars()->current() && app.snackbars()->current()->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            // Queued restyling and layout work has to run before the grab, or the picture could
            // show a half-finished screen.
            EventLoop::runQueued();
            const QString file = dir + (dark ? QStringLiteral("/c2_language_dark.png")
                                             : QStringLiteral("/c2_language_light.png"));
            QVERIFY(app.grab().save(file));
            // The controller lives in the registry and outlasts this window, so the dark theme is
            // switched back before leaving.
            if (dark) Get::find<ThemeController>().toggleTheme();
        }
    }

    // Escape with the focus on the window closes the topmost view as a tap beside it would: a
    // plain dialog closes, one that must be answered stays, a guarded form asks its question.
    void escapeClosesTheTopmostViewAsItAllows_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a dialog") << "plain" << true;
        QTest::newRow("a dialog that must be answered") << "answer" << false;
        QTest::newRow("a form with unsaved changes") << "guarded" << false;
    }
    void escapeClosesTheTopmostViewAsItAllows() {
        QFETCH(QString, view);
        QFETCH(bool, closes);
        MyApp app({}, quickOptions());
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Becomes null if the view is deleted. After a successful close the top view is then
        // another widget, so the comparison below differs in either case: deleted or just taken
        // off the stack.
        QPointer<QWidget> shown;
        GuardedForm* guarded = nullptr;
        // The builder captures the locals by reference and fills guarded when it runs, so they
        // have to live until the task has finished.
        auto answer = startTask(Navigation::showView(ViewKind::dialog, [&]() -> QWidget* {
            if (view == u"guarded") return guarded = new GuardedForm;
            auto* dialog = new QLabel(QStringLiteral("Diálogo"));
            // A view declares through this dynamic property that it must be answered; Escape then
            // leaves it where it is.
            if (view == u"answer") dialog->setProperty("barrierDismissible", false);
            return dialog;
        }));
        QTRY_VERIFY(shown = app.navigatorHost()->topView());
        app.setFocus();
        QTest::keyClick(&app, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(app.navigatorHost()->topView() != shown.data(), closes);
        if (guarded) QCOMPARE(guarded->asked, 1);
        // The task completes when its view closes. Without this call a view that withstood Escape
        // would keep the wait below from succeeding.
        if (!closes) Navigation::closeView(shown);
        QVERIFY(answer.wait());
    }

    void windowEventsFeedTheLifecycle() {
        auto& life = AppLifecycle::instance();
        int resumes = 0;
        // The callback holds a reference to the local counter, so it has to be removed before the
        // method returns.
        life.addOnResume(this, "count", [&resumes] { ++resumes; });
        {
            MyApp app({}, quickOptions());
            app.show();
            QVERIFY(life.isForeground());

            app.setWindowState(Qt::WindowMinimized);
            QVERIFY(!life.isForeground());
            app.setWindowState(Qt::WindowNoState);
            QVERIFY(life.isForeground());
            // The first show adds nothing because init had already set the lifecycle to resumed.
            // Restoring from minimised makes one, and showing after hide makes two.
            QCOMPARE(resumes, 1);

            app.hide();
            QVERIFY(!life.isForeground());
            app.show();
            QVERIFY(life.isForeground());
            QCOMPARE(resumes, 2);

            app.close();
            QVERIFY(!life.isForeground());
        }
        life.removeOnResume(this, "count");
    }
};

}  // namespace MyAppTest

// Creates the QApplication that widgets need, then runs the slots. The moc file is included after
// it because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(MyAppTest::TestMyApp)
#include "tst_my_app.moc"
