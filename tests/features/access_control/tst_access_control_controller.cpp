/*
 * Checks the rules of the access control controller without any window. A scripted prompt takes
 * the dialog's place, and a scripted backend answers and records the requests. init() builds the
 * wiring anew for each case and lends the prompt to the registry, where the controller finds it;
 * cleanup() undoes this in reverse. The cases cover who may go on with an action, what is logged
 * about it, and how the account's own settings are loaded, saved and dropped at sign-out.
 */
#include <QtTest>

#include <QSignalSpy>

#include <algorithm>
#include <typeindex>

#include "api/api_checker.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/access_control_test_helpers.h"
#include "features/access_control/controllers/access_control_controller.h"
#include "features/access_control/domain/models/access_authorization_model.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/access_control/helpers/authorization_prompt.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/domain/models/permission_module.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace AccessControlControllerTest {

namespace {

const QString logPath = QStringLiteral("/api/v1/vendor/access-authorizations");
const QString settingsPath = QStringLiteral("/api/v1/vendor/access-control");

// Stands in for the authorisation dialog: answers what the case scripted and records the actions
// it was opened for.
class ScriptedPrompt final : public AuthorizationPrompt {
public:
    // Finishes without suspending, so authorize() gets its answer at once. The script is copied
    // and not used up: a second prompt in the same case would get the same answer.
    QCoro::Task<std::optional<VerifiedAccount>> promptForAuthorization(QString actionKey) override {
        asked.append(actionKey);
        std::optional<VerifiedAccount> result = answer;
        co_return result;
    }

    // Empty means that the dialog was cancelled, which is also the state a new prompt starts in.
    std::optional<VerifiedAccount> answer;
    QStringList asked;
};

// The name is filled in but does not appear in the logged bodies, which carry just the type and
// the id.
VerifiedAccount account(const QString& type, qint64 id) {
    VerifiedAccount a;
    a.type = type;
    a.id = id;
    a.name = QStringLiteral("Quem autoriza");
    return a;
}

}  // namespace

class TestAccessControlController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<ScriptedPrompt> _prompt;
    // The registry only borrows the prompt that _prompt owns. The lease must be released before
    // the prompt is destroyed, or the registry would be left pointing at a dead object.
    Get::Lease _promptLease;
    BackendDouble* _backend = nullptr;

    AccessControlController& controller() { return Get::find<AccessControlController>(); }

    // Called after init() has already built the controllers, so the stored type and modules have
    // to take effect on objects that exist. The modules are given as the text of a JSON array,
    // such as ["tables"].
    void signInAsEmployee(const QString& modulesJson) {
        _wiring->store().setString(AppConstants::userTypeKey, "vendor_employee");
        _wiring->store().setString(AppConstants::employeeModulesKey, modulesJson);
    }

private Q_SLOTS:
    // The count of unauthorised answers is static and outlives a fixture, so it is reset to keep
    // one case from affecting the next. The prompt is lent last, once the start objects exist.
    void init() {
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-ana"), QString());
        _backend = &_wiring->backend();
        registerAuth();
        registerAccessControl();
        Get::createStartObjects();
        _prompt = std::make_unique<ScriptedPrompt>();
        _promptLease = Get::lend<AuthorizationPrompt>(*_prompt);
    }

    // The lease goes first, while the prompt it refers to is still alive, and the wiring last.
    // _backend points into the wiring and is cleared before it.
    void cleanup() {
        _promptLease.release();
        _prompt.reset();
        _backend = nullptr;
        _wiring.reset();
    }

    void bothAreCreatedAtStart() {
        QVERIFY(Get::isRegistered<AccessControlRepository>());
        QVERIFY(Get::isRegistered<AccessControlController>());
        // The start made the repository and then the controller over it.
        const std::vector<std::type_index>& made = Get::creationLog();
        const auto repository =
            std::find(made.begin(), made.end(), std::type_index(typeid(AccessControlRepository)));
        const auto controllerMade =
            std::find(made.begin(), made.end(), std::type_index(typeid(AccessControlController)));
        // Both end checks are needed for the order check: a controller that was never made would
        // give end(), and every found position is smaller than that.
        QVERIFY(repository != made.end());
        QVERIFY(controllerMade != made.end());
        QVERIFY(repository < controllerMade);
        QCOMPARE(controller().mySettings(), AccessControlSettingsModel());
        QVERIFY(!controller().isSaving());
    }

    void cancelledDialogAuthorisesNothing() {
        _prompt->answer.reset();
        QVERIFY(!awaitTask(controller().authorize(AccessAction::reopenTable)));
        QCOMPARE(_prompt->asked, QStringList{"reopen_table"});
        // Without a path the count covers all requests, so a cancelled dialog must not even write
        // a log entry.
        QCOMPARE(_backend->requestCount(), 0);
    }

    void verifiedAccountIsLogged() {
        _backend->respond("POST", logPath, ScriptedResponse::json(201, Json::object()));
        _prompt->answer = account("employee", 12);
        QVERIFY(awaitTask(controller().authorize(AccessAction::transferOrder)));
        QCOMPARE(_prompt->asked, QStringList{"transfer_order"});
        const QList<RecordedRequest> sent = _backend->requestsTo(logPath);
        QCOMPARE(sent.size(), 1);
        // The raw body is compared, which fixes the order of the keys and the id as a number: 12,
        // not "12".
        QCOMPARE(QString::fromUtf8(sent.first().body),
                 QStringLiteral(R"({"action_key":"transfer_order","authorizer_type":"employee",)"
                                R"("authorizer_id":12})"));
    }

    void refusedLogStillAuthorises_data() {
        QTest::addColumn<int>("status");  // 0: the server is gone
        QTest::newRow("server error") << 500;
        QTest::newRow("refused") << 422;
        QTest::newRow("unreachable") << 0;
    }
    void refusedLogStillAuthorises() {
        QFETCH(int, status);
        // Status 0 closes the backend instead of scripting an answer. Nothing can be recorded
        // then, so the body is checked only for the rows with a real status.
        if (status)
            _backend->respond(
                "POST", logPath,
                ScriptedResponse::json(
                    status,
                    Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Erro"}}})}}));
        else
            _backend->close();
        _prompt->answer = account("vendor", 1);
        QVERIFY(awaitTask(controller().authorize(AccessAction::cancelItems)));
        if (status) {
            QCOMPARE(_backend->requestsTo(logPath).size(), 1);
            QCOMPARE(QString::fromUtf8(_backend->requestsTo(logPath).first().body),
                     QStringLiteral(R"({"action_key":"cancel_items","authorizer_type":"vendor",)"
                                    R"("authorizer_id":1})"));
        }
    }

    void withoutADialogNothingIsAuthorised() {
        // Takes the prompt away early, as when no dialog is registered. cleanup() calls release()
        // on the same lease again.
        _promptLease.release();
        QVERIFY(!Get::tryFind<AuthorizationPrompt>());
        QVERIFY(!awaitTask(controller().authorize(AccessAction::groupTables)));
        QCOMPARE(_backend->requestCount(), 0);
        // The refusal has to leave a warning that names the action. It is read as the last entry,
        // so nothing that logs may run between the call and this line.
        const LogEntry last = AppLogger::instance().memoryLogs().last();
        QCOMPARE(last.level, LogLevel::warning);
        QCOMPARE(last.detail, std::optional<QString>("group_tables"));
    }

    // The callers' order: the account's own module first, a supervisor only when it fails.
    void ownPermissionComesFirst_data() {
        QTest::addColumn<QString>("userType");  // "-" for none stored
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QStringList>("tested");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("prompted");
        // Holding one module of the list is enough. An employee with only "table_reprint" passes
        // both lists through their second entry, while "table_reprint_conferencia" does not open
        // the comanda list.
        const QStringList conferencia{"table_reprint_conferencia", legacyTableReprintModule};
        const QStringList comanda{"table_reprint_comanda", legacyTableReprintModule};
        // An owner has no modules stored and passes all the same: the account type decides before
        // the list is looked at.
        QTest::newRow("owner without a stored type")
            << "-"
            << "[]" << QStringList{"table_delete"} << "cancel_items" << false;
        QTest::newRow("owner") << "vendor"
                               << "[]" << QStringList{"table_reopen"} << "reopen_table" << false;
        QTest::newRow("employee with the module")
            << "vendor_employee"
            << R"(["tables","table_delete"])" << QStringList{"table_delete"} << "cancel_items"
            << false;
        // Modules are compared exactly, so "Table_Delete" does not stand for "table_delete" and
        // the dialog is opened.
        QTest::newRow("employee, module in another case")
            << "vendor_employee"
            << R"(["Table_Delete"])" << QStringList{"table_delete"} << "cancel_items" << true;
        QTest::newRow("employee without the module")
            << "vendor_employee"
            << R"(["tables"])" << QStringList{"order_delete"} << "cancel_items" << true;
        QTest::newRow("older reprint module, conferência")
            << "vendor_employee"
            << R"(["table_reprint"])" << conferencia << "reprint_conferencia" << false;
        QTest::newRow("older reprint module, comanda")
            << "vendor_employee"
            << R"(["table_reprint"])" << comanda << "reprint_comanda" << false;
        QTest::newRow("conferência module is no comanda module")
            << "vendor_employee"
            << R"(["table_reprint_conferencia"])" << comanda << "reprint_comanda" << true;
        QTest::newRow("grouping") << "vendor_employee"
                                  << R"(["table_transfer_group"])"
                                  << QStringList{"table_transfer_group"} << "group_tables" << false;
    }
    void ownPermissionComesFirst() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(QStringList, tested);
        QFETCH(QString, action);
        QFETCH(bool, prompted);
        // For "-" the type stays as init() left it, which has to count as an owner.
        if (userType != "-") _wiring->store().setString(AppConstants::userTypeKey, userType);
        _wiring->store().setString(AppConstants::employeeModulesKey, modules);
        // The dialog is cancelled whenever it shows: only a permission lets the action go on.
        _prompt->answer.reset();
        const bool allowed = awaitTask(controller().authorizeUnlessPermitted(tested, action));
        // With the dialog cancelled the two are opposites. "order_delete" against ["tables"]
        // prompts and ends false; "table_delete" held by the account gives true and leaves the
        // asked list empty.
        QCOMPARE(allowed, !prompted);
        QCOMPARE(_prompt->asked, prompted ? QStringList{action} : QStringList{});
        QCOMPARE(_backend->requestCount(), 0);
    }

    // The module is missing, so the prompt is used, and its account allows the action. The single
    // log request shows that this way in is recorded like a direct authorize().
    void supervisorLetsAnEmployeeGoOn() {
        signInAsEmployee(R"(["tables"])");
        _backend->respond("POST", logPath, ScriptedResponse::json(200, Json::object()));
        _prompt->answer = account("vendor", 1);
        QVERIFY(awaitTask(
            controller().authorizeUnlessPermitted({"table_reopen"}, AccessAction::reopenTable)));
        QCOMPARE(_backend->requestsTo(logPath).size(), 1);
    }

    void ownSettingsLoadKeepsWhatItHadOnFailure() {
        QSignalSpy changed(&controller(), &Controller::changed);
        _backend->respond("GET", settingsPath,
                          ScriptedResponse::json(200, Json::parse(R"({"settings":{
                              "cancel_items":true,"reprint_tickets":true}})")));
        awaitTask(controller().loadMySettings());
        // Read from the left, 1001100 has the first, fourth and fifth flags on: cancel_items,
        // reprint_conferencia and reprint_comanda. The last two both come from the single
        // "reprint_tickets".
        QCOMPARE(flagsOf(controller().mySettings()), QStringLiteral("1001100"));
        QTRY_VERIFY(!changed.isEmpty());

        // Repeats the load with a 500. The earlier values must survive, since a failed request
        // says nothing about the settings.
        _backend->respond("GET", settingsPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(controller().loadMySettings());
        QCOMPARE(flagsOf(controller().mySettings()), QStringLiteral("1001100"));

        // A 200 without settings is the empty settings.
        _backend->respond("GET", settingsPath, ScriptedResponse::json(200, Json::object()));
        awaitTask(controller().loadMySettings());
        QCOMPARE(controller().mySettings(), AccessControlSettingsModel());
    }

    void signingOutDropsOwnSettings() {
        _backend->respond("GET", settingsPath,
                          ScriptedResponse::json(200, Json::parse(R"({"settings":{
                              "cancel_items":true}})")));
        awaitTask(controller().loadMySettings());
        QVERIFY(controller().mySettings().cancelItems());
        _backend->respond("GET", settingsPath,
                          ScriptedResponse::json(200, Json::parse(R"({"settings":{
                              "reopen_table":true}})"))
                              .held());
        // Starts a second load and leaves its answer held, so that signing out happens while the
        // request is still open.
        auto pending = startTask(controller().loadMySettings());
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(awaitTask(Get::find<AuthController>().clearSharedData()));
        QCOMPARE(controller().mySettings(), AccessControlSettingsModel());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        // The late answer would turn on "reopen_table". It has to be dropped, or the settings of
        // the signed-out account would come back after they were cleared.
        QCOMPARE(controller().mySettings(), AccessControlSettingsModel());
    }

    void savingOwnSettings() {
        const auto wanted = AccessControlSettingsModel().with(AccessControlFlag::groupTables, true);
        // The held answer keeps the save running long enough to see isSaving() true. Without it
        // the flag could be set and cleared unseen.
        _backend->respond("POST", settingsPath, ScriptedResponse::json(200, Json::object()).held());
        auto saving = startTask(controller().saveMySettings(wanted));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isSaving());
        _backend->releaseHeld();
        QVERIFY(saving.wait());
        QVERIFY(saving.result());
        QVERIFY(!controller().isSaving());
        // The answer was an empty object, so the controller keeps the settings it sent and does
        // not read them from the reply.
        QCOMPARE(controller().mySettings(), wanted);

        _backend->respond("POST", settingsPath, ScriptedResponse::json(403, Json::object()));
        QVERIFY(!awaitTask(controller().saveMySettings(AccessControlSettingsModel())));
        QVERIFY(!controller().isSaving());
        // The refused save tried to store empty settings. The controller still holds the last
        // accepted ones and is no longer saving, so another try is possible.
        QCOMPARE(controller().mySettings(), wanted);
        QCOMPARE(_backend->requestsTo(settingsPath).last().json(),
                 AccessControlSettingsModel().toJson());
    }
};

}  // namespace AccessControlControllerTest

// The guiless main creates just a QCoreApplication, which is enough as the prompt is scripted. A
// case that builds a widget could not run here.
QTEST_GUILESS_MAIN(AccessControlControllerTest::TestAccessControlController)
#include "tst_access_control_controller.moc"
