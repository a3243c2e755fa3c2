/*
 * Runs the controller's commands against a scripted backend and checks what goes out, what comes
 * back and what the user would see. Each test scripts an answer for a path, starts a command
 * through the registered controller, then reads the recorded requests, the returned result, the
 * loading flag and the fixture's snackbars and navigator. The recovery commands share data tables
 * keyed by the step, while the password change has a table of its own. A fresh fixture is built
 * before each test row and dropped after it, so recorded requests and typed codes do not carry
 * over.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_client.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/domain/repositories/forgot_password_repository_interface.h"
#include "features/forgot_password/forgot_password_registration.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace ForgotPasswordControllerTest {

namespace {

// Selects a recovery command in the data tables. pathOf and run both switch over it, so a new
// value needs a case in each of them as well as rows in the tables.
enum class Step { forgot, verify, reset };

const QString forgotPath = QStringLiteral("/api/v1/auth/vendor/forgot-password");
const QString verifyPath = QStringLiteral("/api/v1/auth/vendor/verify-token");
const QString resetPath = QStringLiteral("/api/v1/auth/vendor/reset-password");
// Kept out of pathOf because the password change is not a Step: it takes a profile and yields a
// bool, so passwordChange uses this path directly.
const QString changePath = QStringLiteral("/api/v1/vendor/update-profile");

// Gives the path that the command started by run for the same step is expected to call. There is
// no default case, and running past the switch is undefined behaviour, so every Step must return
// here.
QString pathOf(Step step) {
    switch (step) {
        case Step::forgot:
            return forgotPath;
        case Step::verify:
            return verifyPath;
        case Step::reset:
            return resetPath;
    }
    Q_UNREACHABLE();
}

// Builds the profile handed to changePassword. An absent phone stays absent, which is how the
// table reaches the "phone":null body. The email is filled in although none of the expected change
// bodies contains it, so a body that started to send it would fail the comparison.
ProfileModel owner(std::optional<QString> phone) {
    ProfileModel p;
    p.fName = QStringLiteral("Maria");
    p.lName = QStringLiteral("Souza");
    p.phone = std::move(phone);
    p.email = QStringLiteral("maria@example.com");
    return p;
}

}  // namespace
}  // namespace ForgotPasswordControllerTest

// Declared before the first data table that holds one: the type's id is fixed at its first use.
Q_DECLARE_METATYPE(ForgotPasswordControllerTest::Step)

namespace ForgotPasswordControllerTest {

// The password recovery and change against the double through the real wiring: the bodies in
// their order, what counts as success, the loading flag and the code typed on the way.
class TestForgotPasswordController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from _wiring, which owns the double. It is valid from init until cleanup.
    BackendDouble* _backend = nullptr;

    // Looks the controller up on each call instead of keeping a reference, because signIn
    // registers the feature again in the middle of a test.
    ForgotPasswordController& controller() { return Get::find<ForgotPasswordController>(); }

    // A sign-in as it leaves the store; the feature is registered again over the client that reads
    // it, as a start of the program would.
    void signIn(const QString& token) {
        _wiring->signIn(token);
        registerForgotPassword();
    }

    // Hands back the task without waiting, so the caller chooses between awaitTask for the
    // finished result and startTask to look at the state in between.
    QCoro::Task<ResponseModel> run(Step step) {
        switch (step) {
            case Step::forgot:
                return controller().forgotPassword(QStringLiteral("maria@example.com"));
            // The code is not an argument here: it comes from what updateVerificationCode stored
            // in the controller, and is an empty string when nothing was typed.
            case Step::verify:
                return controller().verifyToken(QStringLiteral("maria@example.com"));
            // The confirmation ends in a space and so differs from the password. The expected body
            // keeps that space, which shows that each value travels in its own field, untrimmed,
            // and that a mismatch does not hold the request back.
            case Step::reset:
                return controller().resetPassword(
                    QStringLiteral("1234"), QStringLiteral("maria@example.com"),
                    QStringLiteral("nova-senha"), QStringLiteral("nova-senha "));
        }
        Q_UNREACHABLE();
    }

private Q_SLOTS:
    // Qt Test calls this before every data row, not once per test function. The fixture must exist
    // and be ready before the feature is registered over it.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _backend = &_wiring->backend();
        registerForgotPassword();
        TranslationTable table;
        // The one text installed is the success message that passwordChange expects to see in a
        // snackbar.
        table[Messages::fallbackLocale().key()] = {
            {"password_updated_successfully", "Senha atualizada com sucesso"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    // Work still running is settled while the fixture is alive. The messages are installed through
    // static calls and outlive the fixture, so they are emptied by hand, and the borrowed pointer
    // is cleared before its owner goes.
    void cleanup() {
        QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    // The bodies are compared byte for byte, so the order of the keys and the absence of spaces
    // count, not just the values.
    void requests_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("forgot") << Step::forgot << QByteArray(R"({"email":"maria@example.com"})");
        // With no code typed, the field is still sent, as an empty string.
        QTest::newRow("verify, right after creation")
            << Step::verify << QByteArray(R"({"email":"maria@example.com","reset_token":""})");
        QTest::newRow("reset") << Step::reset
                               << QByteArray(R"({"_method":"put","email":"maria@example.com",)"
                                             R"("reset_token":"1234","password":"nova-senha",)"
                                             R"("confirm_password":"nova-senha "})");
    }

    void requests() {
        QFETCH(Step, step);
        QFETCH(QByteArray, body);
        // Comes before run, since it replaces the registration that init made and run looks the
        // controller up afterwards.
        signIn("tok-dono");
        _backend->respond("POST", pathOf(step), ScriptedResponse::json(200, {{"message", "ok"}}));
        QVERIFY(awaitTask(run(step)).isSuccess);
        const QList<RecordedRequest> sent = _backend->requestsTo(pathOf(step));
        // Checked before first() is called, as a failed QCOMPARE leaves the function and first()
        // needs a non-empty list.
        QCOMPARE(sent.size(), 1);
        // The verb stays POST even for the reset, whose body asks for "put" in its _method field.
        QCOMPARE(sent.first().method, QByteArray("POST"));
        QCOMPARE(sent.first().body, body);
        QCOMPARE(sent.first().header("Content-Type"),
                 QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(sent.first().header("X-localization"), QByteArray("pt-BR"));
    }

    // Builds seven rows for each of the three steps, 21 in all, because the commands are expected
    // to treat an answer alike.
    void results_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("success");
        // No value and an empty text are different expectations: a success without a message gives
        // no value, a refusal gives an empty text.
        QTest::addColumn<std::optional<QString>>("message");
        // An empty text means that no snackbar may appear.
        QTest::addColumn<QString>("snackbar");
        using Text = std::optional<QString>;
        for (Step step : {Step::forgot, Step::verify, Step::reset}) {
            const char* name = step == Step::forgot   ? "forgot"
                               : step == Step::verify ? "verify"
                                                      : "reset";
            QTest::addRow("%s, 200 with a message", name)
                << step << 200 << QByteArray(R"({"message":"Código enviado"})") << true
                << Text("Código enviado") << "";
            QTest::addRow("%s, 200 without a message", name)
                << step << 200 << QByteArray(R"({"status":"ok"})") << true << Text() << "";
            // A creation's answer is the same success as 200.
            QTest::addRow("%s, 201 with a message", name)
                << step << 201 << QByteArray(R"({"message":"Criado"})") << true << Text("Criado")
                << "";
            QTest::addRow("%s, 201 without a message", name)
                << step << 201 << QByteArray(R"({"status":"ok"})") << true << Text() << "";
            // The message of the answer still reaches the result although the command counts as
            // failed, and no snackbar is shown.
            QTest::addRow("%s, 202 is no success", name)
                << step << 202 << QByteArray(R"({"message":"Aceito"})") << false << Text("Aceito")
                << "";
            // The text of the error goes to the snackbar and not into the result, whose message is
            // present but empty.
            QTest::addRow("%s, refused", name)
                << step << 403
                << QByteArray(R"({"errors":[{"code":"reset_token","message":"Código inválido."}]})")
                << false << Text("") << "Código inválido.";
            // Without an answer, the result carries the fixed network failure text and the custom
            // snackbars stay empty.
            QTest::addRow("%s, unreachable", name)
                << step << 0 << QByteArray() << false << Text(Response::networkFailureText) << "";
        }
    }

    void results() {
        QFETCH(Step, step);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, success);
        QFETCH(std::optional<QString>, message);
        QFETCH(QString, snackbar);
        _backend->respond("POST", pathOf(step),
                          status ? ScriptedResponse::text(status, answer, "application/json")
                                 : ScriptedResponse::dropped());
        // The spy has to be connected before the command starts, or notifications sent during it
        // would be missed.
        QSignalSpy changed(&controller(), &Controller::changed);
        const ResponseModel result = awaitTask(run(step));
        QCOMPARE(result.isSuccess, success);
        QCOMPARE(result.message, message);
        QVERIFY(!controller().isLoading());
        // The flag above must be down as soon as the task ends, while the notification may need
        // another turn of the event loop, so this check waits for it.
        QTRY_VERIFY(!changed.isEmpty());
        const auto& shown = _wiring->snackbars().custom;
        // The 403 rows expect one snackbar and the others none. The size is settled first so that
        // first() below has an element to read.
        QCOMPARE(shown.size(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) QCOMPARE(shown.first().message, snackbar);
        // The recovery commands neither navigate nor show anything of their own.
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }

    void loadingWhileARequestRuns_data() {
        QTest::addColumn<Step>("step");
        QTest::newRow("forgot") << Step::forgot;
        QTest::newRow("verify") << Step::verify;
        QTest::newRow("reset") << Step::reset;
    }

    void loadingWhileARequestRuns() {
        QFETCH(Step, step);
        _backend->respond("POST", pathOf(step),
                          ScriptedResponse::json(200, {{"message", "ok"}}).held());
        // Started and not awaited: the answer is held back, so waiting for the end here would
        // never reach releaseHeld.
        auto pending = startTask(run(step));
        // Once the backend holds one request, the command is certainly in flight, and the loading
        // flag can be read without racing the answer.
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QVERIFY(!controller().isLoading());
    }

    void theTypedCodeIsSentAndANewRecoveryClearsIt() {
        QSignalSpy changed(&controller(), &Controller::changed);
        controller().updateVerificationCode("12");
        controller().updateVerificationCode("1234");
        QCOMPARE(controller().verificationCode(), QString("1234"));
        // The two updates ran with no return to the event loop between them, and a single
        // notification is expected for both.
        QTRY_COMPARE(changed.size(), 1);
        _backend->respond("POST", verifyPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        _backend->respond("POST", forgotPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        awaitTask(run(Step::verify));
        // The results of the awaited commands are not looked at in this test; what counts is the
        // code in the recorded body.
        QCOMPARE(_backend->requestsTo(verifyPath).last().json().at("reset_token"), Json("1234"));

        // A new code is asked for: the one typed for the earlier one is neither shown nor sent.
        awaitTask(run(Step::forgot));
        QCOMPARE(controller().verificationCode(), QString());
        awaitTask(run(Step::verify));
        // Two verify requests are recorded by now, the first with "1234", so last() is needed to
        // read the one sent after the new recovery.
        QCOMPARE(_backend->requestsTo(verifyPath).last().json().at("reset_token"), Json(""));
    }

    void passwordChange_data() {
        QTest::addColumn<QString>("token");  // empty: nobody's token stored
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<int>("status");
        // Drives several checks at once: the returned value, the step back in the navigator and
        // whether a snackbar is marked as an error.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("snackbars");
        using Text = std::optional<QString>;
        QTest::newRow("changed") << "tok-dono" << Text("+5511988887777") << 200 << true
                                 << QByteArray(R"({"_method":"put","f_name":"Maria","l_name":)"
                                               R"("Souza","phone":"+5511988887777","password":)"
                                               R"("nova-senha","token":"tok-dono"})")
                                 << QStringList{"Senha atualizada com sucesso"};
        // A missing phone is sent as null and a missing token as an empty string; neither key is
        // dropped from the body.
        QTest::newRow("no token stored, no phone")
            << "" << Text() << 200 << true
            << QByteArray(R"({"_method":"put","f_name":"Maria","l_name":"Souza","phone":null,)"
                          R"("password":"nova-senha","token":""})")
            << QStringList{"Senha atualizada com sucesso"};
        QTest::newRow("refused") << "tok-dono" << Text("+55") << 422 << false
                                 << QByteArray(R"({"_method":"put","f_name":"Maria","l_name":)"
                                               R"("Souza","phone":"+55","password":"nova-senha",)"
                                               R"("token":"tok-dono"})")
                                 << QStringList{"A senha é fraca."};
        QTest::newRow("201 is the same change")
            << "tok-dono" << Text("+55") << 201 << true
            << QByteArray(R"({"_method":"put","f_name":"Maria","l_name":"Souza","phone":"+55",)"
                          R"("password":"nova-senha","token":"tok-dono"})")
            << QStringList{"Senha atualizada com sucesso"};
        QTest::newRow("202 is no change")
            << "tok-dono" << Text("+55") << 202 << false
            << QByteArray(R"({"_method":"put","f_name":"Maria","l_name":"Souza","phone":"+55",)"
                          R"("password":"nova-senha","token":"tok-dono"})")
            << QStringList{};
    }

    void passwordChange() {
        QFETCH(QString, token);
        QFETCH(std::optional<QString>, phone);
        QFETCH(int, status);
        QFETCH(bool, changed);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, snackbars);
        // For an empty token, the registration made by init stays in use with nothing stored.
        if (!token.isEmpty()) signIn(token);
        _wiring->navigator().stack = {"/", "/update-profile", "/reset-password"};
        // Every status gets the same body with an error in it, so the status alone decides: 200
        // and 201 still show the success text, 422 shows the error's message, and 202 fails
        // without showing anything.
        _backend->respond(
            "POST", changePath,
            ScriptedResponse::json(
                status, {{"errors", {{{"code", "password"}, {"message", "A senha é fraca."}}}}})
                .held());
        QSignalSpy notified(&controller(), &Controller::changed);
        auto pending = startTask(controller().changePassword(owner(phone), "nova-senha"));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QCOMPARE(pending.result(), changed);
        QVERIFY(!controller().isLoading());
        // Waits for the notification, as it may arrive after the task has finished.
        QTRY_VERIFY(!notified.isEmpty());
        QCOMPARE(_backend->requestsTo(changePath).first().body, body);
        // Success leaves the screen, one step back; failure stays.
        QCOMPARE(_wiring->navigator().routesOf("back").size(), changed ? 1 : 0);
        QStringList shown;
        // Collects all the texts so that a surplus or missing snackbar fails the comparison below
        // as well as a wrong one. In the 202 row the list is empty and the loop does nothing.
        for (const auto& s : _wiring->snackbars().custom) {
            shown.append(s.message);
            QCOMPARE(s.isError, !changed);
        }
        QCOMPARE(shown, snackbars);
    }

    void theServiceAndRepositoryAreRegisteredAtOnce() {
        QVERIFY(Get::isRegistered<ForgotPasswordRepositoryInterface>());
        QVERIFY(Get::isRegistered<ForgotPasswordController>());
        // Viewed through the general repository interface, the list operation must fail loudly.
        // The exception surfaces when the task is awaited, so awaitTask belongs inside the checked
        // expression.
        RepositoryInterface& generic = Get::find<ForgotPasswordRepositoryInterface>();
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.getList()));
        QCOMPARE(controller().verificationCode(), QString());
        QVERIFY(!controller().isLoading());
    }
};

}  // namespace ForgotPasswordControllerTest

// Runs the tests under a QCoreApplication, which provides the event loop without a display. The
// moc output is included below the class because a Q_OBJECT class defined in a source file needs
// its generated code in the same translation unit.
QTEST_GUILESS_MAIN(ForgotPasswordControllerTest::TestForgotPasswordController)
#include "tst_forgot_password_controller.moc"
