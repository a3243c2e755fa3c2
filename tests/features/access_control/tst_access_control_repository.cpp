/*
 * Runs the access control repository against a scripted backend and checks both directions: the
 * path, query, header and body it sends, and what it makes of each status and answer. A test
 * scripts an answer, awaits one repository call and then inspects the recorded request. Failures
 * reach the caller as an empty optional, false or an empty list, and refusals may also leave a
 * message in the recording snackbar sink. init and cleanup rebuild the fixture around each test
 * and each data row, so scripted answers, requests and messages don't carry over.
 */
#include <QtTest>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/access_control/access_control_test_helpers.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/json.h"

namespace AccessControlRepositoryTest {

namespace {

// Expected paths are spelled out here instead of being taken from the application, so a changed
// endpoint makes these tests fail.
const QString mySettingsPath = QStringLiteral("/api/v1/vendor/access-control");
const QString verifyPath = QStringLiteral("/api/v1/vendor/access-control/verify-account");
const QString repositoryLogPath = QStringLiteral("/api/v1/vendor/access-authorizations");
const QString token = QStringLiteral("token-da-ana");

}  // namespace

class TestAccessControlRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    std::unique_ptr<AccessControlRepository> _repository;
    // Borrowed from _api and valid only while that fixture lives; cleanup clears it before the
    // fixture goes.
    BackendDouble* _backend = nullptr;

    // Dereferences the pointer that init fills, so it may be used only between init and cleanup.
    AccessControlRepository& repo() { return *_repository; }

private Q_SLOTS:
    // Order matters: the registry and the count of unauthorized answers are reset first, then the
    // fixture is built, and the token is stored before the repository gets its client.
    // settingsAnswers relies on that token appearing in the Authorization header.
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken(token);
        _backend = &_api->backend();
        _repository = std::make_unique<AccessControlRepository>(_api->restartClient());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    // Tears down in reverse dependency order: the repository, built on the fixture's client, goes
    // before the fixture, and the registry is reset last.
    void cleanup() {
        _repository.reset();
        _backend = nullptr;
        _api.reset();
        _snackbar.reset();
        Get::reset();
    }

    // The own and the employee's settings share their reading rules.
    void settingsAnswers_data() {
        // The flags column uses the seven digits of flagsOf. The word "none" stands for an empty
        // optional, which differs from "0000000", where settings were read but are all off.
        QTest::addColumn<bool>("ofEmployee");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("flags");  // "none" for no settings
        // Each case is added twice, once for the user's own settings and once for an employee's,
        // so eight cases give sixteen rows. The prefix keeps the row names unique.
        for (bool employee : {false, true}) {
            const char* who = employee ? "employee" : "own";
            QTest::addRow("%s, settings", who)
                << employee << 200
                << R"({"settings":{"cancel_items":true,"group_tables":true,"reopen_table":1}})"
                << "1000001";
            QTest::addRow("%s, older key only", who)
                << employee << 200 << R"({"settings":{"reprint_tickets":true}})"
                << "0001100";
            // An object without settings still counts as an answer and yields all flags off,
            // whereas a body that is no object, further down, yields none.
            QTest::addRow("%s, no settings", who) << employee << 200 << R"({"ok":true})"
                                                  << "0000000";
            QTest::addRow("%s, settings not an object", who)
                << employee << 200 << R"({"settings":[true]})"
                << "0000000";
            QTest::addRow("%s, body not an object", who) << employee << 200 << R"("pronto")"
                                                         << "none";
            QTest::addRow("%s, body a list", who) << employee << 200 << R"([{"settings":{}}])"
                                                  << "none";
            QTest::addRow("%s, refused", who) << employee << 500 << R"({"errors":[]})"
                                              << "none";
            // Reading accepts 200 only. A 201 with perfectly good settings is still treated as no
            // answer, unlike the updates below.
            QTest::addRow("%s, created is no read", who)
                << employee << 201 << R"({"settings":{"cancel_items":true}})"
                << "none";
        }
    }
    void settingsAnswers() {
        QFETCH(bool, ofEmployee);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, flags);
        // The 7 in the path has to match the id passed to getEmployeeSettings; a different id
        // would ask for a path that has no scripted answer.
        const QString path = ofEmployee ? QStringLiteral("/api/v1/vendor/employee/7/access-control")
                                        : mySettingsPath;
        _backend->respond("GET", path,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        const auto settings = ofEmployee ? awaitTask(repo().getEmployeeSettings(7))
                                         : awaitTask(repo().getMySettings());
        // Folding the missing optional into the text "none" lets one comparison cover both
        // outcomes and avoids dereferencing an empty optional.
        QCOMPARE(settings ? flagsOf(*settings) : QStringLiteral("none"), flags);
        const RecordedRequest request = _backend->requestsTo(path).first();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    }

    // With the backend closed, each call must end in its own empty result: no value, false or an
    // empty list. None of them may put up a snackbar, which sets a lost connection apart from a
    // refusal by the server.
    void unreachableServerGivesNone() {
        _backend->close();
        QVERIFY(!awaitTask(repo().getMySettings()));
        QVERIFY(!awaitTask(repo().getEmployeeSettings(3)));
        QVERIFY(!awaitTask(repo().updateMySettings({})));
        QVERIFY(awaitTask(repo().listAuthorizedFor("cancel_items")).isEmpty());
        QVERIFY(!awaitTask(repo().verifyAccount(1, "segredo", "vendor")));
        QVERIFY(!awaitTask(repo().logAuthorization("cancel_items", 1, "vendor")));
        QVERIFY(awaitTask(repo().listAuthorizations("2024-05-01", "2024-05-31")).isEmpty());
        QVERIFY(_snackbar->custom.isEmpty());
    }

    // Saving succeeds on exactly 200 or 201 among these rows. 202 is a success code in HTTP but
    // means the work isn't done yet, and it counts as not saved here.
    void settingsUpdates_data() {
        QTest::addColumn<bool>("ofEmployee");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        for (bool employee : {false, true}) {
            const char* who = employee ? "employee" : "own";
            QTest::addRow("%s, 200", who) << employee << 200 << true;
            QTest::addRow("%s, 201", who) << employee << 201 << true;
            QTest::addRow("%s, 202", who) << employee << 202 << false;
            QTest::addRow("%s, 403", who) << employee << 403 << false;
        }
    }
    void settingsUpdates() {
        QFETCH(bool, ofEmployee);
        QFETCH(int, status);
        QFETCH(bool, saved);
        const QString path = ofEmployee
                                 ? QStringLiteral("/api/v1/vendor/employee/12/access-control")
                                 : mySettingsPath;
        // Only the 403 row gets an error body, because the message it carries is what the snackbar
        // check at the end counts.
        _backend->respond(
            "POST", path,
            ScriptedResponse::json(status, status == 403 ? errorBody("Proibido") : Json::object()));
        // Read with the older key, so the write shows it is dropped.
        const auto settings =
            AccessControlSettingsModel::fromJson(Json::parse(R"({"reprint_tickets":true})"))
                .with(AccessControlFlag::cancelItemsUnconfirmed, true);
        const bool result = ofEmployee ? awaitTask(repo().updateEmployeeSettings(12, settings))
                                       : awaitTask(repo().updateMySettings(settings));
        QCOMPARE(result, saved);
        const RecordedRequest request = _backend->requestsTo(path).first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The body always holds the complete set of flags, not just the changed ones. The older
        // key set both reprint flags, with() added cancel_items_unconfirmed, and the remaining
        // four go out as false.
        QCOMPARE(QString::fromUtf8(request.body),
                 QStringLiteral(R"({"cancel_items":false,"cancel_items_unconfirmed":true,)"
                                R"("reopen_table":false,"reprint_conferencia":true,)"
                                R"("reprint_comanda":true,"transfer_order":false,)"
                                R"("group_tables":false})"));
        // The refused update shows one message. The 202 row fails silently, so a caller can't rely
        // on a snackbar for each false result.
        QCOMPARE(_snackbar->custom.size(), status == 403 ? 1 : 0);
    }

    // The scripted list has four elements, one of them a bare text. That one is skipped, and the
    // other three keep their order.
    void accountsForAnAction() {
        const QString path = QStringLiteral("/api/v1/vendor/access-control/authorized-for/");
        _backend->respond(
            "GET", path + "reprint_comanda",
            ScriptedResponse::json(
                200, Json::parse(R"({"accounts":[{"type":"vendor","id":1,"name":"Maria"},
                    "solto", {"id":"12","name":"João"}, {"id":"x"}]})")));
        const auto accounts = awaitTask(repo().listAuthorizedFor("reprint_comanda"));
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(accounts[0].type, QStringLiteral("vendor"));
        QCOMPARE(accounts[0].name, QStringLiteral("Maria"));
        QCOMPARE(accounts[1].type, QStringLiteral("employee"));
        QCOMPARE(accounts[1].id, qint64(12));
        // An object with an unusable id isn't dropped: it stays in the list with id 0 and an empty
        // name, so callers can meet such an account.
        QCOMPARE(accounts[2].id, qint64(0));
        QCOMPARE(accounts[2].name, QString());
        QCOMPARE(_backend->requests().last().path, path + "reprint_comanda");
    }

    // Here the whole answer is unusable, not a single element. A missing key, an object where the
    // list belongs, a bare list and a refusal all end in an empty list, which the caller can't
    // tell from "nobody is authorized".
    void accountsThatAreNoList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("accounts missing") << 200 << R"({"contas":[]})";
        QTest::newRow("accounts an object") << 200 << R"({"accounts":{"id":1}})";
        QTest::newRow("body a list") << 200 << R"([{"id":1}])";
        QTest::newRow("refused") << 403 << R"({"errors":[{"code":"x","message":"Não"}]})";
    }
    void accountsThatAreNoList() {
        QFETCH(int, status);
        QFETCH(QString, body);
        _backend->respond("GET", "/api/v1/vendor/access-control/authorized-for/group_tables",
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        QVERIFY(awaitTask(repo().listAuthorizedFor("group_tables")).isEmpty());
    }

    // The action key becomes part of the URL, so characters with a meaning there must be encoded;
    // otherwise the key could change the path or start a query.
    void anActionKeyStaysOnePathSegment() {
        // Answers whatever lies below the prefix, so the request gets a reply regardless of how
        // its last part is spelled, and the check rests on the recorded path.
        _backend->onPrefix("GET", "/api/v1/vendor/", [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json{{"accounts", Json::array()}});
        });
        awaitTask(repo().listAuthorizedFor("../x?y=1"));
        const RecordedRequest request = _backend->requests().last();
        // The slash becomes %2F, the question mark %3F and the equals sign %3D, while the dots
        // stay. With no bare question mark left, the query is empty.
        QCOMPARE(request.path,
                 QStringLiteral("/api/v1/vendor/access-control/authorized-for/..%2Fx%3Fy%3D1"));
        QVERIFY(request.query.isEmpty());
    }

    // Follows one password check from the call to the parsed account. The call takes id, password
    // and type, while the body is written as type, id and password.
    void passwordCheck() {
        _backend->respond("POST", verifyPath,
                          ScriptedResponse::json(200, Json::parse(R"({"type":"vendor","id":1,
                              "name":"Maria","restaurant_id":10,"settings":{"cancel_items":true}})")));
        const auto account = awaitTask(repo().verifyAccount(1, "segredo-da-maria", "vendor"));
        QVERIFY(account);
        QCOMPARE(account->type, QStringLiteral("vendor"));
        QCOMPARE(account->id, qint64(1));
        QCOMPARE(account->restaurantId, std::optional<qint64>(10));
        QVERIFY(account->settings.cancelItems());
        const RecordedRequest request = _backend->requestsTo(verifyPath).first();
        QCOMPARE(QString::fromUtf8(request.body),
                 QStringLiteral(R"({"type":"vendor","id":1,"password":"segredo-da-maria"})"));
        // The password travels in that body only.
        for (const LogEntry& entry : AppLogger::instance().memoryLogs()) {
            // Checks the entries the logger holds in memory, both the message and the optional
            // detail; value_or turns a missing detail into an empty string so that it can be
            // searched too.
            QVERIFY(!entry.message.contains("segredo-da-maria"));
            QVERIFY(!entry.detail.value_or(QString()).contains("segredo-da-maria"));
        }
        // Looks for the shorter "segredo" in the request target, so a cut-off password in the path
        // or query would be caught as well.
        QVERIFY(!request.target().contains("segredo"));
    }

    // The snackbars column separates the two ways to fail: a refusal with an error body shows one
    // message, while an unexpected success answer gives no account and stays quiet.
    void refusedPasswordCheck_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("snackbars");
        QTest::newRow("wrong password")
            << 403 << R"({"errors":[{"code":"p","message":"Senha"}]})" << 1;
        QTest::newRow("200 with a text") << 200 << R"("ok")" << 0;
        QTest::newRow("200 with a list") << 200 << R"([{"id":1}])" << 0;
        // The check demands 200. A 201 with a readable account is rejected, so an answer that
        // merely created something never passes as a verified password.
        QTest::newRow("201 is no check") << 201 << R"({"id":1})" << 0;
    }
    void refusedPasswordCheck() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, snackbars);
        _backend->respond("POST", verifyPath,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        QVERIFY(!awaitTask(repo().verifyAccount(4, "errada", "employee")));
        QCOMPARE(_snackbar->custom.size(), snackbars);
    }

    // Logging counts as done on 200 and 201. 204 is reported as not logged although HTTP treats it
    // as a success.
    void logEntry_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("logged");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << false;
        QTest::newRow("422") << 422 << false;
    }
    void logEntry() {
        QFETCH(int, status);
        QFETCH(bool, logged);
        _backend->respond("POST", repositoryLogPath,
                          ScriptedResponse::json(status, Json::object()));
        QCOMPARE(awaitTask(repo().logAuthorization("transfer_order", 12, "employee")), logged);
        // The body names the action and the authorizer but not the requester, so the caller passes
        // no requester to the repository.
        QCOMPARE(
            QString::fromUtf8(_backend->requestsTo(repositoryLogPath).first().body),
            QStringLiteral(
                R"({"action_key":"transfer_order","authorizer_type":"employee","authorizer_id":12})"));
    }

    // Reads a filled list, then an unusable one, then checks the encoding of the dates, all on the
    // same path.
    void logListing() {
        _backend->respond("GET", repositoryLogPath,
                          ScriptedResponse::json(200, Json::parse(R"({"authorizations":[
                {"id":1,"action_key":"cancel_items","authorizer_name":"Maria",
                 "created_at":"2024-05-10T19:42:00Z"},
                {"id":"2","action_key":"reprint_tickets"}]})")));
        const auto entries = awaitTask(repo().listAuthorizations("2024-05-01", "2024-05-31"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].authorizerName, QStringLiteral("Maria"));
        QVERIFY(entries[0].createdAt);
        // The second entry has its id as text and no time or name; it is still listed, with the id
        // read as 2.
        QCOMPARE(entries[1].id, qint64(2));
        QCOMPARE(entries[1].actionKey, QStringLiteral("reprint_tickets"));
        const RecordedRequest request = _backend->requestsTo(repositoryLogPath).first();
        QCOMPARE(request.query, QStringLiteral("date_from=2024-05-01&date_to=2024-05-31"));

        // Scripting the same path again replaces the earlier answer. A text where the list belongs
        // gives an empty result, not an error.
        _backend->respond("GET", repositoryLogPath,
                          ScriptedResponse::json(200, Json{{"authorizations", "nenhuma"}}));
        QVERIFY(awaitTask(repo().listAuthorizations("2024-05-01", "2024-05-31")).isEmpty());
        // A date the caller got wrong stays one query value.
        awaitTask(repo().listAuthorizations("2024-05-01&x=1", "2024-05-31"));
        // The stray ampersand and equals sign arrive as %26 and %3D, so x=1 can't become a
        // parameter of its own.
        QCOMPARE(_backend->requests().last().query,
                 QStringLiteral("date_from=2024-05-01%26x%3D1&date_to=2024-05-31"));
    }

    // Calls through the base interface, whose generic list and delete operations this repository
    // rejects with UnimplementedError. The zero request count shows that they are turned down
    // before anything is sent.
    void genericOperationsAreNotServed() {
        RepositoryInterface& generic = repo();
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.getList()));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.deleteItem(1)));
        QCOMPARE(_backend->requestCount(), 0);
    }
};

}  // namespace AccessControlRepositoryTest

QTEST_GUILESS_MAIN(AccessControlRepositoryTest::TestAccessControlRepository)
#include "tst_access_control_repository.moc"
