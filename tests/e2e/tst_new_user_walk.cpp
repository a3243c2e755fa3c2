/*
 * Runs the program's own window inside the test process and walks it through one long case in
 * which each step builds on the state the last one left. A step waits for the navigator's route,
 * then for the screen to be visible, then for the window to rest before a picture is saved. What
 * the window shows is checked against two outside witnesses: the request log written by the
 * backend double and the files under the temporary home. The token read after the first sign-in is
 * kept for the whole case, so the same text can be searched for before and after the sign-out.
 */
#include <QtTest>

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "app/app_wiring.h"
#include "app/my_app.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "e2e/e2e_helpers.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/sign_in_screen.h"
#include "features/forgot_password/screens/forget_pass_screen.h"
#include "features/forgot_password/screens/new_pass_screen.h"
#include "features/forgot_password/screens/verification_screen.h"
#include "features/forgot_password/widgets/verification_code_field.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "platform/secret_store.h"
#include "support/double_program.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/preferences_store.h"

namespace NewUserWalkTest {

namespace {

// Every file under the folder whose bytes hold the text.
QStringList filesHolding(const QString& folder, const QString& text) {
    // Hidden files and subfolders are included, so a dot-folder can't hide a match. A file that
    // can't be opened is skipped, not reported. An empty text would match each readable file, so
    // callers must pass a non-empty one.
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8())) out.append(path);
    }
    return out;
}

using E2e::visible;

}  // namespace

// A new user's first run of the whole program against the standalone double: the splash, the
// sign-in form, the owner's sign-in, the dashboard, the sign-out back to the form with no token
// left in any file of the user's folders, then a forgotten password recovered by e-mail code.
class TestNewUserWalk : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    // Path of the log the double writes, one line per request such as "GET /api/v1/vendor/profile
    // 200". The checks compare whole lines, status included.
    QString _requestLog;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // The user's folders are the test's: settings, secrets and the log all land under them.
        E2e::useHome(_home.path());
        // The log lies inside the home folder, so the later search for the token covers it too.
        _requestLog = _home.filePath(QStringLiteral("requests.txt"));
    }

    void walksFromTheSplashToTheDashboardAndBack() {
        // Declared before the window and therefore destroyed after it, also when a failed check
        // returns early: the window never outlives the server it talks to.
        DoubleProgram backend;
        backend.setRequestLog(_requestLog);
        QVERIFY2(backend.start(), qPrintable(backend.error()));
        // Set after the start, when the double has its address, and before the wiring and the
        // window are created, so that they come up with it in place.
        qputenv("QUELLIX_BASE_URL", backend.baseUrl().toUtf8());

        const QString dataDir = _home.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(dataDir));
        const QString settingsPath = dataDir + QStringLiteral("/settings.ini");
        AppLogger::instance().init();
        AppLifecycle::instance().init();
        const TranslationTable translations =
            AppWiring::init(std::make_shared<PreferencesStore>(settingsPath));
        MyApp window(translations);
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // 1. The splash, until the configuration is in and it routes to the sign-in form.
        QTRY_VERIFY(window.navigator().currentRoute().startsWith("/splash"));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_1_splash")));
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/sign-in"));
        QTRY_VERIFY(visible<SignInScreen>(window));
        // Looked up again because the waiting macro evaluates its expression repeatedly and hands
        // back no value.
        SignInScreen* signIn = visible<SignInScreen>(window);
        // A PC not yet linked to a restaurant gets the full form with e-mail and password; the
        // same check is reversed after the sign-out.
        QVERIFY(!signIn->showsSimplifiedForm());
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_2_sign_in")));

        // 2. The owner signs in from the form as a person would: typing and pressing the button.
        QTest::keyClicks(signIn->emailField()->editor()->lineEdit(),
                         QStringLiteral("maria@example.com"));
        QTest::keyClicks(signIn->passwordField()->editor()->lineEdit(), QStringLiteral("123456"));
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_3_sign_in_filled")));
        signIn->findChild<CustomButtonWidget*>("signInButton")->click();

        // 3. The dashboard.
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/"));
        QTRY_VERIFY(visible<QWidget>(window, QStringLiteral("dashboardScreen")));
        AuthController& auth = Get::find<AuthController>();
        // A copy of the token, needed after the sign-out, when the controller returns an empty
        // one.
        const QString token = auth.getUserToken();
        // Also guards the file searches below, which an empty token would make meaningless.
        QVERIFY(!token.isEmpty());
        // Polled, since the route can change before the double has logged this request.
        QTRY_VERIFY(
            readLines(_requestLog).contains(QStringLiteral("GET /api/v1/vendor/profile 200")));
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_4_dashboard")));
        // The token lives only in the secret store's file, never in the settings or the log.
        const QString secrets = dataDir + QStringLiteral("/secrets.json");
        // A missing entry becomes an empty string, which can't equal the token checked above, so
        // absence fails here as well.
        QCOMPARE(FileSecretStore(secrets).read(AppConstants::tokenKey).value_or(QString()), token);
        // The lists must match exactly: one more file holding the token fails the case. Both paths
        // are built from the same home path, so they are spelled alike.
        QCOMPARE(filesHolding(_home.path(), token), QStringList{secrets});
        const QStringList seen = readLines(_requestLog);
        QVERIFY2(seen.contains(QStringLiteral("POST /api/v1/auth/vendor/login 200")),
                 qPrintable(seen.join('\n')));
        QTRY_VERIFY(readLines(_requestLog)
                        .contains(QStringLiteral("POST /api/v1/vendor/device-sessions 201")));

        // 4. The sign-out from the menu, confirmed.
        QWidget* menuButton = visible<QWidget>(window, QStringLiteral("navMenu"));
        QVERIFY(menuButton);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        MenuButtonWidget* logout = nullptr;
        // The lambda runs again at each attempt, so entries created while the menu opens are
        // found. It leaves the visible sign-out entry in the outer pointer for the click below.
        QTRY_VERIFY([&] {
            for (MenuButtonWidget* entry : window.findChildren<MenuButtonWidget*>())
                if (entry->menu().isLogout && entry->isVisible()) logout = entry;
            return logout != nullptr;
        }());
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_5_menu")));
        QTest::mouseClick(logout, Qt::LeftButton);
        QTRY_VERIFY(visible<QWidget>(window, QStringLiteral("logoutYes")));
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_6_sign_out_question")));
        QTest::mouseClick(visible<QWidget>(window, QStringLiteral("logoutYes")), Qt::LeftButton);

        // 5. Back on the sign-in form, with no token in memory, in the store or in any file.
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/sign-in"));
        QTRY_VERIFY(visible<SignInScreen>(window));
        // The PC stays linked to the owner's restaurant: the form offers its accounts.
        SignInScreen* linked = visible<SignInScreen>(window);
        QVERIFY(linked->showsSimplifiedForm());
        // The accounts arrive after the form is shown; checking the list earlier could find it
        // still empty.
        QTRY_VERIFY(!linked->accountsLoading());
        QVERIFY(!linked->accounts().isEmpty());
        QVERIFY(!auth.isLoggedIn());
        QCOMPARE(auth.getUserToken(), QString());
        // The entry itself must be gone: a stored empty string would still count as a value and
        // fail.
        QVERIFY(!FileSecretStore(secrets).read(AppConstants::tokenKey));
        QCOMPARE(filesHolding(_home.path(), token), QStringList());
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_7_signed_out")));

        // 6. The owner has forgotten the password: unlinks the PC, asks for a code by e-mail,
        // types the double's code and a new password, and is signed in with it.
        QTest::mouseClick(linked->findChild<QPushButton*>("signInUnlink"), Qt::LeftButton);
        // Unlinking switches the form in place, so the same screen pointer serves for the next
        // click.
        QTRY_VERIFY(!linked->showsSimplifiedForm());
        QTest::mouseClick(linked->findChild<QPushButton*>("signInForgotPassword"), Qt::LeftButton);
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/forgot-password"));
        QTRY_VERIFY(visible<ForgetPassScreen>(window));
        ForgetPassScreen* forgot = visible<ForgetPassScreen>(window);
        // Typed with a blank on either side; the route and the next screen must carry the address
        // without them, with the @ written as %40 in the route.
        QTest::keyClicks(forgot->emailField()->editor()->lineEdit(),
                         QStringLiteral(" maria@example.com "));
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_8_recovery_email")));
        forgot->findChild<CustomButtonWidget*>("forgetPassNext")->click();
        QTRY_COMPARE(window.navigator().currentRoute(),
                     QString("/verification?email=maria%40example.com"));
        QTRY_VERIFY(visible<VerificationScreen>(window));
        VerificationScreen* code = visible<VerificationScreen>(window);
        QCOMPARE(code->email(), QString("maria@example.com"));
        // Each digit goes straight to its own box, 1 to box 0 through 4 to box 3, so the typing
        // doesn't depend on the focus moving along.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(code->codeField()->box(i), QStringLiteral("1234").at(i).toLatin1());
        // The button is awaited because it need not be visible the moment the last digit is in.
        QTRY_VERIFY(code->findChild<QWidget*>("verificationVerify")->isVisible());
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_9_recovery_code")));
        code->findChild<CustomButtonWidget*>("verificationVerify")->click();
        // Just the start of the route is compared; the values in its query are left open.
        QTRY_VERIFY(
            window.navigator().currentRoute().startsWith(QStringLiteral("/reset-password?")));
        QTRY_VERIFY(visible<NewPassScreen>(window));
        NewPassScreen* fresh = visible<NewPassScreen>(window);
        QVERIFY(!fresh->fromPasswordChange());
        QTest::keyClicks(fresh->passwordField()->editor()->lineEdit(),
                         QStringLiteral("nova-senha"));
        QTest::keyClicks(fresh->confirmField()->editor()->lineEdit(), QStringLiteral("nova-senha"));
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_10_recovery_new_password")));
        fresh->findChild<CustomButtonWidget*>("newPassDone")->click();
        // The new password leads straight to the dashboard, without a stop at the sign-in form.
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/"));
        QVERIFY(auth.isLoggedIn());
        const QStringList recovery = readLines(_requestLog);
        for (const char* line : {"POST /api/v1/auth/vendor/forgot-password 200",
                                 "POST /api/v1/auth/vendor/verify-token 200",
                                 "POST /api/v1/auth/vendor/reset-password 200"})
            QVERIFY2(recovery.contains(QString::fromLatin1(line)), line);
        // The log spans the whole case: one login from the form in step 2, and a second one made
        // after the password was reset.
        QCOMPARE(recovery.count(QStringLiteral("POST /api/v1/auth/vendor/login 200")), 2);
        QVERIFY(E2e::restsWithin(window, TestWaits::limitMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("walk_11_dashboard_again")));
        // Closed while the double still runs and the window still exists; the returned text says
        // what was left over, and must be empty.
        const QString left = E2e::closeProgram(window, TestWaits::limitMs);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
};

}  // namespace NewUserWalkTest

// Widgets need a QApplication, which this macro creates before the test object.
QTEST_MAIN(NewUserWalkTest::TestNewUserWalk)
#include "tst_new_user_walk.moc"
