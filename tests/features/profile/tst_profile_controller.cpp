/*
 * Runs the profile controller against a scripted backend and fake device services. A typical test
 * scripts the answer for a path, runs a controller task to its end, then looks at the profile
 * held, the theme colour, the snackbars, the navigator's stack or the stored preferences. The
 * fixture is built anew by init before each test or data row and taken down by cleanup, so
 * controllers may only be looked up in between. Answers marked as held stay open until
 * releaseHeld, which lets a test look at the state while a request is under way.
 */
#include <QtTest>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "features/auth/auth_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/profile/profile_test_helpers.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace ProfileControllerTest {

namespace {

// Builds a profile body with id 1 and one restaurant, id 10. A discarded Json as themeColor leaves
// the key out altogether, while an empty string is still sent as a value.
Json profileNamed(const char* name, const Json& themeColor = "#2196F3") {
    Json p{{"id", 1}, {"f_name", name}, {"restaurants", Json::array({Json{{"id", 10}}})}};
    if (!themeColor.is_discarded()) p["theme_color"] = themeColor;
    return p;
}

}  // namespace

class TestProfileController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These pointers borrow from _wiring. They are set again in init and hold good only as long as
    // that fixture lives.
    BackendDouble* _backend = nullptr;
    RecordingSnackbarSink* _snackbar = nullptr;
    FakeNavigator* _navigator = nullptr;
    PreferencesStore* _store = nullptr;
    FakeSecretStore* _secrets = nullptr;
    FakeImagePicker* _picker = nullptr;

    // Looked up on each call, not kept in a field, since init resets the registrations before each
    // test.
    ProfileController& controller() { return Get::find<ProfileController>(); }
    ThemeController& theme() { return Get::find<ThemeController>(); }

    // Brings the controller to a known state: Maria's profile held and her colour applied. A test
    // that needs another answer afterwards scripts the same path again.
    void loadFirstProfile() {
        _backend->respond("GET", profilePath, ScriptedResponse::json(200, profileNamed("Maria")));
        awaitTask(ended(controller().getProfile()));
        QVERIFY(controller().profileModel());
        // Its notification is delivered here, not in the next check.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // The registrations and the count of unauthorized answers are reset first because they live
    // outside the fixture and would carry over from the test before. The borrowed pointers can be
    // taken only once the fixture exists, and the token is put in place before the features are
    // registered.
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(mariaToken, QString());
        _backend = &_wiring->backend();
        _store = &_wiring->store();
        _secrets = &_wiring->secrets();
        _picker = &_wiring->imagePicker();
        _snackbar = &_wiring->snackbars();
        _navigator = &_wiring->navigator();
        // One root route lies below whatever a test opens, so closing a screen has somewhere to
        // return to.
        _navigator->stack = {QStringLiteral("/")};
        registerTheme();
        registerAuth();
        registerProfile();
        // Real texts for these two keys let the tests tell a translated message from its key and
        // from the server's own wording.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"profile_updated_successfully", "Perfil atualizado com sucesso"},
            {"your_account_remove_successfully", "Sua conta foi removida com sucesso"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    // The fixture has to settle while it is still whole. The message table is emptied as well,
    // because it is installed globally and would outlast the fixture.
    void cleanup() {
        QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _navigator = nullptr;
        _snackbar = nullptr;
        _wiring.reset();
    }

    void loadedProfileIsHeldAndItsColourApplied() {
        QVERIFY(!controller().profileModel());
        QVERIFY(!controller().currentRestaurant());
        QSignalSpy changed(&controller(), &Controller::changed);
        loadFirstProfile();
        QCOMPARE(controller().profileModel()->fName, std::optional<QString>("Maria"));
        QCOMPARE(controller().currentRestaurant()->id, std::optional<qint64>(10));
        QCOMPARE(theme().accentColor(), QColor(0x21, 0x96, 0xF3));
        // The stored number is the colour with an opaque alpha byte in front: FF, then 21, 96, F3.
        // It is 4280391411, too large for a signed 32-bit integer, hence the 64-bit type.
        QCOMPARE(_store->getInt(AppConstants::themeAccentColorKey),
                 std::optional<qint64>(0xFF2196F3LL));
        QTRY_VERIFY(!changed.isEmpty());
    }

    void colourThatDoesNotConvertChangesNothing_data() {
        QTest::addColumn<QString>("color");  // "<absent>" for no key
        QTest::newRow("absent") << "<absent>";
        QTest::newRow("empty") << "";
        // This has the length of a colour, but G is not a hexadecimal digit.
        QTest::newRow("not hexadecimal") << "#GG0000";
    }
    void colourThatDoesNotConvertChangesNothing() {
        QFETCH(QString, color);
        // The marker row becomes a discarded Json, which makes profileNamed leave the key out. The
        // empty row stays a real empty string.
        const Json value =
            color == "<absent>" ? Json(Json::value_t::discarded) : Json(color.toStdString());
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, profileNamed("M", value)));
        awaitTask(ended(controller().getProfile()));
        // A colour that can't be used doesn't fail the load: the profile is held all the same.
        QVERIFY(controller().profileModel());
        QCOMPARE(theme().accentColor(), ThemeController::defaultAccentColor);
    }

    // Three ways for a reload to fail: an error status, a 200 whose balance is text where a number
    // is needed, and a 200 whose body is valid JSON but a bare string.
    void failedReloadKeepsThePreviousProfile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("server error") << 500 << R"({"errors":[{"code":"x","message":"Erro"}]})";
        QTest::newRow("unreadable") << 200 << R"({"id":2,"f_name":"Outra","balance":"10"})";
        QTest::newRow("not an object") << 200 << R"("manutenção")";
    }
    void failedReloadKeepsThePreviousProfile() {
        QFETCH(int, status);
        QFETCH(QString, body);
        loadFirstProfile();
        // This differs from Maria's #2196F3, so a failed reload that applied her colour again, or
        // went back to the default, would show.
        theme().setAccentColor(QColor(0x6D, 0x4C, 0x41));
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        // The spy starts after loadFirstProfile has delivered its own notification, so what it
        // counts belongs to the failed reload.
        QSignalSpy changed(&controller(), &Controller::changed);
        awaitTask(ended(controller().getProfile()));
        QCOMPARE(controller().profileModel()->fName, std::optional<QString>("Maria"));
        QCOMPARE(theme().accentColor(), QColor(0x6D, 0x4C, 0x41));
        // The screens are asked to rebuild all the same.
        QTRY_VERIFY(!changed.isEmpty());
    }

    void lastAnswerToArriveWins() {
        loadFirstProfile();
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, profileNamed("Nova")).held());
        // Started but not awaited, because the answer is held and the task can't end before
        // releaseHeld.
        auto pending = startTask(ended(controller().getProfile()));
        // Makes sure the request has reached the backend. Without this the next check could run
        // before the reload had begun and would prove nothing.
        QVERIFY(_backend->waitForHeld(1));
        QCOMPARE(controller().profileModel()->fName, std::optional<QString>("Maria"));
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QCOMPARE(controller().profileModel()->fName, std::optional<QString>("Nova"));
    }

    // The profile is cleared while a load is under way, and the answer "Antiga" that then arrives
    // must not bring a profile back. The load after that must be accepted, so clearing may discard
    // only what was already on its way.
    void signingOutDropsTheProfileAndLateAnswers() {
        loadFirstProfile();
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, profileNamed("Antiga")).held());
        auto pending = startTask(ended(controller().getProfile()));
        QVERIFY(_backend->waitForHeld(1));
        controller().clearProfile();
        QVERIFY(!controller().profileModel());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QVERIFY(!controller().profileModel());
        // The next account's load is held again.
        _backend->respond("GET", profilePath, ScriptedResponse::json(200, profileNamed("Nova")));
        awaitTask(ended(controller().getProfile()));
        QCOMPARE(controller().profileModel()->fName, std::optional<QString>("Nova"));
    }

    void employeeColourComesFromTheAccount_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("applied");
        QTest::newRow("colour") << R"({"theme_color":"#E53935"})" << true;
        QTest::newRow("not an object") << R"(["#E53935"])" << false;
        QTest::newRow("no colour") << R"({"color":"#E53935"})" << false;
    }
    // The account's colour has its own path and changes the theme without creating a profile. An
    // answer that is no object, or that has the colour under another key, leaves the default
    // colour and shows no message.
    void employeeColourComesFromTheAccount() {
        QFETCH(QString, body);
        QFETCH(bool, applied);
        _backend->respond("GET", myThemePath,
                          ScriptedResponse::json(200, Json::parse(body.toStdString())));
        awaitTask(ended(controller().loadMyThemeColor()));
        QCOMPARE(theme().accentColor(),
                 applied ? QColor(0xE5, 0x39, 0x35) : ThemeController::defaultAccentColor);
        QVERIFY(!controller().profileModel());
        QVERIFY(_snackbar->custom.isEmpty());
    }

    // The server answers 500, yet the model keeps the chosen #6D4C41 and no snackbar is shown. The
    // request must still have carried the colour under theme_color.
    void colourUpdateIsKeptInTheProfileEvenWhenRefused() {
        loadFirstProfile();
        _backend->respond("POST", updateThemePath, ScriptedResponse::json(500, errorBody("x")));
        awaitTask(ended(controller().updateThemeColor("#6D4C41")));
        QCOMPARE(_backend->requestsTo(updateThemePath).first().json().at("theme_color"),
                 Json("#6D4C41"));
        QCOMPARE(controller().profileModel()->themeColor, std::optional<QString>("#6D4C41"));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void profileEditSuccessClosesTheEditScreen() {
        _navigator->toNamed("/update-profile");
        const QString photo = _wiring->api().folder() + "/foto.jpg";
        {
            // A real file is needed, since its name and bytes are compared below with what was
            // uploaded. The block closes it, which flushes the bytes before the upload reads them.
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("jpeg-bytes");
        }
        _picker->nextFile = photo;
        awaitTask(ended(controller().pickImage()));
        QCOMPARE(controller().pickedFile(), std::optional<QString>(photo));
        QCOMPARE(_picker->asked, QList<ImageSource>{ImageSource::gallery});

        // Held so that isLoading can be seen as true before the answer comes and false after it.
        _backend->respond("POST", updateProfilePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}).held());
        const ProfileModel edited = editedProfile("Ana", "Lima", "+5511");
        auto result = startTask(controller().updateUserInfo(edited));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        _backend->releaseHeld();
        QVERIFY(result.wait());
        QVERIFY(result.result());
        QVERIFY(!controller().isLoading());
        const RecordedRequest sent = _backend->requestsTo(updateProfilePath).first();
        QCOMPARE(sent.formField("f_name"), QStringLiteral("Ana"));
        QCOMPARE(sent.partsNamed("image").first().fileName, QStringLiteral("foto.jpg"));
        QCOMPARE(sent.partsNamed("image").first().bytes, QByteArray("jpeg-bytes"));
        // Success closes the edit screen, so the stack goes from "/" and "/update-profile" back to
        // "/".
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/"));
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message,
                 QStringLiteral("Perfil atualizado com sucesso"));
        QVERIFY(!_snackbar->custom.first().isError);

        // Forgets the picked file, so a photo from one edit isn't carried into the next.
        controller().initData();
        QVERIFY(!controller().pickedFile());
        // A picker that returns no file must leave pickedFile empty.
        _picker->nextFile.reset();
        awaitTask(ended(controller().pickImage()));
        QVERIFY(!controller().pickedFile());
    }

    // A refusal makes the task return false, ends the loading state and leaves the edit screen
    // open.
    void profileEditFailureStaysOnTheScreen() {
        _navigator->toNamed("/update-profile");
        _backend->respond("POST", updateProfilePath,
                          ScriptedResponse::json(403, errorBody("Telefone inválido")));
        const bool ok = awaitTask(controller().updateUserInfo(editedProfile("Ana", "", "")));
        QVERIFY(!ok);
        QVERIFY(!controller().isLoading());
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/update-profile"));
        // Only the client's report of the server's message.
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QStringLiteral("Telefone inválido"));
    }

    void accountRemovalSignsOut() {
        loadFirstProfile();
        // Stored beforehand so that its removal at sign-out can be seen.
        _store->setString(AppConstants::userTypeKey, "vendor");
        _navigator->toNamed("/company-data");
        _navigator->toNamed("confirmation-dialog");
        _backend->respond("POST", removeAccountPath,
                          ScriptedResponse::json(200, Json{{"message", "Conta removida"}}));
        awaitTask(ended(controller().deleteVendor()));
        QVERIFY(!controller().isLoading());
        QCOMPARE(_snackbar->custom.size(), 1);
        // The text comes from the message table, not from the "Conta removida" in the answer.
        QCOMPARE(_snackbar->custom.first().message,
                 QStringLiteral("Sua conta foi removida com sucesso"));
        QVERIFY(!_snackbar->custom.first().isError);
        QVERIFY(!_secrets->values.contains(AppConstants::tokenKey));
        QVERIFY(!_store->contains(AppConstants::userTypeKey));
        // The whole stack is replaced: "/", "/company-data" and the dialog all give way to
        // "/sign-in", so there is no way back into the removed account.
        QCOMPARE(_navigator->stack, QStringList{"/sign-in"});
        QVERIFY(!controller().profileModel());
    }

    void refusedAccountRemovalClosesTheDialog() {
        loadFirstProfile();
        _navigator->toNamed("/company-data");
        _navigator->toNamed("confirmation-dialog");
        _backend->respond("POST", removeAccountPath,
                          ScriptedResponse::json(403, errorBody("Há pedidos em aberto")));
        awaitTask(ended(controller().deleteVendor()));
        // Only the dialog on top is closed. The token and the profile stay, since the account
        // still exists.
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/company-data"));
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QStringLiteral("Há pedidos em aberto"));
        QVERIFY(_snackbar->custom.first().isError);
        QCOMPARE(_secrets->values.value(AppConstants::tokenKey), mariaToken);
        QVERIFY(controller().profileModel());
    }

    void notificationSwitch() {
        QVERIFY(controller().isNotificationActive());
        // The setter returns the value now held, and the same value goes to the store.
        QCOMPARE(controller().setNotificationActive(false), false);
        QVERIFY(!controller().isNotificationActive());
        QCOMPARE(_store->getBool(AppConstants::notificationKey), std::optional<bool>(false));
        QCOMPARE(controller().setNotificationActive(true), true);
        QCOMPARE(_store->getBool(AppConstants::notificationKey), std::optional<bool>(true));
        // Settling comes before the count, so that a request still on its way would be seen. The
        // switch is local and sends none.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(), 0);
        QCOMPARE(controller().getUserToken(), mariaToken);
    }

    void notificationFlagIsReadWhenCreated() {
        // Stored before this test first looks up the controller, so the value has to come from the
        // store and not from a call to the setter.
        _store->setBool(AppConstants::notificationKey, false);
        QVERIFY(!controller().isNotificationActive());
    }
};

}  // namespace ProfileControllerTest

QTEST_GUILESS_MAIN(ProfileControllerTest::TestProfileController)
#include "tst_profile_controller.moc"
