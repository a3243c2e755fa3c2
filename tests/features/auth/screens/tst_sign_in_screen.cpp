/*
 * Drives the real sign-in screen against a scripted backend and checks what the user would see,
 * what is sent and where the app goes next. Each data row gets a new wiring fixture with its own
 * store, backend, navigator and message list; the test scripts the answers, builds the screen,
 * acts on its widgets and then reads the fixture. The screen takes its form from state saved
 * earlier, so links, credentials and configuration have to be in place before it is constructed.
 * Replies arrive through the event loop, hence the waiting macros around whatever depends on an
 * answer.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/sign_in_screen.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace SignInScreenTest {

namespace {

// Stored by init() before the features are registered, so that objects built at start already find
// a device id.
const QString deviceId = QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");
const QString signInProfilePath = QStringLiteral("/api/v1/vendor/profile");

// Expected messages come from the same text table as the application, so a reworded text does not
// break a row. It needs the texts installed by initTestCase(), which Qt Test runs before the _data
// functions that call this.
QString translated(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Order and ids matter: index 0 is the vendor with id 1, index 1 the employee with id 7, and tests
// pick by index and then check the id. The restaurant name differs from the "Cantina" saved by
// linkWithAccounts(), so a label reading "Cantina da Maria" must have been filled from this
// answer.
const QByteArray twoAccountsAnswer = QByteArray(
    "{\"restaurant_name\":\"Cantina da Maria\",\"accounts\":[{\"type\":\"vendor\",\"id\":1,"
    "\"name\":\"Maria Souza\"},{\"type\":\"employee\",\"id\":7,\"name\":\"Joao Lima\"}]}");

}  // namespace

// The fixture pointer is filled in init() and emptied in cleanup(), once per data row. The _data
// functions run before init() and so must not touch it. Screens are locals of the test functions,
// which destroys them before cleanup() takes away the controller they refer to.
class TestSignInScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Looked up on every call because init() registers the controller anew; a kept reference would
    // not survive into the next row.
    AuthController& auth() { return Get::find<AuthController>(); }
    // Messages that are not errors get " (ok)" appended. Comparing with a bare text therefore also
    // proves that the message was shown as an error, and comparing whole lists proves that nothing
    // else was shown.
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            out.append(s.message + (s.isError ? "" : " (ok)"));
        return out;
    }
    // Call this before building the screen: the link decides which form it opens with, and the
    // accounts request is already under way when the constructor returns. The status and body are
    // parameters so that failing answers can be scripted too.
    void linkWithAccounts(int status, const QByteArray& answer) {
        auth().saveLinkedVendor(10, QStringLiteral("Cantina"));
        _wiring->backend().respond("GET", AppConstants::restaurantAccountsUri,
                                   ScriptedResponse::text(status, answer, "application/json"));
    }
    static void type(CustomTextFieldWidget* field, const QString& text) { field->setText(text); }

private Q_SLOTS:
    // Runs once, ahead of all rows and their _data functions, which already need the texts.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Runs before each row. The device id goes into the store first, then the features are
    // registered, and only then are the start objects created, since those may look up what was
    // registered.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->store().setString(AppConstants::deviceSessionUuidKey, deviceId);
        registerAuth();
        registerProfile();
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
        auto& backend = _wiring->backend();
        // Both kinds of account get an answer for the device session, so a successful sign-in can
        // run through to navigation.
        const Json created = {{"data", Json::object()}};
        backend.respond("POST", "/api/v1/vendor/device-sessions",
                        ScriptedResponse::json(201, created));
        backend.respond("POST", "/api/v1/vendor/employee/device-sessions",
                        ScriptedResponse::json(201, created));
        // Restaurant id 10 is what the owner sign-in test later expects as the linked vendor; the
        // login answer in that test does not carry it.
        backend.respond(
            "GET", signInProfilePath,
            ScriptedResponse::json(200, Json::parse("{\"id\": 1, \"f_name\": \"Maria\", "
                                                    "\"restaurants\": [{\"id\": 10, "
                                                    "\"name\": \"Cantina da Maria\"}]}")));
        backend.respond("GET", "/api/v1/vendor/my-theme-color",
                        ScriptedResponse::json(200, {{"theme_color", "#E53935"}}));
    }
    // Pending work is settled while the fixture still exists. The style sheet belongs to the
    // application, not to the fixture, so without the last line a themed row would colour the rows
    // after it.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    // Rows that break two rules at once fix the order. With both fields blank the e-mail message
    // wins, and "maria@example" with no password still reports the e-mail, so the format is
    // checked before the password is looked at. The last two rows sit just under the minimum
    // lengths: five characters for an owner, two for an employee; six and three are accepted in
    // the next test.
    void theFullFormChecksInTheOrderGiven_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no e-mail, no password") << false << "  "
                                                << "" << translated("enter_email_address");
        QTest::newRow("single-letter last label")
            << false << "maria@example.c"
            << "123456" << translated("enter_a_valid_email_address");
        QTest::newRow("no full stop in the domain")
            << false << "maria@example"
            << "" << translated("enter_a_valid_email_address");
        QTest::newRow("blank in the local part")
            << false << "ma ria@example.com"
            << "123456" << translated("enter_a_valid_email_address");
        QTest::newRow("three digit groups")
            << true << "maria@[10.0.1]"
            << "123456" << translated("enter_a_valid_email_address");
        QTest::newRow("no password") << false << "maria@example.com"
                                     << "   " << translated("enter_password");
        QTest::newRow("owner, five characters") << false << "maria@example.com"
                                                << "12345" << translated("password_should_be");
        QTest::newRow("employee, two characters") << true << "maria@example.com"
                                                  << "12" << translated("password_should_be");
    }

    void theFullFormChecksInTheOrderGiven() {
        QFETCH(bool, employee);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        SignInScreen screen(auth());
        screen.selectTab(employee);
        type(screen.emailField(), email);
        type(screen.passwordField(), password);
        screen.findChild<CustomButtonWidget*>("signInButton")->click();
        // Settling first gives a wrongly sent request time to show up before the count is compared
        // with zero.
        QVERIFY(_wiring->settle());
        // Exactly one message: the checks stop at the first that fails.
        QCOMPARE(snackbars(), QStringList{message});
        QCOMPARE(_wiring->backend().requestCount(), 0);
    }

    // These rows sit just inside the limits that the previous test crosses: six characters for an
    // owner, three for an employee, a two-letter last label and four digit groups. In the first
    // row "  123456 " has nine characters and must be sent as the six in the middle. The expected
    // fragments depend on the key order and on compact JSON without spaces.
    void theFullFormSendsTheTrimmedTexts_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("owner, six characters within blanks")
            << false << " maria@example.com  "
            << "  123456 " << QByteArray("\"email\":\"maria@example.com\",\"password\":\"123456\"");
        QTest::newRow("two-letter last label; employee, three characters")
            << true << "joao@cantina.br"
            << "123" << QByteArray("\"email\":\"joao@cantina.br\",\"password\":\"123\"");
        QTest::newRow("employee, five characters; four digit groups")
            << true << "joao@[10.0.0.1]"
            << "12345" << QByteArray("\"email\":\"joao@[10.0.0.1]\",\"password\":\"12345\"");
    }

    // Each refused answer keeps the page and its texts; only the message tells.
    void theFullFormSendsTheTrimmedTexts() {
        QFETCH(bool, employee);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QByteArray, sent);
        // The tab decides the address, so waiting for a request to this path also proves that the
        // right login was used.
        const QString path = employee ? AppConstants::employeeLoginUri : AppConstants::loginUri;
        // A refusal ends the flow after the request, which leaves the form in place to be
        // inspected.
        _wiring->backend().respond(
            "POST", path,
            ScriptedResponse::json(
                401, {{"errors",
                       Json::array({{{"code", "auth"}, {"message", "Credenciais inválidas"}}})}}));
        SignInScreen screen(auth());
        screen.selectTab(employee);
        type(screen.emailField(), email);
        type(screen.passwordField(), password);
        screen.signIn();
        QVERIFY(_wiring->backend().waitForRequestsTo(path, 1));
        QVERIFY2(_wiring->backend().requestsTo(path).first().body.contains(sent),
                 _wiring->backend().requestsTo(path).first().body.constData());
        QTRY_COMPARE(snackbars(), QStringList{"Credenciais inválidas"});
        QVERIFY(!auth().isLoading());
        // Compared with the untrimmed input: trimming applies to what is sent, not to what stands
        // in the field.
        QCOMPARE(screen.emailField()->text(), email);
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }

    // The second column is the user number expected in the store after signing in. Credentials are
    // saved beforehand in both rows, so the empty value means that an unticked box erases them.
    void anOwnerSignInReachesTheDashboard_data() {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("box left unticked forgets") << false << "";
        QTest::newRow("box ticked remembers") << true << "maria@example.com";
    }

    // With remembered credentials the form opens filled and unticked; the remembered password
    // stays hidden whatever the eye says.
    void anOwnerSignInReachesTheDashboard() {
        QFETCH(bool, tick);
        QFETCH(QString, remembered);
        // Saved before the screen is built, because the form is filled during construction.
        auth().saveUserCredentials("maria@example.com", "123456");
        _wiring->backend().respond(
            "POST", AppConstants::loginUri,
            ScriptedResponse::json(200, {{"token", "tok-dono"}, {"zone_wise_topic", "zone_1"}}));
        SignInScreen screen(auth());
        QCOMPARE(screen.emailField()->text(), QString("maria@example.com"));
        QCOMPARE(screen.passwordField()->text(), QString("123456"));
        auto* box = screen.findChild<QCheckBox*>("signInRememberMe");
        QVERIFY(!box->isChecked());
        TextInputEditor* editor = screen.passwordField()->editor();
        editor->toggleObscured();
        QVERIFY(editor->isObscured());
        if (tick) {
            box->click();
            // The controller's flag and the box are checked separately, as the click has to change
            // both.
            QVERIFY(auth().rememberMe());
            QVERIFY(box->isChecked());
        }
        screen.findChild<CustomButtonWidget*>("signInButton")->click();
        // Navigation comes only after the login answer, so it is awaited; the checks below read
        // state that has to be settled by then.
        QTRY_VERIFY(!_wiring->navigator().calls.isEmpty());
        QCOMPARE(_wiring->navigator().calls.first().method, QString("offAllNamed"));
        QCOMPARE(_wiring->navigator().calls.first().route, QString("/"));
        QCOMPARE(auth().getUserToken(), QString("tok-dono"));
        QCOMPARE(auth().getUserNumber(), remembered);
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>(10));
        QVERIFY(snackbars().isEmpty());
    }

    // The flag has three states: 1 and 0 set the registration switch in a configuration, while -1
    // leaves the configuration out altogether, which must hide the registration link just as 0
    // does. The employee row keeps the flag at 1 to show that the tab alone hides both links.
    void theLinksBelongToTheOwnerTab_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("forgot");
        QTest::addColumn<bool>("registration");
        QTest::newRow("owner, registration allowed") << false << 1 << true << true;
        QTest::newRow("owner, registration off") << false << 0 << true << false;
        QTest::newRow("owner, no configuration") << false << -1 << true << false;
        QTest::newRow("employee") << true << 1 << false << false;
    }

    void theLinksBelongToTheOwnerTab() {
        QFETCH(bool, employee);
        QFETCH(int, flag);
        QFETCH(bool, forgot);
        QFETCH(bool, registration);
        auto& splash = Get::putNew<SplashController>(nullptr);
        if (flag >= 0) {
            ConfigModel config;
            config.toggleRestaurantRegistration = flag == 1;
            splash.setConfigModel(config);
        }
        // Lets code that asks for ServerConfig receive this splash controller. It is done before
        // the screen is built, so the screen can find the configuration.
        Get::alias<ServerConfig, SplashController>();
        SignInScreen screen(auth());
        screen.selectTab(employee);
        screen.resize(900, 900);
        // The checks below use isVisible(), which is false for every child of a window that has
        // not been shown.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* forgotLink = screen.findChild<QPushButton*>("signInForgotPassword");
        auto* registrationLink = screen.findChild<QPushButton*>("signInRegistration");
        QCOMPARE(forgotLink->isVisible(), forgot);
        QCOMPARE(registrationLink->isVisible(), registration);
        if (forgot) {
            QCOMPARE(forgotLink->text(), translated("forgot_password") + "?");
            forgotLink->click();
        }
        if (registration) registrationLink->click();
        // Clicks are made only on links expected to be visible, and the whole list is compared, so
        // an extra or misplaced navigation fails too. The owner row with registration allowed
        // gives two entries, the password route first.
        QStringList routes;
        for (const auto& call : _wiring->navigator().calls)
            routes.append(call.method + " " + call.route);
        QStringList expected;
        if (forgot) expected.append("toNamed /forgot-password");
        if (registration) expected.append("toNamed /restaurant-registration");
        QCOMPARE(routes, expected);
    }

    void theLinkedFormOffersTheRestaurantsAccounts() {
        linkWithAccounts(200, twoAccountsAnswer);
        SignInScreen screen(auth());
        QVERIFY(screen.showsSimplifiedForm());
        // Holds right after construction because the answer cannot be handled until the event loop
        // runs, which the next line allows.
        QVERIFY(screen.accountsLoading());
        QTRY_VERIFY(!screen.accountsLoading());
        QCOMPARE(screen.accounts().size(), 2);
        QCOMPARE(screen.selectedAccount()->name, QString("Maria Souza"));
        QCOMPARE(screen.findChild<QLabel*>("signInRestaurantName")->text(),
                 QString("Cantina da Maria"));
        QVERIFY(screen.accountPicker());
        QCOMPARE(screen.accountPicker()->pickedIndex(), 0);
        // The first account shows as chosen; the list does not open over the password field by
        // itself, also when the screen picks an account.
        QVERIFY(screen.accountPicker()->shownEntry());
        QVERIFY(!screen.accountPicker()->isOpen());
        screen.selectAccount(1);
        QCOMPARE(screen.accountPicker()->pickedIndex(), 1);
        QVERIFY(!screen.accountPicker()->isOpen());
        screen.selectAccount(0);
        QVERIFY(!screen.accountPicker()->isOpen());
        // Asked for, it opens, and a choice in it closes it.
        screen.accountPicker()->toggleDropdown();
        QVERIFY(screen.accountPicker()->isOpen());

        // Scripted only now, as nothing before this point signs in.
        _wiring->backend().respond(
            "POST", AppConstants::loginByAccountUri,
            ScriptedResponse::json(
                401,
                {{"errors", Json::array({{{"code", "auth"}, {"message", "Senha incorreta"}}})}}));
        // Chooses through the list, unlike selectAccount() above, and the screen's own selection
        // must follow: index 1 is the account with id 7.
        screen.accountPicker()->pick(1);
        QTRY_VERIFY(!screen.accountPicker()->isOpen());
        QCOMPARE(screen.selectedAccount()->id, qint64(7));
        // Sent as "12". The full form refuses a two-character employee password on its own,
        // whereas here it reaches the backend, so this form leaves the length to the server.
        type(screen.accountPasswordField(), " 12 ");
        // Submits from the password editor; the button's click is covered by the next test.
        screen.accountPasswordField()->editor()->submit();
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::loginByAccountUri, 1));
        const QByteArray body =
            _wiring->backend().requestsTo(AppConstants::loginByAccountUri).first().body;
        QVERIFY2(body.contains("\"type\":\"employee\",\"id\":7,\"password\":\"12\""),
                 body.constData());
        QTRY_COMPARE(snackbars(), QStringList{"Senha incorreta"});
        // The screen is never shown in this test, so isVisible() would be false regardless;
        // isVisibleTo() asks whether the button would appear if the screen were shown.
        QTRY_VERIFY(
            screen.findChild<CustomButtonWidget*>("signInAccountButton")->isVisibleTo(&screen));
        // A refused account sign-in must leave no remembered user behind.
        QCOMPARE(auth().getUserNumber(), QString());
    }

    // An empty accounts list is a valid answer: the device stays linked and the form simply has
    // nothing to choose. An answer lacking the accounts key is a failure, which a later test
    // covers. The first row breaks both rules, and the account message must win.
    void theLinkedFormChecksAccountThenPassword_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QByteArray none("{\"restaurant_name\":\"\",\"accounts\":[]}");
        QTest::newRow("nothing to pick, no password") << none << ""
                                                      << "Selecione uma conta";
        QTest::newRow("nothing to pick") << none << "123456"
                                         << "Selecione uma conta";
        QTest::newRow("account, blank password")
            << twoAccountsAnswer << "  " << translated("enter_password");
    }

    void theLinkedFormChecksAccountThenPassword() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, password);
        QFETCH(QString, message);
        linkWithAccounts(200, answer);
        SignInScreen screen(auth());
        QTRY_VERIFY(!screen.accountsLoading());
        QVERIFY(screen.showsSimplifiedForm());
        type(screen.accountPasswordField(), password);
        screen.findChild<CustomButtonWidget*>("signInAccountButton")->click();
        QVERIFY(_wiring->settle());
        QCOMPARE(snackbars(), QStringList{message});
        // Counted for the login path only, because the accounts request has already been made by
        // now.
        QCOMPARE(_wiring->backend().requestCount(AppConstants::loginByAccountUri), 0);
    }

    // Credentials and link are both saved, so the full form is filled while the simplified one is
    // on display. Unlinking has to clear the accounts, the selection and the typed password, yet
    // leave the remembered e-mail and password in the full form.
    void unlinkingShowsTheFullFormAsItWas() {
        auth().saveUserCredentials("maria@example.com", "123456");
        linkWithAccounts(200, twoAccountsAnswer);
        SignInScreen screen(auth());
        QTRY_VERIFY(!screen.accountsLoading());
        type(screen.accountPasswordField(), "segredo");
        screen.findChild<QPushButton*>("signInUnlink")->click();
        QVERIFY(!screen.showsSimplifiedForm());
        QVERIFY(!auth().getLinkedVendorId());
        QVERIFY(screen.accounts().isEmpty());
        QVERIFY(!screen.selectedAccount());
        QCOMPARE(screen.accountPasswordField()->text(), QString());
        QCOMPARE(screen.emailField()->text(), QString("maria@example.com"));
        QCOMPARE(screen.passwordField()->text(), QString("123456"));
        QVERIFY(snackbars().isEmpty());
    }

    // Two ways to fail: an error status, and a success whose body has no accounts key. Both must
    // end in the same state.
    void accountsThatCannotBeLoadedUnlinkTheDevice_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("no accounts in the answer")
            << 200 << QByteArray("{\"restaurant_name\":\"X\"}");
    }

    void accountsThatCannotBeLoadedUnlinkTheDevice() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        linkWithAccounts(status, answer);
        SignInScreen screen(auth());
        // The screen starts out linked and falls back to the full form only once the answer is in,
        // so both sides of the change are checked.
        QVERIFY(screen.showsSimplifiedForm());
        QTRY_VERIFY(!screen.accountsLoading());
        QVERIFY(!screen.showsSimplifiedForm());
        QVERIFY(!auth().getLinkedVendorId());
        QCOMPARE(screen.linkedName(), QString());
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("linked");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("linked light") << false << true;
        QTest::newRow("linked dark") << true << true;
    }

    // Besides saving an image, each row checks that the form matches the saved link after loading
    // has ended.
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(bool, linked);
        // Written before the theme controller is created from this store, so that it can start
        // with the wanted brightness.
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        auto& splash = Get::putNew<SplashController>(nullptr);
        ConfigModel config;
        config.toggleRestaurantRegistration = true;
        splash.setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();
        // The link must precede the screen; without it the same code shows the full form.
        if (linked) linkWithAccounts(200, twoAccountsAnswer);
        auth().saveUserCredentials("maria@example.com", "123456");
        SignInScreen screen(auth());
        screen.resize(1000, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Waits until the accounts are in, so a linked image does not catch the loading state.
        QTRY_VERIFY(!screen.accountsLoading());
        QCOMPARE(screen.showsSimplifiedForm(), linked);
        QVERIFY(_wiring->settle());
        // The name is built from both flags, for example "sign_in_linked_dark", so the four rows
        // do not overwrite one another.
        QVERIFY(Screenshot::save(screen,
                                 QStringLiteral("sign_in_%1_%2")
                                     .arg(linked ? "linked" : "full", dark ? "dark" : "light")));
    }
};

}  // namespace SignInScreenTest

// Creates the application object that the widgets need and runs the slots. The moc include after
// it is required because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_MAIN(SignInScreenTest::TestSignInScreen)
#include "tst_sign_in_screen.moc"
