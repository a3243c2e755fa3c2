/*
 * Drives the sign-in side of AuthController through the wired features against a scripted HTTP
 * backend, and checks what leaves the program and what stays in it. init() builds a new fixture
 * for each slot or data row and scripts the background answers; the slot then scripts its own
 * answer, awaits the controller's coroutine and compares recorded requests, settings, secrets, log
 * entries, snackbars and navigations. The request and the completion that follows it are tested
 * apart first, then together through the one command that joins them. The clock, the message table
 * and the log belong to the process and not to the fixture, so cleanup() puts the first two back
 * and the log checks pick their entries by a time no other slot uses.
 */
#include <QtTest>

#include <QFile>
#include <QSignalSpy>

#include "api/api_client.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/models/authorized_account_option.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace SignInFlowsTest {

namespace {

// init() puts this id in the settings, so the request bodies can be compared byte for byte. It has
// the same form that withoutAStoredDeviceIdOneIsMadeAndSent demands of a generated id.
const QString deviceId = QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");
// A device registers on this path or on the employee one below, by the kind of account. Tests add
// up the request counts of both paths, so that a registration on the wrong one is noticed too.
const QString ownerSessions = QStringLiteral("/api/v1/vendor/device-sessions");
const QString employeeSessions = QStringLiteral("/api/v1/vendor/employee/device-sessions");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");
const QString myThemePath = QStringLiteral("/api/v1/vendor/my-theme-color");
const QString pushTokenPath = QStringLiteral("/api/v1/vendor/update-fcm-token");

// The settings an employee's sign-in fills from the answer. They are checked one by one for
// absence after a sign-in whose token could not be written.
const QStringList employeeKeys{"employee_modules",    "employee_image",        "employee_role_name",
                               "employee_first_name", "employee_last_name",    "employee_email",
                               "employee_phone",      "employee_restaurant_id"};

// Joins two questions in one value: whether the account is an owner's or an employee's, and
// whether it signs in by e-mail or as an account of the linked restaurant. The two account kinds
// post to the same path and are told apart by the type in the body.
enum class Kind { owner, employee, ownerAccount, employeeAccount };

}  // namespace
}  // namespace SignInFlowsTest

// Declared before the first data table that holds one: the type's id is fixed at its first use.
Q_DECLARE_METATYPE(SignInFlowsTest::Kind)

namespace SignInFlowsTest {
namespace {

// The topic given here is expected back under zoneTopicKey. The employee's answer has no such
// field, and there an empty text is expected instead.
Json ownerAnswer(const char* token = "tok-dono") {
    return {{"token", token}, {"zone_wise_topic", "zone_1_restaurant"}};
}

// Both ids are 10, the id that the account tests link beforehand. Rows that need ids as text,
// nulls or missing fields write their own JSON in employeeAnswerIsStored_data.
Json employeeAnswer(const char* token = "tok-func") {
    Json answer = Json::parse(R"({"modules": ["order", "pos"], "image": "joao.png",
        "role": {"id": 2, "name": "Caixa"}, "f_name": "João", "l_name": "Lima",
        "email": "joao@example.com", "phone": "+5511977776666", "vendor_id": 10,
        "restaurant_id": 10})");
    answer["token"] = token;
    return answer;
}

// The restaurant id 10 is what an owner's completion takes as the new link. Tests that start from
// link 5 can therefore tell a replaced link from a kept one.
Json profileWithRestaurant() {
    return Json::parse(
        R"({"id": 1, "f_name": "Maria", "restaurants": [{"id": 10, "name": "Cantina da Maria"}]})");
}

// Two errors with different texts, so a test that expects the given message also proves that the
// first entry is taken and not the last or a joined text.
Json errorsBody(const char* message) {
    return {{"errors", Json::array({{{"code", "auth-001"}, {"message", message}},
                                    {{"code", "other"}, {"message", "segunda"}}})}};
}

// The memory log is shared by the whole process and still holds entries of earlier rows. The exact
// match on time works because a test sets the clock to its own moment before the action that logs.
QList<LogEntry> logsAt(const QDateTime& moment, LogCategory category) {
    QList<LogEntry> out;
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.time == moment && e.category == category) out.append(e);
    return out;
}

// Gives a time that no earlier call has returned. The counter is raised before use: the first call
// gives 00:01 on 1 March 2032, the second 00:02, and so on, one minute apart.
QDateTime nextMoment() {
    static qint64 n = 0;
    return QDateTime(QDate(2032, 3, 1), QTime(0, 0)).addSecs(60 * ++n);
}

// Both account kinds take the default branch. A new Kind would land there without a warning, so it
// needs its own case if it posts elsewhere.
QString pathOf(Kind kind) {
    switch (kind) {
        case Kind::owner:
            return AppConstants::loginUri;
        case Kind::employee:
            return AppConstants::employeeLoginUri;
        default:
            return AppConstants::loginByAccountUri;
    }
}

bool isEmployeeKind(Kind kind) {
    return kind == Kind::employee || kind == Kind::employeeAccount;
}

}  // namespace

// The three sign-ins against the double through the real wiring: what each sends, what each
// answer leaves in the account store, and what the completion after a success does, in order.
class TestSignInFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These three point into the current _wiring. They must be taken again whenever the fixture is
    // rebuilt, as init() and withoutTheDeviceSessionTheIdGoesEmpty do.
    BackendDouble* _backend = nullptr;
    PreferencesStore* _store = nullptr;
    FakeSecretStore* _secrets = nullptr;

    // Looked up on every call and not kept, because the controller is registered anew each time
    // the fixture is rebuilt.
    AuthController& auth() { return Get::find<AuthController>(); }

    // Sends the request and handles its answer, without the completion: no log entry, navigation
    // or signedIn signal is expected from it. The account kinds ignore the e-mail and use the
    // fixed ids 1 for the owner and 7 for the employee, which eachSignInKind_data repeats in its
    // bodies.
    QCoro::Task<ResponseModel> signIn(Kind kind,
                                      QString email = QStringLiteral("maria@example.com"),
                                      QString password = QStringLiteral("123456")) {
        // There is no default branch, so a compiler that warns about unhandled enumerators points
        // here when a Kind is added.
        switch (kind) {
            case Kind::owner:
                return auth().login(email, password);
            case Kind::employee:
                return auth().loginAsEmployee(email, password);
            case Kind::ownerAccount:
                return auth().loginByAccount(1, password, QStringLiteral("vendor"));
            case Kind::employeeAccount:
                return auth().loginByAccount(7, password, QStringLiteral("employee"));
        }
        Q_UNREACHABLE();
    }

    // The settings file as it lies on disk.
    QByteArray settingsFile() {
        // Values set just before are flushed first, since the file is read past the store. A file
        // that cannot be opened reads as empty bytes.
        _store->sync();
        QFile file(_store->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() {
        Clock::reset();
        _wiring = std::make_unique<WiringFixture>();
        // On failure this returns from init(), and Qt Test then does not run the slot, so no test
        // body works with the unset pointers below.
        QVERIFY(_wiring->ready());
        _backend = &_wiring->backend();
        _store = &_wiring->store();
        _secrets = &_wiring->secrets();
        _store->setString(AppConstants::deviceSessionUuidKey, deviceId);
        registerAuth();
        registerProfile();
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
        // Default answers for the requests that a sign-in or its completion sends by itself:
        // device registration, owner profile and theme colour. A slot adds the answer to its own
        // sign-in and may script one of these paths again, as completionOfEachKind does for the
        // profile.
        _backend->respond("POST", ownerSessions, ScriptedResponse::json(201, {{"data", {}}}));
        _backend->respond("POST", employeeSessions, ScriptedResponse::json(201, {{"data", {}}}));
        _backend->respond("GET", profilePath, ScriptedResponse::json(200, profileWithRestaurant()));
        _backend->respond("GET", myThemePath,
                          ScriptedResponse::json(200, {{"theme_color", "#E53935"}}));
        // These are the texts for a 200 answer without a usable token and for a token that could
        // not be written. Made-up wording is enough, because the tests compare with exactly what
        // is installed here.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {{"token_not_found", "Token não recebido"},
                                                   {"sign_in_not_saved", "Acesso não guardado"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The device registrations started by the sign-ins end before the client goes.
        QVERIFY(_wiring->settle());
        // The message table and the clock outlive the fixture, so both are put back by hand. The
        // borrowed pointers are cleared before the fixture they point into goes.
        Messages::install({});
        _backend = nullptr;
        _store = nullptr;
        _secrets = nullptr;
        _wiring.reset();
        Clock::reset();
    }

    // The body column is compared as raw bytes, so the order of the JSON keys counts: device_uuid
    // comes last with an e-mail and first with an account.
    void eachSignInKind_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("zoneTopic");
        QTest::addColumn<QString>("registrationPath");
        const QByteArray id = deviceId.toLatin1();
        const QByteArray withEmail =
            "{\"email\":\"maria@example.com\",\"password\":\"123456\",\"device_uuid\":\"" + id +
            "\"}";
        // The vendor id 10 is not an argument of the sign-in. It comes from the link that the test
        // saves beforehand, while the account ids 1 and 7 come from signIn().
        const QByteArray byAccount = "{\"device_uuid\":\"" + id + "\",\"vendor_id\":10,\"type\":\"";
        QTest::newRow("owner") << Kind::owner << withEmail << "tok-dono"
                               << "zone_1_restaurant" << ownerSessions;
        QTest::newRow("employee") << Kind::employee << withEmail << "tok-func"
                                  << "" << employeeSessions;
        QTest::newRow("owner's account on a linked PC")
            << Kind::ownerAccount << byAccount + "vendor\",\"id\":1,\"password\":\"123456\"}"
            << "tok-dono"
            << "zone_1_restaurant" << ownerSessions;
        QTest::newRow("employee's account on a linked PC")
            << Kind::employeeAccount << byAccount + "employee\",\"id\":7,\"password\":\"123456\"}"
            << "tok-func"
            << "" << employeeSessions;
    }

    void eachSignInKind() {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(QString, zoneTopic);
        QFETCH(QString, registrationPath);
        // The account sign-ins take their vendor_id from the link and fail without sending
        // anything when there is none.
        if (kind == Kind::ownerAccount || kind == Kind::employeeAccount)
            auth().saveLinkedVendor(10, "Cantina da Maria");
        const Json answer = isEmployeeKind(kind) ? employeeAnswer() : ownerAnswer();
        // The answer is held back so that the state between request and answer can be looked at:
        // loading is already on, but nobody counts as logged in until the answer has been handled.
        _backend->respond("POST", pathOf(kind), ScriptedResponse::json(200, answer).held());

        auto pending = startTask(signIn(kind));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(auth().isLoading());
        QVERIFY(!auth().isLoggedIn());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QVERIFY(pending.result().isSuccess);
        QCOMPARE(pending.result().message, std::optional<QString>("successful"));
        QVERIFY(!auth().isLoading());

        const QList<RecordedRequest> sent = _backend->requestsTo(pathOf(kind));
        QCOMPARE(sent.size(), 1);
        const RecordedRequest& request = sent.first();
        QCOMPARE(request.method, QByteArray("POST"));
        // A comparison of parsed JSON would miss a changed key order or a number sent as text in
        // another spelling; the raw bytes show both.
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("X-localization"), QByteArray("pt-BR"));
        // Nobody is signed in yet: no former token travels with a sign-in.
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer null"));

        // The token belongs in the secret store alone, which is why the next line makes sure that
        // the settings do not hold it as well.
        QCOMPARE(_secrets->values.value(AppConstants::tokenKey), token);
        QVERIFY(!_store->contains(AppConstants::tokenKey));
        // For an employee this asks for a stored empty text, not for a missing key: a missing key
        // would give an empty optional and fail the comparison.
        QCOMPARE(_store->getString(AppConstants::zoneTopicKey), std::optional<QString>(zoneTopic));
        QCOMPARE(auth().isEmployee(), isEmployeeKind(kind));
        // An owner is recognised by the absence of a stored user type; only an employee gets an
        // entry. Code that reads the type has to treat a missing key as an owner.
        QCOMPARE(_store->contains(AppConstants::userTypeKey), isEmployeeKind(kind));
        // The check goes by position: the authorization header has to stay the last of the
        // client's main headers. Other tests here rely on the same order.
        QCOMPARE(_wiring->client().mainHeaders().last().second, "Bearer " + token);

        // The device registration was started on the path of the account's kind, with the new
        // token.
        QVERIFY(_backend->waitForRequestsTo(registrationPath, 1));
        const RecordedRequest registration = _backend->requestsTo(registrationPath).first();
        QCOMPARE(registration.header("Authorization"), ("Bearer " + token).toUtf8());
        QCOMPARE(registration.json().at("device_uuid"), Json(deviceId.toStdString()));
        // Lets outstanding requests finish before counting, so that a late second registration, or
        // one on the other path, would still be seen.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(ownerSessions) + _backend->requestCount(employeeSessions),
                 1);
        // The push-token step has no token to send.
        QCOMPARE(_backend->requestCount(pushTokenPath), 0);
    }

    // Takes away the id that init() stored, so the sign-in has to generate one before it can build
    // its body.
    void withoutAStoredDeviceIdOneIsMadeAndSent() {
        _store->remove(AppConstants::deviceSessionUuidKey);
        _backend->respond("POST", AppConstants::loginUri,
                          ScriptedResponse::json(200, ownerAnswer()));
        QVERIFY(awaitTask(signIn(Kind::owner)).isSuccess);
        const QString sent = json::toQString(
            _backend->requestsTo(AppConstants::loginUri).first().json().at("device_uuid"));
        // Asks for a random (version 4) UUID in lower case without braces: the third group starts
        // with 4 and the fourth with 8, 9, a or b. An id written in Qt's default form, with
        // braces, would not match.
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                   "[0-9a-f]{12}$")
                    .match(sent)
                    .hasMatch());
        // The id sent must also be the one kept; otherwise the next sign-in would present the same
        // machine as another device.
        QCOMPARE(_store->getString(AppConstants::deviceSessionUuidKey),
                 std::optional<QString>(sent));
    }

    void withoutTheDeviceSessionTheIdGoesEmpty() {
        // A wiring without the device session: the sign-in neither fails nor registers.
        _wiring.reset();
        // The old fixture is destroyed before this one is built. Assigning straight over it would
        // construct the second while the first was still alive. Only the auth feature is
        // registered afterwards, and the default answers of init() are gone with the old backend.
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _backend = &_wiring->backend();
        _store = &_wiring->store();
        _secrets = &_wiring->secrets();
        registerAuth();
        _backend->respond("POST", AppConstants::employeeLoginUri,
                          ScriptedResponse::json(200, employeeAnswer()));
        QVERIFY(awaitTask(signIn(Kind::employee)).isSuccess);
        // The field is still sent, as an empty text. at() would throw if the key were left out.
        QCOMPARE(
            _backend->requestsTo(AppConstants::employeeLoginUri).first().json().at("device_uuid"),
            Json(""));
        QVERIFY(_wiring->settle());
        // Counts requests to every path: the sign-in is the single one, so no registration was
        // tried on either session path.
        QCOMPARE(_backend->requestCount(), 1);
        QVERIFY(auth().isLoggedIn());
    }

    // Each row gives an answer that must not sign anyone in, with the message the caller gets.
    // That message comes from the first error, the message field, the network failure text, the
    // message table or the HTTP reason phrase, depending on the answer.
    void refusedSignInStoresNothing_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");  // empty: the connection is dropped
        QTest::addColumn<QString>("message");
        const QByteArray twoErrors =
            QByteArray::fromStdString(json::serialize(errorsBody("Senha incorreta.")));
        // The owner's account is left out of the list; it posts to the same path as the employee's
        // account.
        for (Kind kind : {Kind::owner, Kind::employee, Kind::employeeAccount}) {
            const char* name = kind == Kind::owner      ? "owner"
                               : kind == Kind::employee ? "employee"
                                                        : "employee account";
            QTest::addRow("%s, wrong password", name)
                << kind << 401 << twoErrors << "Senha incorreta.";
            QTest::addRow("%s, 422 with errors", name)
                << kind << 422
                << QByteArray(
                       R"({"errors":[{"code":"email","message":"O campo email é obrigatório."}]})")
                << "O campo email é obrigatório.";
            QTest::addRow("%s, server message", name)
                << kind << 500 << QByteArray(R"({"message":"Erro interno"})") << "Erro interno";
            // The status 0 is never sent. The empty answer makes the test drop the connection
            // instead.
            QTest::addRow("%s, unreachable", name)
                << kind << 0 << QByteArray() << Response::networkFailureText;
            // A 200 is not enough by itself: without a token, or with a null one as in the next
            // row, the sign-in fails with the text from the message table.
            QTest::addRow("%s, 200 without a token", name)
                << kind << 200 << QByteArray(R"({"zone_wise_topic":"z","modules":["order"]})")
                << "Token não recebido";
            QTest::addRow("%s, 200 with a null token", name)
                << kind << 200 << QByteArray(R"({"token":null,"f_name":"João"})")
                << "Token não recebido";
            // The body holds a token, yet the sign-in is refused because the status is not 200.
            // With no message in the body, the reason phrase of status 201 becomes the message.
            QTest::addRow("%s, 201 is no sign-in", name)
                << kind << 201 << QByteArray(R"({"token":"tok"})") << "Created";
        }
    }

    void refusedSignInStoresNothing() {
        QFETCH(Kind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        // The account kind needs a link, or it would fail before sending its request and the
        // scripted answer would go unused.
        auth().saveLinkedVendor(10, "Cantina da Maria");
        // Gives the settings an employee value that a refused sign-in could wrongly overwrite or
        // clear.
        _store->setInt(AppConstants::employeeRestaurantIdKey, 3);
        _store->sync();
        // Taken after the set-up and compared byte for byte later, which catches a change to any
        // key, also one this test does not know. It works because init() has already stored a
        // device id; without it the sign-in would write a new one and the bytes would differ.
        const QByteArray settingsBefore = settingsFile();
        if (answer.isEmpty()) {
            _backend->respond("POST", pathOf(kind), ScriptedResponse::dropped());
        } else {
            ScriptedResponse r =
                ScriptedResponse::text(status, answer, "application/json; charset=utf-8");
            _backend->respond("POST", pathOf(kind), r);
        }
        const ResponseModel result = awaitTask(signIn(kind));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message, std::optional<QString>(message));
        QVERIFY(!auth().isLoading());
        QVERIFY(!auth().isLoggedIn());
        QVERIFY(_secrets->values.isEmpty());
        QCOMPARE(settingsFile(), settingsBefore);
        // This is how the header reads when there is no token, so the client did not take over
        // anything from the refused answer.
        QCOMPARE(_wiring->client().mainHeaders().last().second, QString("Bearer null"));
        // The sign-in words its own failure: the client showed nothing.
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(ownerSessions) + _backend->requestCount(employeeSessions),
                 0);
    }

    // Rows vary one answer against two starting states: the vendor linked before, and a restaurant
    // id of 3 already in the settings. A field that is missing, null or of the wrong type empties
    // a text setting but leaves the link and the restaurant id as they were.
    void employeeAnswerIsStored_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("linkedBefore");  // 0: none
        QTest::addColumn<QStringList>("stored");   // modules, image, role, names, email, phone
        QTest::addColumn<qint64>("linkedAfter");   // 0: none
        QTest::addColumn<QString>("linkedName");
        QTest::addColumn<qint64>("restaurantId");  // the stored one; 3 was there before
        // Ids may arrive as decimal text: "10" becomes the link 10 and "12" the restaurant id 12.
        // The linked name stays empty, as nothing was linked before and the answer carries no
        // restaurant name.
        QTest::newRow("vendor id as text, nothing linked before")
            << QByteArray(R"({"token":"t","modules":["order","pos"],"image":"joao.png",
                "role":{"name":"Caixa"},"f_name":"João","l_name":"Lima","email":"j@x.com",
                "phone":"+55119","vendor_id":"10","restaurant_id":"12"})")
            << qint64(0) << QStringList{R"(["order","pos"])",
                                        "joao.png",
                                        "Caixa",
                                        "João",
                                        "Lima",
                                        "j@x.com",
                                        "+55119"}
            << qint64(10) << "" << qint64(12);
        // The answer names vendor 10, which is already linked, so the old name is kept. The
        // missing texts are stored as empty and the empty module list as "[]".
        QTest::newRow("same vendor keeps the linked name")
            << QByteArray(R"({"token":"t","modules":[],"vendor_id":10,"restaurant_id":10})")
            << qint64(10) << QStringList{"[]", "", "", "", "", "", ""} << qint64(10)
            << "Cantina antiga" << qint64(10);
        // Vendor 11 replaces vendor 10, and the old name would belong to the wrong restaurant, so
        // it is emptied. With no restaurant_id in the answer, the stored 3 stays.
        QTest::newRow("another vendor empties the linked name")
            << QByteArray(R"({"token":"t","vendor_id":"11"})") << qint64(10)
            << QStringList{"[]", "", "", "", "", "", ""} << qint64(11) << "" << qint64(3);
        // A module field that is not a list counts as an empty list, and a role that is not an
        // object has no name to take.
        QTest::newRow("modules not a list and a role that is a text")
            << QByteArray(R"({"token":"t","modules":"order","role":"Caixa"})") << qint64(0)
            << QStringList{"[]", "", "", "", "", "", ""} << qint64(0) << "" << qint64(3);
        QTest::newRow("nulls everywhere leave the link and the restaurant id")
            << QByteArray(R"({"token":"t","modules":null,"image":null,"role":{"name":null},
                "f_name":null,"l_name":null,"email":null,"phone":null,"vendor_id":null,
                "restaurant_id":null})")
            << qint64(10) << QStringList{"[]", "", "", "", "", "", ""} << qint64(10)
            << "Cantina antiga" << qint64(3);
        // Entries of the module list that are not texts are dropped, so "order", 5 and null leave
        // just "order". Neither "dez" nor 12.5 is accepted as an id: no link is made and 3 is not
        // cut down or overwritten.
        QTest::newRow("ids that are not decimal integers")
            << QByteArray(R"({"token":"t","modules":["order",5,null],"vendor_id":"dez",
                "restaurant_id":12.5})")
            << qint64(0) << QStringList{R"(["order"])", "", "", "", "", "", ""} << qint64(0) << ""
            << qint64(3);
    }

    void employeeAnswerIsStored() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, linkedBefore);
        QFETCH(QStringList, stored);
        QFETCH(qint64, linkedAfter);
        QFETCH(QString, linkedName);
        QFETCH(qint64, restaurantId);
        // Zero stands for no link in the data columns, since a column of plain numbers has no
        // other way to say it; the check below turns it back into an empty optional.
        if (linkedBefore) auth().saveLinkedVendor(linkedBefore, "Cantina antiga");
        _store->setInt(AppConstants::employeeRestaurantIdKey, 3);
        _backend->respond("POST", AppConstants::employeeLoginUri,
                          ScriptedResponse::text(200, answer, "application/json"));
        QVERIFY(awaitTask(signIn(Kind::employee)).isSuccess);

        // Same order as the stored column, because the loop pairs the two by index. The restaurant
        // id is missing from this list as it is an integer and is checked separately.
        const QStringList keys{"employee_modules",    "employee_image",     "employee_role_name",
                               "employee_first_name", "employee_last_name", "employee_email",
                               "employee_phone"};
        // Comparing with a filled optional also demands that each key exists: an empty answer
        // field must be written as an empty text, so that it replaces the value of a former
        // employee.
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(_store->getString(keys[i]), std::optional<QString>(stored[i]));
        QCOMPARE(auth().getLinkedVendorId(),
                 linkedAfter ? std::optional<qint64>(linkedAfter) : std::nullopt);
        QCOMPARE(auth().getLinkedVendorName(), linkedName);
        QCOMPARE(auth().getEmployeeRestaurantId(), std::optional<qint64>(restaurantId));
        QVERIFY(auth().getUserType() == AccountType::employee);
        QCOMPARE(_store->getString(AppConstants::userTypeKey),
                 std::optional<QString>("vendor_employee"));
        // The expectation is read from the stored text itself: true for ["order","pos"], false for
        // "[]". No row grants "report", so that one must be refused throughout.
        QCOMPARE(auth().canAccess("order"), stored[0].contains("order"));
        QVERIFY(!auth().canAccess("report"));
    }

    // Because a missing type means an owner, a token written first would for a moment belong to an
    // apparent owner, and would stay so if the program stopped in between. The order of the two
    // writes has to be kept.
    void employeeTypeIsStoredBeforeTheToken() {
        std::optional<QString> typeAtTokenWrite;
        // Runs inside the write of the token and notes which user type the settings hold at that
        // moment. Writes of other secrets are ignored.
        _secrets->beforeWrite = [this, &typeAtTokenWrite](const QString& key) {
            if (key == AppConstants::tokenKey)
                typeAtTokenWrite = _store->getString(AppConstants::userTypeKey);
        };
        _backend->respond("POST", AppConstants::employeeLoginUri,
                          ScriptedResponse::json(200, employeeAnswer()));
        QVERIFY(awaitTask(signIn(Kind::employee)).isSuccess);
        // The hook refers to a local variable, so it is taken off once the sign-in is done.
        _secrets->beforeWrite = nullptr;
        QCOMPARE(typeAtTokenWrite, std::optional<QString>("vendor_employee"));
    }

    void aTokenThatCannotBeKeptFailsTheSignIn_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("owner") << Kind::owner;
        QTest::newRow("employee") << Kind::employee;
    }

    void aTokenThatCannotBeKeptFailsTheSignIn() {
        QFETCH(Kind, kind);
        // The server accepts the sign-in, but the secret store refuses the token. The result must
        // then be a failure with its own message, not a session that holds just until the next
        // start.
        _secrets->failWrites = true;
        _backend->respond(
            "POST", pathOf(kind),
            ScriptedResponse::json(200, isEmployeeKind(kind) ? employeeAnswer() : ownerAnswer()));
        const ResponseModel result = awaitTask(signIn(kind));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message, std::optional<QString>("Acesso não guardado"));
        QVERIFY(!auth().isLoggedIn());
        // No user type is left standing without its token.
        QVERIFY(!_store->contains(AppConstants::userTypeKey));
        // For the employee the type was already written when the token failed, so its absence
        // means that it was removed again. The other employee values must be gone as well; naming
        // the key in the failure shows which one was left.
        for (const QString& key : employeeKeys) QVERIFY2(!_store->contains(key), qPrintable(key));
        QCOMPARE(_wiring->client().mainHeaders().last().second, QString("Bearer null"));
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(ownerSessions) + _backend->requestCount(employeeSessions),
                 0);
    }

    // Without a link there is no vendor id to send, so the method returns its failure at once: no
    // request goes out, and no changed signal asks the screens to redraw.
    void accountSignInNeedsALinkedRestaurant() {
        QSignalSpy changed(&auth(), &Controller::changed);
        const ResponseModel result = awaitTask(signIn(Kind::ownerAccount));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message,
                 std::optional<QString>("Dispositivo não vinculado a nenhum restaurante."));
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(), 0);
        QCOMPARE(changed.size(), 0);
    }

    // Separates two results that are easily mixed up: an empty list, which is a valid answer, and
    // no value at all, which means the answer could not be used. The linked name follows
    // restaurant_name independently of that.
    void restaurantAccounts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QStringList>("accounts");  // "type id name"
        QTest::addColumn<QString>("linkedName");
        QTest::addColumn<QString>("snackbar");
        // Traces the fallbacks. The second entry has no type, so it counts as an employee, its id
        // "12" is read as 12 and its null name becomes empty. The third has no id and gets 0. In
        // the fourth 7.0 is not taken as an integer, so the id is 0, and the number 3 becomes the
        // name "3".
        QTest::newRow("accounts in the answer's order, name refreshed")
            << 200 << QByteArray(R"({"restaurant_name":"Cantina Nova","accounts":[
                {"type":"vendor","id":1,"name":"Maria"},{"id":"12","name":null},
                {"type":null,"name":"Sem id"},{"type":"employee","id":7.0,"name":3}]})")
            << true
            << QStringList{"vendor 1 Maria", "employee 12 ", "employee 0 Sem id", "employee 0 3"}
            << "Cantina Nova"
            << "";
        QTest::newRow("an empty list is an answer; an empty name changes nothing")
            << 200 << QByteArray(R"({"restaurant_name":"","accounts":[]})") << true << QStringList{}
            << "Cantina"
            << "";
        // The name is refreshed although the accounts are missing and the result has no value.
        QTest::newRow("no accounts") << 200 << QByteArray(R"({"restaurant_name":"Cantina Nova"})")
                                     << false << QStringList{} << "Cantina Nova"
                                     << "";
        QTest::newRow("accounts not a list")
            << 200 << QByteArray(R"({"accounts":{"id":1}})") << false << QStringList{} << "Cantina"
            << "";
        // One entry that is not an object voids the whole list; it is not skipped with the good
        // one kept.
        QTest::newRow("an entry that is not an account")
            << 200 << QByteArray(R"({"accounts":[{"id":1},"x"]})") << false << QStringList{}
            << "Cantina"
            << "";
        QTest::newRow("body not an object")
            << 200 << QByteArray(R"([{"id":1}])") << false << QStringList{} << "Cantina"
            << "";
        // The single row that expects a snackbar. Answers with status 200 that cannot be used give
        // no value and show nothing.
        QTest::newRow("refused")
            << 404
            << QByteArray(R"({"errors":[{"code":"v","message":"Restaurante não encontrado."}]})")
            << false << QStringList{} << "Cantina"
            << "Restaurante não encontrado.";
    }

    void restaurantAccounts() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, isList);
        QFETCH(QStringList, accounts);
        QFETCH(QString, linkedName);
        QFETCH(QString, snackbar);
        auth().saveLinkedVendor(10, "Cantina");
        _backend->respond("GET", AppConstants::restaurantAccountsUri,
                          ScriptedResponse::text(status, answer, "application/json"));
        const auto result = awaitTask(auth().fetchRestaurantAccounts());
        QCOMPARE(result.has_value(), isList);
        // Each account is flattened to "type id name" for one comparison, which checks the order
        // too. An empty name leaves a trailing space, as in "employee 12 ".
        if (result) {
            QStringList got;
            for (const AuthorizedAccountOption& a : *result)
                got.append(a.type + " " + QString::number(a.id) + " " + a.name);
            QCOMPARE(got, accounts);
        }
        // The answer may rename the linked restaurant but never changes which one is linked.
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>(10));
        QCOMPARE(auth().getLinkedVendorName(), linkedName);
        const RecordedRequest request =
            _backend->requestsTo(AppConstants::restaurantAccountsUri).first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.query, "device_uuid=" + deviceId + "&vendor_id=10");
        QCOMPARE(_wiring->snackbars().custom.size(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) QCOMPARE(_wiring->snackbars().custom.first().message, snackbar);
    }

    // Same rule as for the account sign-in: the query needs the vendor id of the link, so without
    // one the result is empty and nothing is sent.
    void restaurantAccountsNeedALink() {
        QVERIFY(!awaitTask(auth().fetchRestaurantAccounts()));
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(), 0);
    }

    // Records the state at two moments inside the completion and compares both as text. This
    // proves that the log entry and the remembered e-mail come before the profile request, that
    // the new link comes before signedIn, and that the navigation comes after it. It does not fix
    // the order of the first two.
    void completionRunsInTheOrderOfItsSteps() {
        auth().toggleRememberMe();
        _backend->respond("POST", AppConstants::loginUri,
                          ScriptedResponse::json(200, ownerAnswer()));
        QVERIFY(awaitTask(signIn(Kind::owner)).isSuccess);
        // Forgets the requests of the sign-in so far; the completion is what is being looked at
        // from here on.
        _backend->clearRequests();

        QStringList steps;
        const QDateTime moment = nextMoment();
        Clock::set(moment);
        // Called when the backend receives a request. For the profile it notes the e-mail
        // remembered by then and the number of log entries; "log=1" means the success was logged
        // before the profile was fetched.
        connect(_backend, &BackendDouble::requestReceived, this, [&](const RecordedRequest& r) {
            if (r.path != profilePath) return;
            steps.append(QStringLiteral("profile requested; remembered=") + auth().getUserNumber() +
                         QStringLiteral("; log=") +
                         QString::number(logsAt(moment, LogCategory::auth).size()));
        });
        QSignalSpy signedIn(&auth(), &AuthController::signedIn);
        // No vendor was linked in this test, so "linked=10" shows that the profile answer had been
        // handled when the signal came. Listeners that reload on it can count on the link of the
        // new account. "navigations=0" shows that the screen had not changed yet.
        connect(&auth(), &AuthController::signedIn, this, [&] {
            steps.append(QStringLiteral("reloads; linked=") +
                         QString::number(auth().getLinkedVendorId().value_or(0)) +
                         QStringLiteral("; navigations=") +
                         QString::number(_wiring->navigator().calls.size()));
        });
        awaitTask(auth().completeSignIn(false, "maria@example.com", "123456"));

        QCOMPARE(steps, (QStringList{"profile requested; remembered=maria@example.com; log=1",
                                     "reloads; linked=10; navigations=0"}));
        QCOMPARE(signedIn.size(), 1);
        QCOMPARE(_wiring->navigator().calls.size(), 1);
        QCOMPARE(_wiring->navigator().calls.first().method, QString("offAllNamed"));
        QCOMPARE(_wiring->navigator().calls.first().route, QString("/"));
        QCOMPARE(auth().getLinkedVendorName(), QString("Cantina da Maria"));
        // The completion waits for the profile, so the model can be read right after it without
        // settling first.
        QCOMPARE(Get::find<ProfileController>().profileModel()->fName,
                 std::optional<QString>("Maria"));
        const QList<LogEntry> logs = logsAt(moment, LogCategory::auth);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message, QString("Login bem-sucedido"));
        QCOMPARE(logs.first().detail, std::optional<QString>("maria@example.com (dono)"));
        QCOMPARE(logs.first().level, LogLevel::info);
    }

    // In linkedAfter, 5 is the link set before the completion and 10 the restaurant in the default
    // profile answer. An owner loads the profile once and an employee the theme colour once, never
    // both.
    void completionOfEachKind_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("rememberMe");
        QTest::addColumn<bool>("ownerHasRestaurant");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("rememberedNumber");
        QTest::addColumn<int>("profileLoads");
        QTest::addColumn<int>("colourLoads");
        QTest::addColumn<qint64>("linkedAfter");
        QTest::newRow("owner, remember me")
            << Kind::owner << true << true << "maria@example.com (dono)"
            << "maria@example.com" << 1 << 0 << qint64(10);
        // Completing with the option off does more than skip the saving: it also clears the e-mail
        // and password remembered from before.
        QTest::newRow("owner, remember me off forgets")
            << Kind::owner << false << true << "maria@example.com (dono)"
            << "" << 1 << 0 << qint64(10);
        // The profile is loaded but lists no restaurant, so there is nothing to link and 5 stays.
        QTest::newRow("owner without restaurants keeps the link")
            << Kind::owner << false << false << "maria@example.com (dono)"
            << "" << 1 << 0 << qint64(5);
        QTest::newRow("employee, remember me")
            << Kind::employee << true << true << "maria@example.com (funcionário)"
            << "maria@example.com" << 0 << 1 << qint64(5);
        QTest::newRow("employee, remember me off")
            << Kind::employee << false << true << "maria@example.com (funcionário)"
            << "" << 0 << 1 << qint64(5);
        // The profile answer names restaurant 10 here as well, but a sign-in by account leaves the
        // link at 5. It also keeps the older remembered e-mail, although the option is on.
        QTest::newRow("owner's account neither remembers nor links")
            << Kind::ownerAccount << true << true << "Maria Souza (por dispositivo)"
            << "antigo@example.com" << 1 << 0 << qint64(5);
        QTest::newRow("employee's account")
            << Kind::employeeAccount << false << true << "João Lima (por dispositivo)"
            << "antigo@example.com" << 0 << 1 << qint64(5);
    }

    void completionOfEachKind() {
        QFETCH(Kind, kind);
        QFETCH(bool, rememberMe);
        QFETCH(bool, ownerHasRestaurant);
        QFETCH(QString, detail);
        QFETCH(QString, rememberedNumber);
        QFETCH(int, profileLoads);
        QFETCH(int, colourLoads);
        QFETCH(qint64, linkedAfter);
        // Starts from another link and from older credentials, so that each outcome can be told
        // apart: kept, replaced or cleared.
        auth().saveLinkedVendor(5, "Outra");
        auth().saveUserCredentials("antigo@example.com", "velha");
        // The option starts switched off, so one toggle switches it on.
        if (rememberMe) auth().toggleRememberMe();
        if (!ownerHasRestaurant)
            _backend->respond(
                "GET", profilePath,
                ScriptedResponse::json(200, {{"id", 1}, {"restaurants", Json::array()}}));
        QSignalSpy signedIn(&auth(), &AuthController::signedIn);
        const QDateTime moment = nextMoment();
        Clock::set(moment);

        // The completion is called without a sign-in before it; what it does here depends on its
        // arguments and the stored state alone.
        if (kind == Kind::owner || kind == Kind::employee) {
            awaitTask(auth().completeSignIn(kind == Kind::employee, "maria@example.com", "123456"));
        } else {
            AuthorizedAccountOption account;
            account.type = kind == Kind::employeeAccount ? "employee" : "vendor";
            account.id = kind == Kind::employeeAccount ? 7 : 1;
            account.name = kind == Kind::employeeAccount ? "João Lima" : "Maria Souza";
            awaitTask(auth().completeAccountSignIn(account));
        }
        // The colour is waited for separately, because the completion may return before that
        // request has reached the backend. Settling afterwards lets surplus requests show up in
        // the counts below.
        if (colourLoads) QVERIFY(_backend->waitForRequestsTo(myThemePath, colourLoads));
        QVERIFY(_wiring->settle());

        const QList<LogEntry> logs = logsAt(moment, LogCategory::auth);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message, QString("Login bem-sucedido"));
        QCOMPARE(logs.first().detail, std::optional<QString>(detail));
        QCOMPARE(auth().getUserNumber(), rememberedNumber);
        // The password has to match the remembered e-mail: none when that is empty, the old one
        // when the old e-mail was kept, and the new one otherwise. An e-mail with the password of
        // another account would fail here.
        QCOMPARE(auth().getUserPassword(), rememberedNumber.isEmpty()                 ? QString()
                                           : rememberedNumber == "antigo@example.com" ? "velha"
                                                                                      : "123456");
        QCOMPARE(_backend->requestCount(profilePath), profileLoads);
        QCOMPARE(_backend->requestCount(myThemePath), colourLoads);
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>(linkedAfter));
        QCOMPARE(signedIn.size(), 1);
        QCOMPARE(_wiring->navigator().routesOf("offAllNamed"), QStringList{"/"});
        QCOMPARE(_wiring->navigator().calls.size(), 1);
    }

    // The command the screens call runs the request and then the completion or the report, as
    // the steps above do one by one.
    void theSignInCommandRunsTheWholeSignIn_data() {
        // The logged column shows whom the log names: the e-mail for a sign-in by e-mail, the
        // account's name for one by account. A success adds the kind of access in brackets, a
        // refusal adds the server's message after a dash.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("logged");
        QTest::newRow("owner") << Kind::owner << true << "maria@example.com (dono)";
        QTest::newRow("employee") << Kind::employee << true << "maria@example.com (funcionário)";
        QTest::newRow("employee's account")
            << Kind::employeeAccount << true << "João Lima (por dispositivo)";
        QTest::newRow("owner refused") << Kind::owner << false << "maria@example.com — Recusado.";
        QTest::newRow("account refused") << Kind::ownerAccount << false << "João Lima — Recusado.";
    }
    void theSignInCommandRunsTheWholeSignIn() {
        QFETCH(Kind, kind);
        QFETCH(bool, accepted);
        QFETCH(QString, logged);
        // Needed by the two account kinds, which would otherwise fail before reaching the backend.
        auth().saveLinkedVendor(10, "Cantina da Maria");
        const Json answer = isEmployeeKind(kind) ? employeeAnswer() : ownerAnswer();
        _backend->respond("POST", pathOf(kind),
                          accepted ? ScriptedResponse::json(200, answer)
                                   : ScriptedResponse::json(401, errorsBody("Recusado.")));
        QSignalSpy signedIn(&auth(), &AuthController::signedIn);
        const QDateTime moment = nextMoment();
        Clock::set(moment);
        if (kind == Kind::owner || kind == Kind::employee) {
            awaitTask(
                auth().signIn(kind == Kind::employee ? AccountType::employee : AccountType::owner,
                              "maria@example.com", "123456"));
        } else {
            AuthorizedAccountOption account;
            account.type = kind == Kind::employeeAccount ? "employee" : "vendor";
            account.id = kind == Kind::employeeAccount ? 7 : 1;
            // One name serves both account kinds, which is why the refused owner's account is
            // expected in the log under the same name as the employee's.
            account.name = "João Lima";
            awaitTask(auth().signInWithAccount(account, "123456"));
        }
        // One request even when refused: the command does not try again.
        QCOMPARE(_backend->requestCount(pathOf(kind)), 1);
        const QList<LogEntry> logs = logsAt(moment, LogCategory::auth);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message,
                 accepted ? QString("Login bem-sucedido") : QString("Login falhou"));
        QCOMPARE(logs.first().detail, std::optional<QString>(logged));
        QCOMPARE(signedIn.size(), accepted ? 1 : 0);
        QCOMPARE(_wiring->navigator().routesOf("offAllNamed"),
                 accepted ? QStringList{"/"} : QStringList{});
        // The client itself shows nothing for a refused sign-in, so the one snackbar comes from
        // the report. Two would mean that both had shown the failure.
        QCOMPARE(_wiring->snackbars().custom.size(), accepted ? 0 : 1);
        if (!accepted) QCOMPARE(_wiring->snackbars().custom.first().message, QString("Recusado."));
    }

    void aFailedSignInIsLoggedAndShown_data() {
        QTest::addColumn<QString>("who");
        // Optional, because a failed answer need not carry a text. The last row passes none: the
        // log entry is still written, ending after the dash, but no empty snackbar appears.
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("shown");
        QTest::newRow("e-mail") << "maria@example.com" << std::optional<QString>("Senha incorreta.")
                                << "maria@example.com — Senha incorreta." << true;
        QTest::newRow("account name, unreachable")
            << "João Lima" << std::optional<QString>(Response::networkFailureText)
            << "João Lima — " + Response::networkFailureText << true;
        QTest::newRow("no message")
            << "maria@example.com" << std::optional<QString>() << "maria@example.com — " << false;
    }

    void aFailedSignInIsLoggedAndShown() {
        QFETCH(QString, who);
        QFETCH(std::optional<QString>, message);
        QFETCH(QString, detail);
        QFETCH(bool, shown);
        const QDateTime moment = nextMoment();
        Clock::set(moment);
        // A plain call with nothing to await, so the log and the snackbar can be checked directly
        // afterwards.
        auth().reportSignInFailure(who, message);
        const QList<LogEntry> logs = logsAt(moment, LogCategory::auth);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message, QString("Login falhou"));
        QCOMPARE(logs.first().detail, std::optional<QString>(detail));
        QCOMPARE(logs.first().level, LogLevel::warning);
        const auto& shownSnackbars = _wiring->snackbars().custom;
        QCOMPARE(shownSnackbars.size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(shownSnackbars.first().message, *message);
            QVERIFY(shownSnackbars.first().isError);
        }
        // After a failure the user stays on the sign-in screen.
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }

    void theTokenAndPasswordStayOutOfTheLogTheSettingsAndOtherRequests() {
        // This token and the password below are unusual enough not to turn up by chance, since the
        // checks search whole log lines, files and requests for them.
        const QString token = QStringLiteral("tok-segredo-9f8e7d");
        const QString password = QStringLiteral("senha-secreta-42");
        const QDateTime moment = nextMoment();
        Clock::set(moment);
        // With the option on the completion has to store the password, so the test also covers
        // where it is put.
        auth().toggleRememberMe();
        _backend->respond("POST", AppConstants::loginUri,
                          ScriptedResponse::json(200, ownerAnswer(token.toUtf8().constData())));
        QVERIFY(awaitTask(auth().login("maria@example.com", password)).isSuccess);
        awaitTask(auth().completeSignIn(false, "maria@example.com", password));
        // The registration is one of the requests that carry the new token, so it has to have
        // arrived before the recorded requests are searched.
        QVERIFY(_backend->waitForRequestsTo(ownerSessions, 1));

        for (const LogEntry& e : AppLogger::instance().memoryLogs()) {
            QVERIFY2(!e.formatted().contains(token), qPrintable(e.formatted()));
            QVERIFY2(!e.formatted().contains(password), qPrintable(e.formatted()));
        }
        // Read from disk and not through the store, so that a value under an unexpected key would
        // be found too.
        const QByteArray settings = settingsFile();
        QVERIFY(!settings.contains(token.toUtf8()));
        QVERIFY(!settings.contains(password.toUtf8()));
        // Both values must still be kept somewhere; without these two lines the searches above
        // would also pass if nothing had been stored.
        QCOMPARE(_secrets->values.value(AppConstants::tokenKey), token);
        QCOMPARE(_secrets->values.value(AppConstants::userPasswordKey), password);
        for (const RecordedRequest& r : _backend->requests()) {
            QVERIFY2(!r.body.contains(token.toUtf8()), qPrintable(r.path));
            QVERIFY2(!r.query.contains(token), qPrintable(r.path));
            // Authorization is the one header where the token belongs. Its name is compared
            // without regard to case, as HTTP header names are.
            for (const auto& [name, value] : r.headers) {
                if (name.compare("Authorization", Qt::CaseInsensitive) == 0) continue;
                QVERIFY2(!value.contains(token.toUtf8()), name.constData());
            }
            // Only the sign-in itself carries the password.
            if (r.path != AppConstants::loginUri)
                QVERIFY2(!r.body.contains(password.toUtf8()), qPrintable(r.path));
        }

        // Signing out leaves the token nowhere.
        QVERIFY(awaitTask(auth().clearSharedData()));
        // Signing out has to clear three places: the secret store, the settings file and the
        // headers the client keeps in memory. A header left over would go on signing requests with
        // the old token.
        QVERIFY(!_secrets->values.contains(AppConstants::tokenKey));
        QVERIFY(!settingsFile().contains(token.toUtf8()));
        QCOMPARE(_wiring->client().mainHeaders().last().second, QString("Bearer null"));
        // Empties the record so that first() below is the request made after signing out and not
        // the profile load of the completion.
        _backend->clearRequests();
        awaitTask(Get::find<ProfileController>().getProfile());
        QCOMPARE(_backend->requestsTo(profilePath).first().header("Authorization"),
                 QByteArray("Bearer null"));
    }
};

}  // namespace SignInFlowsTest

// Provides a QCoreApplication, whose event loop the awaited requests need, without asking for a
// display. The moc output is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(SignInFlowsTest::TestSignInFlows)
#include "tst_sign_in_flows.moc"
