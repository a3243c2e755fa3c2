/*
 * Runs ProfileRepository against a scripted backend and checks both what each call returns and
 * what it sends. init() builds a new fixture, client and token store before each test function or
 * data row, and cleanup() takes them down, so scripted answers and recorded requests stay within
 * one test. A test scripts an answer for a path, runs the coroutine to its end with awaitTask,
 * then reads the recorded request. The snackbar sink tells failures that the client reports itself
 * apart from those left to the caller.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/profile_test_helpers.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace ProfileRepositoryTest {

namespace {

const QString fcmPath = QStringLiteral("/api/v1/vendor/update-fcm-token");

// Turns the expected exception into a bool that QVERIFY can check. An exception of another type is
// not caught here and reaches whoever awaits the result.
QCoro::Task<bool> failsAsUnimplemented(QCoro::Task<Json> task) {
    try {
        co_await std::move(task);
    } catch (const UnimplementedError&) {
        co_return true;
    }
    // Reached only when the task ended without throwing, so an operation that starts to return
    // data makes its test fail.
    co_return false;
}

}  // namespace

class TestProfileRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Borrowed from the fixture, like _secrets, _backend and _client: init() sets these pointers
    // and they are good only as long as _api lives.
    PreferencesStore* _store = nullptr;
    FakeSecretStore* _secrets = nullptr;
    // Owned here but built on the raw _secrets pointer, so it has to be destroyed before the
    // fixture.
    std::unique_ptr<AuthTokenStore> _tokens;
    BackendDouble* _backend = nullptr;
    ApiClient* _client = nullptr;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // Dereferences the pointers that init() sets, so it can be called only from a running test.
    // The default push source is empty, which is the case of a platform without a push token.
    ProfileRepository repository(ProfileRepository::PushTokenSource push = {}) {
        return ProfileRepository(*_client, *_store, *_tokens, std::move(push));
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        // The counter is reached through a static call and does not belong to the fixture, so a
        // new fixture alone would not reset it.
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        // A failed QVERIFY returns from init() at once, and QtTest then skips the test function,
        // so no test runs with the pointers below unset.
        QVERIFY(_api->ready());
        // Stored before the client is restarted, so the client that the tests use starts with this
        // token in place; the Authorization check relies on it.
        _api->storeToken(mariaToken);
        _store = &_api->store();
        _secrets = &_api->secrets();
        _tokens = std::make_unique<AuthTokenStore>(_secrets);
        _backend = &_api->backend();
        // Taken from the restart itself, so the pointer refers to the client that runs from now on
        // and not to the one before it.
        _client = &_api->restartClient();
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanup() {
        // Goes first because it still points into the secrets of the fixture. The sink goes after
        // the fixture, so it is still there while the client is taken down.
        _tokens.reset();
        _client = nullptr;
        _backend = nullptr;
        _api.reset();
        _snackbar.reset();
        Get::reset();
    }

    void profileLoadsOnlyFromAReadable200() {
        auto repo = repository();
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, Json{{"id", 1}, {"f_name", "Maria"}}));
        const auto loaded = awaitTask(repo.getProfileInfo());
        QVERIFY(loaded);
        QCOMPARE(loaded->fName, std::optional<QString>("Maria"));
        QCOMPARE(_backend->requestsTo(profilePath).first().header("Authorization"),
                 QByteArray("Bearer ") + mariaToken.toUtf8());

        // A later respond() for the same path replaces the earlier script, so one repository can
        // be led through several answers in turn.
        _backend->respond("GET", profilePath, ScriptedResponse::json(500, errorBody("Falhou")));
        QVERIFY(!awaitTask(repo.getProfileInfo()));
        // The client reported the failure itself.
        QCOMPARE(_snackbar->custom.size(), 1);

        // The id is readable but the balance is text that is no number. One bad field fails the
        // whole load instead of being dropped.
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, Json{{"id", 1}, {"balance", "x"}}));
        QVERIFY(!awaitTask(repo.getProfileInfo()));
        // The same holds one level down: a tax sent as text inside a restaurant fails the whole
        // profile.
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(200, Json{{"restaurants", {{{"tax", "5"}}}}}));
        QVERIFY(!awaitTask(repo.getProfileInfo()));
    }

    // A body that is no profile object is a failed load, never a profile with every field empty.
    void aProfileAnswerOfTheWrongKindIsAFailedLoad_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("html page")
            << QByteArray("<!DOCTYPE html><html>Login</html>") << QByteArray("text/html");
        // From here on the content type is JSON, so the refusal has to come from the body and not
        // from the header.
        QTest::newRow("empty body") << QByteArray() << QByteArray("application/json");
        // The array holds a readable profile, which must not be unwrapped.
        QTest::newRow("json array")
            << QByteArray("[{\"id\":1,\"f_name\":\"Maria\"}]") << QByteArray("application/json");
        QTest::newRow("json number") << QByteArray("1") << QByteArray("application/json");
        // null is valid JSON, so a body that parses is not enough; it also has to be an object.
        QTest::newRow("json null") << QByteArray("null") << QByteArray("application/json");
    }
    void aProfileAnswerOfTheWrongKindIsAFailedLoad() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        auto repo = repository();
        _backend->respond("GET", profilePath, ScriptedResponse::text(200, body, contentType));
        QVERIFY(!awaitTask(repo.getProfileInfo()).has_value());
        // One request shows that the call did go out and that an unreadable 200 is not tried
        // again.
        QCOMPARE(_backend->requestCount(profilePath), 1);
    }

    void profileEditSendsItsFormAndPhoto() {
        auto repo = repository();
        _backend->respond("POST", updateProfilePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        const QString photo = _api->folder() + "/minha foto.png";
        // The length is 8 signature bytes plus 18 text bytes. It has to change with the literal: a
        // smaller number cuts the data and a larger one reads past its end.
        const QByteArray bytes("\x89PNG\r\n\x1a\n-fake-image-bytes-", 26);
        {
            // The inner scope closes the file, which flushes it to disk before the upload reads
            // it.
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const ProfileModel edited =
            editedProfile("Ana", "Lima", "+5511912345678", "ana@example.com");
        QVERIFY(awaitTask(repo.updateProfile(edited, photo)));

        const RecordedRequest request = _backend->requestsTo(updateProfilePath).first();
        QCOMPARE(request.method, QByteArray("POST"));
        QStringList names;
        for (const RecordedPart& part : request.parts) names.append(part.name);
        // The client writes the file parts before the text fields.
        QCOMPARE(names, QStringList({"image", "_method", "f_name", "l_name", "phone", "token"}));
        // The request travels as POST and names the intended verb in a form field;
        // accountRemoval() and themeColourUpload() check the same pattern in JSON bodies.
        QCOMPARE(request.formField("_method"), QStringLiteral("put"));
        QCOMPARE(request.formField("f_name"), QStringLiteral("Ana"));
        QCOMPARE(request.formField("l_name"), QStringLiteral("Lima"));
        QCOMPARE(request.formField("phone"), QStringLiteral("+5511912345678"));
        QCOMPARE(request.formField("token"), mariaToken);
        const RecordedPart image = request.partsNamed("image").first();
        QVERIFY(image.isFile);
        QCOMPARE(image.fileName, QStringLiteral("minha foto.png"));
        QCOMPARE(image.bytes, bytes);
        // The edited profile does carry this address. Searching the raw body shows that it is not
        // sent under another field name either.
        QVERIFY(!request.body.contains("ana@example.com"));
    }

    void profileEditWithoutPhotoAndItsResults() {
        auto repo = repository();
        const ProfileModel edited = editedProfile("Ana", "Lima", "+55119");
        // A creation answer counts as success as well.
        _backend->respond("POST", updateProfilePath, ScriptedResponse::json(201, Json::object()));
        QVERIFY(awaitTask(repo.updateProfile(edited, std::nullopt)));
        const RecordedRequest request = _backend->requestsTo(updateProfilePath).first();
        // The five are _method, f_name, l_name, phone and token. Without a photo the image part is
        // left out altogether, not sent empty.
        QCOMPARE(request.parts.size(), 5);
        for (const RecordedPart& part : request.parts) QVERIFY(!part.isFile);

        _backend->respond("POST", updateProfilePath,
                          ScriptedResponse::json(403, errorBody("Telefone inválido")));
        QVERIFY(!awaitTask(repo.updateProfile(edited, std::nullopt)));
        // The bool result carries no wording, so the text of the server has to reach the user
        // through the snackbar.
        QCOMPARE(_snackbar->custom.last().message, QStringLiteral("Telefone inválido"));
    }

    void accountRemoval() {
        auto repo = repository();
        _backend->respond("POST", removeAccountPath,
                          ScriptedResponse::json(200, Json{{"message", "Conta removida"}}));
        const ResponseModel ok = awaitTask(repo.deleteVendor());
        QVERIFY(ok.isSuccess);
        QCOMPARE(ok.message, std::optional<QString>("Conta removida"));
        // The body is compared whole: the verb is its only key, and no token is added as in the
        // profile edit.
        QCOMPARE(_backend->requestsTo(removeAccountPath).first().json(),
                 Json({{"_method", "delete"}}));

        _backend->respond("POST", removeAccountPath,
                          ScriptedResponse::json(403, errorBody("Conta com pedidos abertos")));
        const ResponseModel refused = awaitTask(repo.deleteVendor());
        QVERIFY(!refused.isSuccess);
        QCOMPARE(refused.message, std::optional<QString>("Conta com pedidos abertos"));
        // Errors are worded by the caller, not reported by the client.
        QVERIFY(_snackbar->custom.isEmpty());

        // Comes last because nothing answers from here on. A request without an answer yields the
        // fixed network text instead of a server message.
        _backend->close();
        const ResponseModel offline = awaitTask(repo.deleteVendor());
        QVERIFY(!offline.isSuccess);
        QCOMPARE(offline.message, std::optional<QString>(Response::networkFailureText));
    }

    void themeColourUpload() {
        auto repo = repository();
        _backend->respond("POST", updateThemePath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(repo.updateThemeColor("#6D4C41")));
        const Json sent = _backend->requestsTo(updateThemePath).first().json();
        // Comparing the whole text also catches an additional key, which single lookups would let
        // through.
        QCOMPARE(QString::fromStdString(sent.dump()),
                 QStringLiteral(R"({"_method":"put","theme_color":"#6D4C41","token":"%1"})")
                     .arg(mariaToken));
        _backend->respond("POST", updateThemePath, ScriptedResponse::json(500, errorBody("x")));
        QVERIFY(!awaitTask(repo.updateThemeColor("#6D4C41")));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void myThemeColour_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");  // empty: none
        QTest::newRow("object") << 200 << R"({"theme_color":"#2196F3"})"
                                << "#2196F3";
        QTest::newRow("without colour") << 200 << R"({"other":1})"
                                        << "";
        QTest::newRow("not an object") << 200 << R"(["#2196F3"])"
                                       << "";
        QTest::newRow("colour not text") << 200 << R"({"theme_color":2196})"
                                         << "";
        // The body holds a good colour, so only the status can be the reason for returning none.
        QTest::newRow("failed") << 404 << R"({"theme_color":"#2196F3"})"
                                << "";
    }
    void myThemeColour() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        auto repo = repository();
        // The body is parsed here and written out again by the backend, so each data row needs
        // valid JSON, even in the failing cases.
        _backend->respond("GET", myThemePath,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        const auto colour = awaitTask(repo.getMyThemeColor());
        QCOMPARE(colour.value_or(QString()), expected);
        // value_or() turns none into an empty text; this second check tells a missing value from
        // one that is present but empty.
        QCOMPARE(colour.has_value(), !expected.isEmpty());
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void notificationSwitchIsLocal() {
        auto repo = repository();
        // Nothing has been stored yet in this fixture, so the switch counts as on by default.
        QVERIFY(repo.isNotificationActive());
        repo.setNotificationActive(false);
        QCOMPARE(_store->getBool(AppConstants::notificationKey), std::optional<bool>(false));
        QVERIFY(!repo.isNotificationActive());
        repo.setNotificationActive(true);
        // Lets a request that the switch may have started arrive first; a count of zero read
        // earlier would prove nothing.
        QVERIFY(_api->settle());
        QCOMPARE(_store->getBool(AppConstants::notificationKey), std::optional<bool>(true));
        // There is no push token on this platform, so nothing is sent.
        QCOMPARE(_backend->requestCount(), 0);
        // Without a token the call answers 200 by itself, so a caller sees success and not an
        // error.
        const Response answer = awaitTask(repo.updatePushToken());
        QVERIFY(answer.hasStatus(200));
        QCOMPARE(_backend->requestCount(), 0);
    }

    void pushTokenIsSentWhenThereIsOne() {
        auto repo = repository([] { return QStringLiteral("push-123"); });
        _backend->respond("POST", fcmPath, ScriptedResponse::json(200, Json::object()));
        repo.setNotificationActive(true);
        // setNotificationActive() returns no task to await, so the test waits for the request to
        // arrive at the backend.
        QVERIFY(_backend->waitForRequestsTo(fcmPath, 1));
        QCOMPARE(_backend->requestsTo(fcmPath).first().json(),
                 Json({{"_method", "put"},
                       {"token", mariaToken.toStdString()},
                       {"fcm_token", "push-123"}}));
        repo.setNotificationActive(false);
        QVERIFY(_api->settle());
        // Still the one request from switching on: switching off sends nothing, even with a token
        // at hand.
        QCOMPARE(_backend->requestCount(fcmPath), 1);
    }

    void tokenComesFromTheSecretStore() {
        auto repo = repository();
        QCOMPARE(repo.getUserToken(), mariaToken);
        // Emptied after the repository was built, which shows that the token is read anew on each
        // call and not kept from the start.
        _secrets->values.clear();
        QCOMPARE(repo.getUserToken(), QString());
        // The plain settings file is never asked.
        _store->setString(AppConstants::tokenKey, "stale");
        QCOMPARE(repo.getUserToken(), QString());
    }

    void unusedGenericOperationsFail() {
        auto repo = repository();
        QVERIFY(awaitTask(failsAsUnimplemented(repo.getList())));
        QVERIFY(awaitTask(failsAsUnimplemented(repo.add(Json::object()))));
    }
};

}  // namespace ProfileRepositoryTest

// A core application without a GUI is enough here. The include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ProfileRepositoryTest::TestProfileRepository)
#include "tst_profile_repository.moc"
