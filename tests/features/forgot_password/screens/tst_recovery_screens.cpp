/*
 * Drives the three password recovery screens (address, code and new password) as real widgets over
 * the registered controllers and a scripted backend. A test builds a screen, types or clicks,
 * waits for the asynchronous answer, and compares the recorded requests, navigator calls and
 * snackbars. The countdown of the code screen runs on a timer that the test fires by hand, so no
 * test waits for real seconds. Texts are installed once before everything else, and the container,
 * backend and routes are set up and cleared around each test row. Later tests build the same
 * screens through the route table and save pictures of them in both themes.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/forgot_password_registration.h"
#include "features/forgot_password/screens/forget_pass_screen.h"
#include "features/forgot_password/screens/forgot_password_routes.h"
#include "features/forgot_password/screens/new_pass_screen.h"
#include "features/forgot_password/screens/verification_screen.h"
#include "features/forgot_password/widgets/verification_code_field.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "support/manual_debounce_timer.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace RecoveryScreensTest {

namespace {

const QString forgotPath = QStringLiteral("/api/v1/auth/vendor/forgot-password");
const QString verifyPath = QStringLiteral("/api/v1/auth/vendor/verify-token");
const QString resetPath = QStringLiteral("/api/v1/auth/vendor/reset-password");
const QString changePath = QStringLiteral("/api/v1/vendor/update-profile");
const QString recoveryProfilePath = QStringLiteral("/api/v1/vendor/profile");
// The plus sign is deliberate: unencoded in a query it can be read back as a blank, so this
// address shows whether the routes encode and decode it properly. In JSON bodies it appears as it
// is.
const QString email = QStringLiteral("maria+caixa@example.com");

// Expected texts go through the same lookup as the program's own, so a test names a key and does
// not break when the wording changes.
QString translated(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Builds an error answer in the errors list form, from which the message reaches the user as a
// snackbar. The code "x" is filler.
ScriptedResponse refused(int status, const char* message) {
    return ScriptedResponse::json(
        status, {{"errors", Json::array({{{"code", "x"}, {"message", message}}})}});
}

// Sends each digit straight to the box with its index, so the result does not depend on the focus
// moving along. There must not be more digits than boxes.
void typeDigits(VerificationCodeField* field, const QString& digits) {
    for (qsizetype i = 0; i < digits.size(); ++i)
        QTest::keyClick(field->box(static_cast<int>(i)), digits.at(i).toLatin1());
}

}  // namespace

// The three recovery screens against the double through the real wiring.
class TestRecoveryScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Looked up on every call because each test row has its own container; a reference kept from
    // an earlier row would point at a destroyed controller.
    ForgotPasswordController& controller() { return Get::find<ForgotPasswordController>(); }

    // Holds plain pointers into the container, so a screen built with them must be gone before
    // cleanup resets the wiring.
    RecoveryScreenDeps recovery() {
        return {&controller(), &auth(), &Get::find<ProfileController>()};
    }
    AuthController& auth() { return Get::find<AuthController>(); }
    // Success messages get " (ok)" added and errors stay bare, so one list comparison checks text,
    // order and kind together.
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            out.append(s.message + (s.isError ? "" : " (ok)"));
        return out;
    }
    // Each call becomes its method, a blank and its route. A call without a route keeps the blank,
    // which is why a step back is compared with "back ".
    QStringList navigation() const {
        QStringList out;
        for (const auto& call : _wiring->navigator().calls)
            out.append(call.method + " " + call.route);
        return out;
    }
    // The screen with a countdown the test runs; the timer stays the screen's.
    std::unique_ptr<VerificationScreen> verificationScreen(ManualDebounceTimer*& timer) {
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // becomes invalid when the screen is destroyed.
        auto owned = std::make_unique<ManualDebounceTimer>();
        timer = owned.get();
        return std::make_unique<VerificationScreen>(email, controller(), std::move(owned));
    }
    static QPushButton* resendButton(QWidget& screen) {
        return screen.findChild<QPushButton*>("verificationResend");
    }
    // Asks whether the button would show if the screen did. Most tests never show their screen,
    // and isVisible() would then be false whatever the button's own state.
    static bool verifyShown(QWidget& screen) {
        return screen.findChild<CustomButtonWidget*>("verificationVerify")->isVisibleTo(&screen);
    }
    // Loads the profile through the real request instead of setting it by hand. That request
    // counts as well, so tests that check for no further traffic take their starting count after
    // this call.
    void loadProfile() {
        _wiring->backend().respond(
            "GET", recoveryProfilePath,
            ScriptedResponse::json(
                200, Json::parse("{\"id\": 1, \"f_name\": \"Maria\", \"l_name\": \"Souza\", "
                                 "\"phone\": \"+5511999990000\", \"email\": \"maria@example.com\", "
                                 "\"restaurants\": [{\"id\": 10, \"name\": \"Cantina\"}]}")));
        awaitTask(Get::find<ProfileController>().getProfile());
        QVERIFY(Get::find<ProfileController>().profileModel());
    }

private Q_SLOTS:
    // Must come first: Qt calls the _data methods after this one but before init, and those
    // already translate the messages they expect.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        // Stored before the features are registered and the start objects created, so whatever
        // reads it at start finds a fixed value.
        _wiring->store().setString(AppConstants::deviceSessionUuidKey,
                                   QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"));
        registerAuth();
        registerProfile();
        registerForgotPassword();
        registerDashboard();
        registerDeviceSession();
        // Runs after all registrations, so the start objects can find what they depend on.
        Get::createStartObjects();
        // Answered for every test, so that a device session sent along the way, for example after
        // a sign-in, does not meet an unscripted path.
        _wiring->backend().respond("POST", "/api/v1/vendor/device-sessions",
                                   ScriptedResponse::json(201, {{"data", Json::object()}}));
    }
    void cleanup() {
        // Running work must end first, since it still uses the controllers that the reset below
        // destroys.
        QVERIFY(_wiring->settle());
        // Routes and the style sheet live outside the fixture, the one in RouteHelper and the
        // other on the application, so they would leak into the next test if they were not cleared
        // here.
        RouteHelper::clearRoutes();
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    // ---- The address ----

    void theAddressIsCheckedTrimmed_data() {
        // Each row has either a message or an address to send. An empty sent column means that the
        // check must stop the address before any request.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks only") << "   " << translated("enter_email_address") << "";
        QTest::newRow("a domain of one label")
            << "maria@example" << translated("enter_a_valid_email_address") << "";
        QTest::newRow("a last label of one letter")
            << "maria@example.c" << translated("enter_a_valid_email_address") << "";
        // The blanks and the tab are cut before the check and before sending, so the request and
        // the next route both carry the bare address.
        QTest::newRow("blanks around a good address") << "  maria@example.com \t"
                                                      << ""
                                                      << "maria@example.com";
        // A host given as a bracketed IP address passes, although the rule about a last label of
        // two or more letters cannot apply to it.
        QTest::newRow("four bracketed numbers") << "maria@[10.0.0.1]"
                                                << ""
                                                << "maria@[10.0.0.1]";
    }

    void theAddressIsCheckedTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sent);
        _wiring->backend().respond("POST", forgotPath,
                                   ScriptedResponse::json(200, {{"message", "Enviado"}}));
        ForgetPassScreen screen(controller());
        screen.emailField()->setText(typed);
        screen.findChild<CustomButtonWidget*>("forgetPassNext")->click();
        if (sent.isEmpty()) {
            // That nothing was sent can only be told once all pending work has ended, so this
            // settles before counting.
            QVERIFY(_wiring->settle());
            QCOMPARE(snackbars(), QStringList{message});
            QCOMPARE(_wiring->backend().requestCount(), 0);
            return;
        }
        // Opening the next page comes after the answer, so once it is seen the request is certain
        // to be recorded.
        QTRY_COMPARE(navigation(),
                     QStringList{"toNamed " + RouteHelper::getVerificationRoute(sent)});
        const RecordedRequest request = _wiring->backend().requestsTo(forgotPath).first();
        QCOMPARE(request.body, QByteArray("{\"email\":\"" + sent.toUtf8() + "\"}"));
        QVERIFY(snackbars().isEmpty());
    }

    // A refused address: the client tells the server's message, the screen adds nothing and
    // stays; the spinner stands in for the button only while the request runs.
    void aRefusedAddressStaysOnThePage() {
        // The delay keeps the request open long enough to see the spinner and to submit a second
        // time.
        _wiring->backend().respond("POST", forgotPath,
                                   refused(404, "E-mail não encontrado.").delayed(400));
        ForgetPassScreen screen(controller());
        screen.emailField()->setText(email);
        screen.forgetPass();
        QTRY_VERIFY(controller().isLoading());
        QTRY_VERIFY(screen.findChild<QWidget*>("forgetPassProgress")->isVisibleTo(&screen));
        QVERIFY(!screen.findChild<QWidget*>("forgetPassNext")->isVisibleTo(&screen));
        // A second submit while the first is running must do nothing; the request count of 1 below
        // proves it.
        screen.forgetPass();
        QTRY_VERIFY(!controller().isLoading());
        QTRY_VERIFY(screen.findChild<QWidget*>("forgetPassNext")->isVisibleTo(&screen));
        QCOMPARE(_wiring->backend().requestCount(forgotPath), 1);
        QTRY_COMPARE(snackbars(), QStringList{"E-mail não encontrado."});
        QVERIFY(navigation().isEmpty());
    }

    // ---- The code ----

    void theVerifyButtonNeedsFourDigits() {
        ManualDebounceTimer* timer = nullptr;
        auto screen = verificationScreen(timer);
        VerificationCodeField* field = screen->codeField();
        // The controller follows every keystroke, while the button appears at the fourth digit and
        // goes again when one is erased.
        typeDigits(field, "123");
        QCOMPARE(controller().verificationCode(), QString("123"));
        QTRY_VERIFY(!verifyShown(*screen));
        QTest::keyClick(field->box(3), '4');
        QCOMPARE(controller().verificationCode(), QString("1234"));
        QTRY_VERIFY(verifyShown(*screen));
        // The last box is filled, so the key erases its own digit: 1234 becomes 123.
        QTest::keyClick(field->box(3), Qt::Key_Backspace);
        QCOMPARE(controller().verificationCode(), QString("123"));
        QTRY_VERIFY(!verifyShown(*screen));
        // An empty box erased goes back and erases the digit before it.
        QTest::keyClick(field->box(3), Qt::Key_Backspace);
        QCOMPARE(controller().verificationCode(), QString("12"));
        // Anything but a digit is refused: the box stays empty and the code stays 12.
        QTest::keyClick(field->box(2), 'x');
        QCOMPARE(controller().verificationCode(), QString("12"));
    }

    void theResendWaitsSixtySeconds() {
        ManualDebounceTimer* timer = nullptr;
        auto screen = verificationScreen(timer);
        QPushButton* resend = resendButton(*screen);
        const QString label = translated("resend_it");
        QCOMPARE(resend->text(), label + " (60s)");
        QVERIFY(!resend->isEnabled());
        // The countdown is started once, with an interval of 1000 ms, so each fire below stands
        // for one second.
        QCOMPARE(timer->intervals, QList<int>{1000});
        // 60 - 59 = 1: the button is still locked with "(1s)". The next fire reaches 0, drops the
        // suffix from the label, unlocks the button and stops the timer.
        for (int i = 0; i < 59; ++i) QVERIFY(timer->fire());
        QCOMPARE(screen->seconds(), 1);
        QCOMPARE(resend->text(), label + " (1s)");
        QVERIFY(!resend->isEnabled());
        QVERIFY(timer->fire());
        QCOMPARE(resend->text(), label);
        QVERIFY(resend->isEnabled());
        QVERIFY(!timer->isRunning());
        // Opening the screen and letting the time run out send nothing; a new code goes out on a
        // click alone.
        QCOMPARE(_wiring->backend().requestCount(), 0);
    }

    void theResendRestartsTheCountdown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("sent again")
            << 200 << 60 << QStringList{translated("resend_code_successful") + " (ok)"};
        // After a refusal the countdown stays at 0, so the user can try again at once and not wait
        // 60 seconds for a code that was never sent.
        QTest::newRow("refused") << 422 << 0 << QStringList{"Muitas tentativas"};
    }

    // Each resend starts a new recovery: the code typed before is forgotten (boxes and
    // controller), whatever the answer.
    void theResendRestartsTheCountdown() {
        QFETCH(int, status);
        QFETCH(int, seconds);
        QFETCH(QStringList, shown);
        _wiring->backend().respond("POST", forgotPath,
                                   status == 200
                                       ? ScriptedResponse::json(200, {{"message", "Enviado"}})
                                       : refused(status, "Muitas tentativas"));
        ManualDebounceTimer* timer = nullptr;
        auto screen = verificationScreen(timer);
        // There must be a typed code before the resend, or the checks that it is forgotten would
        // prove nothing.
        typeDigits(screen->codeField(), "9876");
        // Runs the countdown to its end. The loop stops because fire() returns false once the
        // screen has stopped its timer at 0.
        while (timer->fire()) {
        }
        QPushButton* resend = resendButton(*screen);
        QVERIFY(resend->isEnabled());
        resend->click();
        // Checked straight after the click, before any answer can arrive: the boxes are cleared by
        // the resend itself, not by its result.
        QCOMPARE(screen->codeField()->code(), QString());
        // Both conditions are needed, since the controller is also not loading before the request
        // has started.
        QTRY_VERIFY(!controller().isLoading() && _wiring->backend().requestCount(forgotPath) == 1);
        QTRY_COMPARE(snackbars(), shown);
        QCOMPARE(screen->seconds(), seconds);
        // The button and the timer are opposites: 60 seconds left means locked and running, 0
        // means unlocked and stopped.
        QCOMPARE(resend->isEnabled(), seconds == 0);
        QCOMPARE(timer->isRunning(), seconds > 0);
        QCOMPARE(controller().verificationCode(), QString());
        QCOMPARE(_wiring->backend().requestsTo(forgotPath).first().body,
                 QByteArray("{\"email\":\"maria+caixa@example.com\"}"));
        if (seconds == 60) QCOMPARE(resend->text(), translated("resend_it") + " (60s)");
    }

    void verifyingOpensTheNewPasswordStep_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("shown");
        // The address and the code travel percent-encoded ("+" and "@" included).
        QTest::newRow("right code")
            << 200
            << QStringList{"toNamed /reset-password?phone=maria%2Bcaixa%40example.com&token=4321"
                           "&page=reset-password"}
            << QStringList{};
        // A wrong code opens no page; the server's message is the only thing the user gets.
        QTest::newRow("wrong code") << 400 << QStringList{} << QStringList{"Código inválido."};
    }

    void verifyingOpensTheNewPasswordStep() {
        QFETCH(int, status);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, shown);
        _wiring->backend().respond("POST", verifyPath,
                                   status == 200 ? ScriptedResponse::json(200, Json::object())
                                                 : refused(status, "Código inválido."));
        ManualDebounceTimer* timer = nullptr;
        auto screen = verificationScreen(timer);
        typeDigits(screen->codeField(), "4321");
        screen->findChild<CustomButtonWidget*>("verificationVerify")->click();
        // Waiting for the request as well as for the end of loading keeps this from passing before
        // the click has taken effect.
        QTRY_VERIFY(_wiring->backend().requestCount(verifyPath) == 1 && !controller().isLoading());
        // The body holds the address as it is, with "+" and "@", in contrast to the encoded route.
        // The four boxes are joined in order into reset_token.
        QCOMPARE(_wiring->backend().requestsTo(verifyPath).first().body,
                 QByteArray("{\"email\":\"maria+caixa@example.com\",\"reset_token\":\"4321\"}"));
        QTRY_COMPARE(navigation(), routes);
        QTRY_COMPARE(snackbars(), shown);
    }

    void aDemoServerExplainsTheCode_data() {
        QTest::addColumn<int>("demo");
        QTest::addColumn<QString>("text");
        QTest::newRow("demo") << 1 << translated("for_demo_purpose");
        QTest::newRow("not demo") << 0
                                  << translated("enter_the_verification_sent_to") +
                                         " <b>maria+caixa@example.com</b>";
        // -1 means that no configuration was ever set, which differs from 0, a configuration that
        // says it is no demo. Both must show the usual text with the address.
        QTest::newRow("no configuration")
            << -1
            << translated("enter_the_verification_sent_to") + " <b>maria+caixa@example.com</b>";
    }

    void aDemoServerExplainsTheCode() {
        QFETCH(int, demo);
        QFETCH(QString, text);
        // The controller is built without its dependency because the test uses nothing of it but
        // the configuration held in it.
        auto& splash = Get::putNew<SplashController>(nullptr);
        if (demo >= 0) {
            ConfigModel config;
            config.demo = demo == 1;
            splash.setConfigModel(config);
        }
        // Makes a lookup of ServerConfig answer with this controller. It has to be in place before
        // the screen is built, as the message is read right after construction.
        Get::alias<ServerConfig, SplashController>();
        ManualDebounceTimer* timer = nullptr;
        auto screen = verificationScreen(timer);
        QCOMPARE(screen->findChild<QLabel*>("verificationMessage")->text(), text);
    }

    // ---- The new password ----

    void theNewPasswordIsChecked_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // The same three rules hold for a reset and for a change, so the loop turns three rows
        // into six, with names such as "reset: empty".
        for (const bool change : {false, true}) {
            const char* mode = change ? "change: " : "reset: ";
            // Two blanks count as an empty password, since the text is trimmed before it is
            // checked.
            QTest::addRow("%sempty", mode) << change << "  "
                                           << "" << translated("enter_password");
            // The two fields match, so length is the only rule that can fail: five characters are
            // one too few.
            QTest::addRow("%sfive characters that match", mode)
                << change << "12345"
                << "12345" << translated("password_should_be");
            // Six characters pass the length rule, which leaves the comparison as the one that
            // fails.
            QTest::addRow("%sconfirmation differs", mode)
                << change << "123456"
                << "1234567" << translated("password_does_not_matched");
        }
    }

    void theNewPasswordIsChecked() {
        QFETCH(bool, change);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // In change mode nothing is sent without a profile anyway. With one loaded, an unchanged
        // count shows that the check itself held the request back.
        loadProfile();
        // Taken after the profile request, which must not be counted against the screen.
        const int before = _wiring->backend().requestCount();
        NewPassScreen screen("1234", email, change, recovery());
        screen.passwordField()->setText(password);
        screen.confirmField()->setText(confirmation);
        screen.findChild<CustomButtonWidget*>("newPassDone")->click();
        QVERIFY(_wiring->settle());
        QCOMPARE(snackbars(), QStringList{message});
        QCOMPARE(_wiring->backend().requestCount(), before);
    }

    // Six characters pass, and a confirmation that differs only by a trailing blank is the same.
    // The reset then signs the owner in with the new password and opens the dashboard.
    void aResetSignsInAndOpensTheDashboard() {
        // Three requests follow one another: the reset, the sign-in with the new password, and the
        // profile. All need an answer for the dashboard to open.
        _wiring->backend().respond("POST", resetPath,
                                   ScriptedResponse::json(200, {{"message", "Senha alterada"}}));
        _wiring->backend().respond(
            "POST", AppConstants::loginUri,
            ScriptedResponse::json(200, {{"token", "tok-novo"}, {"zone_wise_topic", "z"}}));
        _wiring->backend().respond(
            "GET", recoveryProfilePath,
            ScriptedResponse::json(200, Json::parse("{\"id\": 1, \"f_name\": \"Maria\", "
                                                    "\"restaurants\": [{\"id\": 10, "
                                                    "\"name\": \"Cantina\"}]}")));
        NewPassScreen screen("4321", email, false, recovery());
        QCOMPARE(screen.findChild<CustomAppBarWidget*>()->title(), translated("reset_password"));
        // The blanks sit at opposite ends, so the two texts match only if both are trimmed. The
        // request below carries "nova12" twice.
        screen.passwordField()->setText(" nova12");
        screen.confirmField()->setText("nova12 ");
        screen.resetPassword();
        // The dashboard replaces the whole stack, so a step back cannot return to the used reset
        // page.
        QTRY_COMPARE(navigation(), QStringList{"offAllNamed /"});
        // The request is a POST that names the real method in its _method key, so the tests script
        // and look up this path under POST.
        QCOMPARE(_wiring->backend().requestsTo(resetPath).first().body,
                 QByteArray("{\"_method\":\"put\",\"email\":\"maria+caixa@example.com\","
                            "\"reset_token\":\"4321\",\"password\":\"nova12\","
                            "\"confirm_password\":\"nova12\"}"));
        const QByteArray login = _wiring->backend().requestsTo(AppConstants::loginUri).first().body;
        // Just the start of the body is compared, because the sign-in may add further keys after
        // the password.
        QVERIFY2(login.startsWith("{\"email\":\"maria+caixa@example.com\",\"password\":\"nova12\""),
                 login.constData());
        QCOMPARE(auth().getUserToken(), QString("tok-novo"));
        // A reset goes by address and code and must not touch the profile path that the change
        // mode uses.
        QCOMPARE(_wiring->backend().requestCount(changePath), 0);
        QVERIFY(snackbars().isEmpty());
    }

    // The password has been changed by then and just the sign-in is refused. The user sees that
    // error, stays on the page and has no token.
    void aResetWhoseSignInFailsStays() {
        _wiring->backend().respond("POST", resetPath,
                                   ScriptedResponse::json(200, {{"message", "Senha alterada"}}));
        _wiring->backend().respond("POST", AppConstants::loginUri,
                                   refused(401, "Credenciais inválidas"));
        NewPassScreen screen("4321", email, false, recovery());
        screen.passwordField()->setText("nova12");
        screen.confirmField()->setText("nova12");
        screen.resetPassword();
        QTRY_COMPARE(snackbars(), QStringList{"Credenciais inválidas"});
        // The button returning shows that loading has ended, so the user is not left with a
        // spinner.
        QTRY_VERIFY(screen.findChild<QWidget*>("newPassDone")->isVisibleTo(&screen));
        QVERIFY(navigation().isEmpty());
        QCOMPARE(auth().getUserToken(), QString());
    }

    void aRefusedResetStays() {
        _wiring->backend().respond("POST", resetPath, refused(400, "Código inválido."));
        NewPassScreen screen("4321", email, false, recovery());
        screen.passwordField()->setText("nova12");
        screen.confirmField()->setText("nova12");
        screen.resetPassword();
        QTRY_COMPARE(snackbars(), QStringList{"Código inválido."});
        // The sign-in depends on the reset: trying it after a refusal would send a password that
        // the server never accepted.
        QCOMPARE(_wiring->backend().requestCount(AppConstants::loginUri), 0);
        QVERIFY(navigation().isEmpty());
    }

    // The change mode sends the held profile with the new password (never the confirmation) and
    // the controller leaves the page; without a loaded profile nothing is sent.
    void theChangeModeSendsTheProfile_data() {
        QTest::addColumn<bool>("profile");
        QTest::newRow("profile loaded") << true;
        QTest::newRow("no profile") << false;
    }

    void theChangeModeSendsTheProfile() {
        QFETCH(bool, profile);
        if (profile) loadProfile();
        // Counted after the optional load, so the row without a profile can show that the screen
        // sent nothing at all.
        const int before = _wiring->backend().requestCount();
        _wiring->backend().respond("POST", changePath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        // The change mode needs neither a code nor an address, so both are empty; the profile says
        // whose password it is.
        NewPassScreen screen(QString(), QString(), true, recovery());
        QCOMPARE(screen.findChild<CustomAppBarWidget*>()->title(), translated("change_password"));
        screen.passwordField()->setText("nova12");
        screen.confirmField()->setText("nova12 ");
        screen.resetPassword();
        if (!profile) {
            // Without a profile the screen does nothing and says nothing, so there is no event to
            // wait for; settling is what makes these checks meaningful.
            QVERIFY(_wiring->settle());
            QCOMPARE(_wiring->backend().requestCount(), before);
            QVERIFY(snackbars().isEmpty());
            return;
        }
        QTRY_COMPARE(navigation(), QStringList{"back "});
        QCOMPARE(snackbars(), QStringList{translated("password_updated_successfully") + " (ok)"});
        const QByteArray body = _wiring->backend().requestsTo(changePath).first().body;
        // The names and the phone come from the loaded profile. Its email is not sent, and the
        // trailing blank of the confirmation was no obstacle.
        QCOMPARE(body, QByteArray("{\"_method\":\"put\",\"f_name\":\"Maria\",\"l_name\":\"Souza\","
                                  "\"phone\":\"+5511999990000\",\"password\":\"nova12\","
                                  "\"token\":\"\"}"));
        QCOMPARE(_wiring->backend().requestCount(resetPath), 0);
    }

    // ---- The routes ----

    void theRoutesBuildTheirScreens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("title");
        QTest::newRow("forgot") << "/forgot-password"
                                << "forgetPassScreen" << translated("forgot_password");
        // This screen shares its title with the first one, so the object name is what tells the
        // two apart.
        QTest::newRow("verification") << RouteHelper::getVerificationRoute(email)
                                      << "verificationScreen" << translated("forgot_password");
        // The blank in the code has to be encoded for the route to stay well formed.
        QTest::newRow("reset") << RouteHelper::getResetPasswordRoute(email, "12 34",
                                                                     "reset-password")
                               << "newPassScreen" << translated("reset_password");
        // Same path and same screen class as the row above: the page parameter alone decides
        // between changing and resetting.
        QTest::newRow("change from the profile")
            << "/reset-password?phone=&token=&page=password-change"
            << "newPassScreen" << translated("change_password");
    }

    void theRoutesBuildTheirScreens() {
        QFETCH(QString, route);
        QFETCH(QString, screenName);
        QFETCH(QString, title);
        // Cleanup clears the route table after every row, so it is filled here and not once for
        // all tests.
        registerForgotPasswordRoutes();
        const RouteMatch match = RouteHelper::parse(route);
        const PageBuilder* builder = RouteHelper::builderFor(match.path);
        QVERIFY(builder);
        // The builder hands back a plain pointer, and the test takes ownership of it so the page
        // is deleted before cleanup.
        std::unique_ptr<QWidget> screen((*builder)(match.params, QVariant()));
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), screenName);
        QCOMPARE(screen->findChild<CustomAppBarWidget*>()->title(), title);
        // Each cast is null for the other screens, so a row runs only the checks that fit it. The
        // address must come back unchanged after being encoded into the route and parsed out
        // again, plus sign included.
        if (auto* code = qobject_cast<VerificationScreen*>(screen.get()))
            QCOMPARE(code->email(), email);
        // The expected mode is derived from the title column, which saves the table a column of
        // its own.
        if (auto* page = qobject_cast<NewPassScreen*>(screen.get()))
            QCOMPARE(page->fromPasswordChange(), title == translated("change_password"));
    }

    // ---- Pictures ----

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void screenshots() {
        QFETCH(bool, dark);
        // The mode is stored before the controller is built on that store, so it starts with the
        // wanted theme.
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        // The theme applies to the whole application, which is why cleanup resets the style sheet.
        applyApplicationTheme(theme.theme());
        const QString mode = dark ? "dark" : "light";

        ForgetPassScreen forgot(controller());
        forgot.emailField()->setText(email);
        forgot.resize(900, 600);
        forgot.show();
        // A picture is taken after the window is really on screen; before that the layout and the
        // style may not be complete.
        QVERIFY(QTest::qWaitForWindowExposed(&forgot));
        QVERIFY(Screenshot::save(forgot, "recovery_email_" + mode));

        ManualDebounceTimer* timer = nullptr;
        auto code = verificationScreen(timer);
        typeDigits(code->codeField(), "1234");
        // 60 - 18 = 42, so the picture shows a countdown under way with the resend button still
        // locked.
        for (int i = 0; i < 18; ++i) timer->fire();
        code->resize(900, 600);
        code->show();
        QVERIFY(QTest::qWaitForWindowExposed(code.get()));
        // The button appears a little after the fourth digit, so the test waits for it to have it
        // in the picture.
        QTRY_VERIFY(verifyShown(*code));
        QVERIFY(Screenshot::save(*code, "recovery_code_" + mode));

        NewPassScreen fresh("1234", email, false, recovery());
        // The confirmation is left empty, so one picture shows both a filled and an empty field.
        fresh.passwordField()->setText("nova12");
        fresh.resize(900, 600);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(Screenshot::save(fresh, "recovery_new_password_" + mode));
    }
};

}  // namespace RecoveryScreensTest

// Widgets, windows and the application style sheet need a full QApplication, which a GUI-less main
// does not create.
QTEST_MAIN(RecoveryScreensTest::TestRecoveryScreens)
#include "tst_recovery_screens.moc"
