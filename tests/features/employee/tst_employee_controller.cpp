#include <QtTest>

#include <QFile>
#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/repositories/employee_repository_interface.h"
#include "features/employee/domain/services/employee_service_interface.h"
#include "features/employee/employee_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace EmployeeControllerTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/employee/list");
const QString rolesPath = QStringLiteral("/api/v1/vendor/employee/role/list");
const QString storePath = QStringLiteral("/api/v1/vendor/employee/store");
const QString deletePath = QStringLiteral("/api/v1/vendor/employee/delete");

// The staff and roles the back end answers in most cases.
Json staffList() {
    // Roles 1 and 2 are spread so that filtering by role 1 gives João and Bia. Caio has no role
    // and therefore shows up only when no filter is set.
    return Json::array({Json{{"id", 1}, {"f_name", "João"}, {"employee_role_id", 1}},
                        Json{{"id", 2}, {"f_name", "Ana"}, {"employee_role_id", 2}},
                        Json{{"id", 3}, {"f_name", "Bia"}, {"employee_role_id", 1}},
                        Json{{"id", 4}, {"f_name", "Caio"}}});
}

Json roleList() {
    // The modules are JSON text inside a string, as the back end sends them, and not a nested
    // array.
    return Json::array({Json{{"id", 1}, {"name", "Gerente"}, {"modules", "[]"}},
                        Json{{"id", 2}, {"name", "Garçom"}, {"modules", "[\"tables\"]"}}});
}

// An absent list and an empty one both give an empty result, so tests that care about the
// difference check the optional itself. A missing first name becomes "?".
QStringList namesOf(const std::optional<QList<EmployeeModel>>& list) {
    QStringList out;
    if (list)
        for (const EmployeeModel& e : *list) out.append(e.fName.value_or("?"));
    return out;
}

}  // namespace

class TestEmployeeController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from _wiring: set in init() and cleared before the fixture goes.
    BackendDouble* _backend = nullptr;

    EmployeeController& controller() { return Get::find<EmployeeController>(); }

    // Scripts the usual answers. Responding again on the same path replaces the earlier answer,
    // which is how tests switch to a failure or a held reply later on.
    void answerLists() {
        _backend->respond("GET", listPath, ScriptedResponse::json(200, staffList()));
        _backend->respond("GET", rolesPath, ScriptedResponse::json(200, roleList()));
    }

private Q_SLOTS:
    // Runs before each test. The count of unauthorized answers and the installed messages are
    // shared by the whole process, so both are set to a known state here.
    void init() {
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"), QString());
        // The commands are normally started from a form on top of the staff list, so the recorded
        // stack begins with these two routes.
        _wiring->navigator().stack = {"/employee", "/add-employee?data=null"};
        _backend = &_wiring->backend();
        registerAuth();
        registerEmployee();
        TranslationTable table;
        // Only the three employee messages are installed. The expected texts for roles are not in
        // this table, so those messages do not come from it.
        table[Messages::fallbackLocale().key()] = {
            {"employee_added_successfully", "Funcionário adicionado"},
            {"employee_updated_successfully", "Funcionário atualizado"},
            {"employee_deleted_successfully", "Funcionário excluído"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // Work still running may use the fixture, so it has to end before anything is taken down.
        // The messages are then emptied because they would outlive the test.
        QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    void registeredForItsFirstLookup() {
        QVERIFY(Get::isRegistered<EmployeeRepositoryInterface>());
        QVERIFY(Get::isRegistered<EmployeeServiceInterface>());
        QVERIFY(Get::isRegistered<EmployeeController>());
        QCOMPARE(&Get::find<EmployeeController>(), &controller());
        // Before the first fetch the lists are absent and not empty, and looking the controller up
        // must not start loading.
        QVERIFY(!controller().employeeList());
        QVERIFY(!controller().roleList());
        QVERIFY(!controller().filteredEmployeeList());
        QVERIFY(!controller().isLoading());
    }

    void firstStaffFetchAlsoLoadsTheRoles() {
        answerLists();
        QSignalSpy changed(&controller(), &Controller::changed);
        // Awaiting the staff fetch covers the roles too: they are compared two lines further on
        // without another wait.
        awaitTask(ended(controller().getEmployeeList()));
        QCOMPARE(namesOf(controller().employeeList()), QStringList({"João", "Ana", "Bia", "Caio"}));
        QCOMPARE(controller().roleList()->size(), 2);
        // Staff and roles arrive in two answers but lead to a single notification, which comes
        // through the event loop and is therefore waited for.
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(_backend->requestCount(rolesPath), 1);

        // Later staff fetches leave the roles alone.
        awaitTask(ended(controller().getEmployeeList()));
        QCOMPARE(_backend->requestCount(listPath), 2);
        QCOMPARE(_backend->requestCount(rolesPath), 1);
        // An explicit request for the roles does fetch them, even though they are already loaded.
        awaitTask(ended(controller().getRoleList()));
        QCOMPARE(_backend->requestCount(rolesPath), 2);
    }

    void failedFetchesKeepTheLists() {
        answerLists();
        awaitTask(ended(controller().getEmployeeList()));
        // The new answers replace the good ones. A 500 ends both fetches without an exception, and
        // the four employees and two roles loaded before must stay.
        _backend->respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        _backend->respond("GET", rolesPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(ended(controller().getEmployeeList()));
        awaitTask(ended(controller().getRoleList()));
        QCOMPARE(controller().employeeList()->size(), 4);
        QCOMPARE(controller().roleList()->size(), 2);
    }

    // With nothing loaded before, a failed fetch leaves the list absent, and the filtered list
    // follows it instead of becoming an empty list.
    void listThatNeverLoadedStaysAbsent() {
        _backend->respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        _backend->respond("GET", rolesPath, ScriptedResponse::json(200, roleList()));
        awaitTask(ended(controller().getEmployeeList()));
        QVERIFY(!controller().employeeList());
        QVERIFY(!controller().filteredEmployeeList());
        // The roles were still asked for.
        QCOMPARE(controller().roleList()->size(), 2);
    }

    void unreadableListEndsWithItsErrorAndNoNotification() {
        answerLists();
        awaitTask(ended(controller().getEmployeeList()));
        // Delivers the notification still queued from the first load. Otherwise the spy created
        // below would count it, and the expected 0 would fail.
        QCoreApplication::processEvents();
        _backend->respond("GET", listPath,
                          ScriptedResponse::json(200, Json::parse(R"([{"id":"5"}])")));
        QSignalSpy changed(&controller(), &Controller::changed);
        // The id is a string where a number is needed. Unlike a refused request, this reaches the
        // caller as an exception.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(ended(controller().getEmployeeList())));
        // Everything has to come to rest first, so that a late notification would still be
        // counted.
        QVERIFY(_wiring->settle());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(controller().employeeList()->size(), 4);
    }

    void filter() {
        answerLists();
        awaitTask(ended(controller().getEmployeeList()));
        QCOMPARE(namesOf(controller().filteredEmployeeList()),
                 QStringList({"João", "Ana", "Bia", "Caio"}));
        controller().setFilterRole(1);
        QCOMPARE(controller().filterRoleId(), std::optional<qint64>(1));
        QCOMPARE(namesOf(controller().filteredEmployeeList()), QStringList({"João", "Bia"}));
        controller().setFilterRole(99);
        // An unknown role gives a list that is present and empty, which must stay distinguishable
        // from staff that has not loaded.
        QVERIFY(controller().filteredEmployeeList());
        QVERIFY(controller().filteredEmployeeList()->isEmpty());
        // No value removes the filter, and Caio, who has no role, is back among the four.
        controller().setFilterRole(std::nullopt);
        QCOMPARE(controller().filteredEmployeeList()->size(), 4);
    }

    void formChoices() {
        QSignalSpy changed(&controller(), &Controller::changed);
        controller().setSelectedRole(2);
        controller().setSelectedCommissionType(EmployeeModel::fixedCommission);
        QCOMPARE(controller().selectedRoleId(), std::optional<qint64>(2));
        QCOMPARE(controller().selectedCommissionType(), std::optional<QString>("fixed"));
        QTRY_VERIFY(!changed.isEmpty());

        FakeImagePicker& picker = _wiring->imagePicker();
        picker.nextFile = "/fotos/ana.jpg";
        awaitTask(ended(controller().pickImage()));
        QCOMPARE(controller().pickedImage(), std::optional<QString>("/fotos/ana.jpg"));
        // One pick so far, so exactly one request to the picker, and that for the gallery.
        QCOMPARE(picker.asked, QList<ImageSource>{ImageSource::gallery});
        // A cancelled pick keeps the photo chosen before.
        picker.nextFile.reset();
        // With no next file set, the picker answers as if the user had cancelled.
        awaitTask(ended(controller().pickImage()));
        QCOMPARE(controller().pickedImage(), std::optional<QString>("/fotos/ana.jpg"));
        controller().clearPickedImage();
        QVERIFY(!controller().pickedImage());
    }

    // The rows mix 200 and 201 because both have to count as success, whichever command they
    // answer. The last column names the one list the command must fetch again.
    void successfulCommandClosesShowsAndReloads_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reloaded");
        QTest::newRow("add employee") << "add" << 201 << "Funcionário adicionado" << listPath;
        QTest::newRow("update employee") << "update" << 200 << "Funcionário atualizado" << listPath;
        QTest::newRow("delete employee") << "delete" << 201 << "Funcionário excluído" << listPath;
        QTest::newRow("new role") << "addRole" << 200 << "Cargo criado com sucesso." << rolesPath;
        QTest::newRow("role update")
            << "updateRole" << 201 << "Cargo atualizado com sucesso." << rolesPath;
        QTest::newRow("role delete")
            << "deleteRole" << 201 << "Cargo excluído com sucesso." << rolesPath;
    }
    void successfulCommandClosesShowsAndReloads() {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, reloaded);
        answerLists();
        // Loads both lists first. Were the roles still absent, reloading the staff would fetch
        // them as well, and the check that the other list is left alone would fail.
        awaitTask(ended(controller().getEmployeeList()));
        _backend->clearRequests();
        // Both methods are scripted for every row, since employees are deleted with a POST and
        // roles with a DELETE.
        _backend->onPrefix("POST", "/api/v1/vendor/employee/", [status](const RecordedRequest&) {
            return ScriptedResponse::json(status, Json::object());
        });
        _backend->onPrefix("DELETE", "/api/v1/vendor/employee/", [status](const RecordedRequest&) {
            return ScriptedResponse::json(status, Json::object());
        });
        // Held, so the reload is seen to be started and not awaited.
        _backend->respond("GET", reloaded, ScriptedResponse::json(200, Json::array()).held());

        EmployeeModel e;
        e.id = 2;
        e.fName = "Ana";
        e.employeeRoleId = 2;
        // Starts the command of the current row; the last return serves "deleteRole". The same
        // method adds or updates an employee depending on its last argument, and a role is created
        // without an id and updated with one.
        auto run = [&]() -> StartedTask<bool> {
            if (command == "add") return startTask(controller().addEmployee(e, "x", true));
            if (command == "update") return startTask(controller().addEmployee(e, "", false));
            if (command == "delete") return startTask(controller().deleteEmployee(2));
            if (command == "addRole")
                return startTask(controller().addRole("Caixa", {"cashier"}, std::nullopt));
            if (command == "updateRole")
                return startTask(controller().addRole("Caixa", {"cashier"}, 1));
            return startTask(controller().deleteRole(1));
        };
        auto task = run();
        // The command runs up to its first wait as soon as it is started, so the loading state is
        // already visible before the task is awaited.
        QVERIFY(controller().isLoading());
        QVERIFY(task.wait());
        QVERIFY(task.result());
        QVERIFY(!controller().isLoading());
        // A successful command leaves the form exactly once and shows exactly one message, which
        // is not an error.
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, message);
        QVERIFY(!_wiring->snackbars().custom.first().isError);
        // The task has already ended while the reload's answer is still held, which shows that the
        // command does not wait for the new list.
        QVERIFY(_backend->waitForHeld(1));
        QCOMPARE(_backend->requestCount(reloaded), 1);
        // Only the list the command changed is fetched again.
        QCOMPARE(_backend->requestCount(reloaded == listPath ? rolesPath : listPath), 0);
        // The held answer is an empty list, so the list becoming empty proves that the reload's
        // result was taken over.
        _backend->releaseHeld();
        if (reloaded == listPath)
            QTRY_VERIFY(controller().employeeList()->isEmpty());
        else
            QTRY_VERIFY(controller().roleList()->isEmpty());
    }

    void refusedCommandShowsNothingOfItsOwn() {
        answerLists();
        awaitTask(ended(controller().getEmployeeList()));
        _backend->clearRequests();
        _backend->respond(
            "POST", deletePath,
            ScriptedResponse::json(
                403,
                Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Não pode"}}})}}));
        // A refusal comes back as false and not as an exception. The loading state still has to
        // end, and the form stays open so that the input is kept.
        QVERIFY(!awaitTask(controller().deleteEmployee(1)));
        QVERIFY(!controller().isLoading());
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        // The REST client's report only.
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, QStringLiteral("Não pode"));
        // A reload would be started without being awaited, so the count of 0 means something only
        // after everything has settled.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(listPath), 0);
        QCOMPARE(controller().employeeList()->size(), 4);

        // Unreachable: nothing at all is shown.
        _wiring->snackbars().clear();
        // With the back end closed there is no answer whose message could be reported, so both the
        // snackbars and the routes stay empty.
        _backend->close();
        QVERIFY(!awaitTask(controller().addRole("Caixa", {"cashier"}, std::nullopt)));
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
    }

    void employeeCommandSendsThePickedPhoto() {
        _wiring->imagePicker().nextFile = _wiring->api().folder() + "/ana.png";
        {
            // The upload needs a real file. The inner block closes it, so its bytes are on disk
            // before the photo is sent.
            QFile f(*_wiring->imagePicker().nextFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("png");
        }
        awaitTask(ended(controller().pickImage()));
        _backend->respond("POST", storePath, ScriptedResponse::json(200, Json::object()));
        _backend->respond("GET", listPath, ScriptedResponse::json(200, Json::array()));
        _backend->respond("GET", rolesPath, ScriptedResponse::json(200, roleList()));
        EmployeeModel e;
        e.fName = "Ana";
        e.employeeRoleId = 2;
        QVERIFY(awaitTask(controller().addEmployee(e, "x", true)));
        const RecordedRequest request = _backend->requestsTo(storePath).first();
        QCOMPARE(request.partsNamed("image").size(), 1);
        // The part carries the bare file name, not the path of the folder it was picked from.
        QCOMPARE(request.partsNamed("image").first().fileName, QStringLiteral("ana.png"));
        // The reload it started (staff, then the roles never loaded) ends before the wiring goes.
        QTRY_VERIFY(controller().roleList());
    }

    void signingOutDropsTheStaffAndLateAnswers() {
        answerLists();
        awaitTask(ended(controller().getEmployeeList()));
        // Sets the filter and both form choices, so that signing out has something to clear
        // besides the two lists.
        controller().setFilterRole(1);
        controller().setSelectedRole(2);
        controller().setSelectedCommissionType(EmployeeModel::percentageCommission);
        _backend->respond("GET", listPath, ScriptedResponse::json(200, staffList()).held());
        auto pending = startTask(ended(controller().getEmployeeList()));
        // The request must have reached the back end before the sign-out, otherwise this would not
        // test an answer that arrives too late.
        QVERIFY(_backend->waitForHeld(1));

        // Signing out goes through the auth controller alone; the employee controller has to drop
        // its state as a consequence.
        QVERIFY(awaitTask(Get::find<AuthController>().clearSharedData()));
        QVERIFY(!controller().employeeList());
        QVERIFY(!controller().roleList());
        QVERIFY(!controller().filterRoleId());
        QVERIFY(!controller().selectedRoleId());
        QVERIFY(!controller().selectedCommissionType());
        _backend->releaseHeld();
        // The old fetch still runs to its end once its answer is released, but its four employees
        // must not be stored.
        QVERIFY(pending.wait());
        // The former account's answer does not come back.
        QVERIFY(!controller().employeeList());

        // The next account loads its own.
        _backend->respond("GET", listPath, ScriptedResponse::json(200, Json::array()));
        awaitTask(ended(controller().getEmployeeList()));
        QVERIFY(controller().employeeList()->isEmpty());
        // The sign-out also dropped the roles, so this staff fetch counts as a first one again and
        // brings the two roles with it.
        QCOMPARE(controller().roleList()->size(), 2);
    }

    void failedReloadAfterACommandIsLogged() {
        _backend->respond("POST", "/api/v1/vendor/employee/role/store",
                          ScriptedResponse::json(200, Json::object()));
        // An object where a list is expected makes the reload fail while reading, although its
        // status is 200.
        _backend->respond("GET", rolesPath, ScriptedResponse::json(200, Json{{"roles", 1}}));
        // The command itself succeeded, so it reports true whatever becomes of the reload it
        // started.
        QVERIFY(awaitTask(controller().addRole("Caixa", {"cashier"}, std::nullopt)));
        // Nobody awaits the reload, so its failure shows only in the log. The entries kept in
        // memory are searched for the exact text, repeatedly, because the failure comes after the
        // command has ended.
        const auto loggedFailure = [] {
            for (const LogEntry& entry : AppLogger::instance().memoryLogs())
                if (entry.message == QStringLiteral("Tarefa falhou: recarregar os cargos"))
                    return true;
            return false;
        };
        QTRY_VERIFY(loggedFailure());
        QVERIFY(!controller().roleList());
    }
};

}  // namespace EmployeeControllerTest

// No widgets are involved, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(EmployeeControllerTest::TestEmployeeController)
#include "tst_employee_controller.moc"
