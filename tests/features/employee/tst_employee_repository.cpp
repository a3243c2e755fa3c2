/*
 * Checks the requests EmployeeRepository sends and how it reads the answers, against a backend
 * double that records what it receives. Before each test init() builds a fresh fixture, stores a
 * token and creates the repository on a restarted client; cleanup() takes them down in dependency
 * order. A test scripts an answer for a method and path, waits for the task with awaitTask() and
 * then looks at the recorded request or the result. Commands end as true or false, while lists
 * tell three outcomes apart: a list, none when the answer was not usable, and JsonReadError when a
 * 200 answer has the wrong shape.
 */
#include <QtTest>

#include <QFile>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/employee/domain/repositories/employee_repository.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace EmployeeRepositoryTest {

namespace {

const QString employeeListPath = QStringLiteral("/api/v1/vendor/employee/list");
const QString employeeRolesPath = QStringLiteral("/api/v1/vendor/employee/role/list");
const QString employeeStorePath = QStringLiteral("/api/v1/vendor/employee/store");
const QString employeeDeletePath = QStringLiteral("/api/v1/vendor/employee/delete");
const QString roleStorePath = QStringLiteral("/api/v1/vendor/employee/role/store");
// Stored by init() and expected again as the bearer token of the employee form requests.
const QString token = QStringLiteral("token-da-maria");

// Every part of a multipart body as "name=value", files as "name<-file name", in sent order.
QStringList partsOf(const RecordedRequest& request) {
    QStringList out;
    // The sent order is kept, so a test that compares this list also notices a part that moved,
    // appeared twice or was added.
    for (const RecordedPart& part : request.parts)
        out.append(part.isFile ? part.name + "<-" + part.fileName
                               : part.name + "=" + QString::fromUtf8(part.bytes));
    return out;
}

// A complete employee without any commission, so the form tests can add one themselves. Its id 7
// is what appears at the end of the update path.
EmployeeModel employee() {
    EmployeeModel e;
    e.id = 7;
    e.fName = "Ana";
    e.lName = "Lima";
    e.email = "ana@example.com";
    e.phone = "(11) 97777-2222";
    e.employeeRoleId = 2;
    return e;
}

}  // namespace

class TestEmployeeRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    std::unique_ptr<EmployeeRepository> _repository;
    // Borrowed from the fixture in _api, which owns it. It is valid only while that fixture lives,
    // so init() sets it and cleanup() clears it.
    BackendDouble* _backend = nullptr;

    EmployeeRepository& repo() { return *_repository; }

    // Writes a small file into the fixture's folder. The blanks in its name test that the file
    // name arrives unchanged, and the first bytes are not valid UTF-8, so handling them as text
    // would alter them.
    QString writePhoto() {
        const QString path = _api->folder() + "/foto da ana.jpg";
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("\xFF\xD8\xFF-jpeg-");
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so no request, snackbar or
    // registration carries over from one row to the next.
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        // The token is stored before the client is restarted, so that the client the repository
        // gets starts with it already in place.
        _api->storeToken(token);
        _backend = &_api->backend();
        _repository = std::make_unique<EmployeeRepository>(_api->restartClient());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    // The repository goes first because it works on the client of the fixture. The raw backend
    // pointer is cleared before the fixture that owns its target is destroyed.
    void cleanup() {
        _repository.reset();
        _backend = nullptr;
        _api.reset();
        _snackbar.reset();
        Get::reset();
    }

    // The rows list the complete form in its order: the photo first, then names, e-mail, phone,
    // role, password and commission. Optional parts are left out when there is nothing to send,
    // not sent empty.
    void employeeForm_data() {
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<QString>("phone");  // "-" for none
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("commissionType");  // "-" for none
        QTest::addColumn<double>("commissionValue");  // < 0 for none
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("new, everything") << true << "(11) 97777-2222"
                                         << "s3nh@"
                                         << "percentage" << 5.0 << true << employeeStorePath
                                         << QStringList{"image<-foto da ana.jpg",
                                                        "f_name=Ana",
                                                        "l_name=Lima",
                                                        "email=ana@example.com",
                                                        "phone=(11) 97777-2222",
                                                        "role_id=2",
                                                        "password=s3nh@",
                                                        "commission_type=percentage",
                                                        "commission_value=5.0"};
        // An empty password on an update leaves the part out, and so does a missing photo. The
        // request is still a POST; the id is in the path.
        QTest::newRow("update keeps password and photo")
            << false << "(11) 97777-2222"
            << ""
            << "fixed" << 12.5 << false << "/api/v1/vendor/employee/update/7"
            << QStringList{"f_name=Ana",
                           "l_name=Lima",
                           "email=ana@example.com",
                           "phone=(11) 97777-2222",
                           "role_id=2",
                           "commission_type=fixed",
                           "commission_value=12.5"};
        // Unlike the names, an empty phone is not sent as an empty part. The new password is sent
        // although this is an update.
        QTest::newRow("empty phone, no commission")
            << false << ""
            << "nova"
            << "-" << -1.0 << false << "/api/v1/vendor/employee/update/7"
            << QStringList{"f_name=Ana", "l_name=Lima", "email=ana@example.com", "role_id=2",
                           "password=nova"};
        QTest::newRow("no phone at all")
            << true << "-"
            << "x"
            << "-" << -1.0 << false << employeeStorePath
            << QStringList{"f_name=Ana", "l_name=Lima", "email=ana@example.com", "role_id=2",
                           "password=x"};
        // Type and value are sent independently, so a type without a value still goes out alone.
        QTest::newRow("type without value")
            << true << "-"
            << "x"
            << "percentage" << -1.0 << false << employeeStorePath
            << QStringList{"f_name=Ana", "l_name=Lima", "email=ana@example.com",
                           "role_id=2",  "password=x",  "commission_type=percentage"};
    }
    void employeeForm() {
        QFETCH(bool, isAdd);
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, commissionType);
        QFETCH(double, commissionValue);
        QFETCH(bool, photo);
        QFETCH(QString, path);
        QFETCH(QStringList, parts);
        EmployeeModel e = employee();
        // Here "-" becomes an absent phone, while "" stays a present, empty one. Both must lead to
        // a form without a phone part.
        e.phone = phone == "-" ? std::nullopt : std::optional<QString>(phone);
        if (commissionType != "-") e.commissionType = commissionType;
        if (commissionValue >= 0) e.commissionValue = commissionValue;
        _backend->on("POST", path, [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        });
        // The photo is written only for rows that need it; otherwise no file is passed and no
        // image part may appear.
        const std::optional<QString> file =
            photo ? std::optional<QString>(writePhoto()) : std::nullopt;
        QVERIFY(awaitTask(repo().addEmployee(e, password, isAdd, file)));
        // A copy of the recorded request is enough for the checks below, which cover method, path,
        // parts in order and the token.
        const RecordedRequest request = _backend->requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, path);
        QCOMPARE(partsOf(request), parts);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
        // The bytes are compared directly, because partsOf() shows only the name of a file and not
        // its content.
        if (photo)
            QCOMPARE(request.partsNamed("image").first().bytes, QByteArray("\xFF\xD8\xFF-jpeg-"));
    }

    // Absent names and e-mail are sent as empty parts, while an absent phone or commission gets no
    // part at all. The answer 201 counts as success too.
    void missingNamesAreSentEmpty() {
        EmployeeModel e;
        e.employeeRoleId = 3;
        _backend->respond("POST", employeeStorePath, ScriptedResponse::json(201, Json::object()));
        QVERIFY(awaitTask(repo().addEmployee(e, "x", true, std::nullopt)));
        QCOMPARE(partsOf(_backend->requests().last()),
                 QStringList({"f_name=", "l_name=", "email=", "role_id=3", "password=x"}));
    }

    // The update path needs the id. Without one the call ends as false before any request is made,
    // so nothing is sent to a wrong path.
    void updateWithoutAnIdSendsNothing() {
        EmployeeModel e = employee();
        e.id.reset();
        QVERIFY(!awaitTask(repo().addEmployee(e, "", false, std::nullopt)));
        QCOMPARE(_backend->requestCount(), 0);
    }

    // The text always has a decimal part, so 5 becomes 5.0, and it uses no more digits than needed
    // to name the same double.
    void commissionText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << "5.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("cents") << 10.05 << "10.05";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("hundred") << 100.0 << "100.0";
        // The double nearest to 2.675 is slightly below it. Fixed rounding to two decimals or
        // printing all its digits would show that; the expected text does not.
        QTest::newRow("binary neighbour") << 2.675 << "2.675";
    }
    void commissionText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(EmployeeRepository::decimalText(value), text);
    }

    // Goes through the role commands and the employee deletion one by one and compares the bodies
    // as text, so key order counts as well.
    void roleBodies() {
        _backend->respond("POST", roleStorePath, ScriptedResponse::json(200, Json::object()));
        // The modules are sent as a real JSON list, although a role that is read back carries them
        // as a string.
        QVERIFY(awaitTask(repo().addRole("Garçom", {"tables", "pos", "table_reprint"})));
        QCOMPARE(QString::fromUtf8(_backend->requests().last().body),
                 QStringLiteral(R"({"name":"Garçom","modules":["tables","pos","table_reprint"]})"));

        _backend->respond("POST", "/api/v1/vendor/employee/role/update/3",
                          ScriptedResponse::json(200, Json::object()));
        // A role without modules sends an empty list; the key is not dropped.
        QVERIFY(awaitTask(repo().updateRole(3, "Caixa", {})));
        QCOMPARE(_backend->requests().last().path,
                 QStringLiteral("/api/v1/vendor/employee/role/update/3"));
        QCOMPARE(QString::fromUtf8(_backend->requests().last().body),
                 QStringLiteral(R"({"name":"Caixa","modules":[]})"));

        // The role id is in the path and the request has no body.
        _backend->respond("DELETE", "/api/v1/vendor/employee/role/delete/3",
                          ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(repo().deleteRole(3)));
        QCOMPARE(_backend->requests().last().method, QByteArray("DELETE"));
        QVERIFY(_backend->requests().last().body.isEmpty());

        _backend->respond("POST", employeeDeletePath, ScriptedResponse::json(200, Json::object()));
        // Deleting an employee differs from deleting a role: it is a POST whose body names the
        // delete method and carries the id.
        QVERIFY(awaitTask(repo().deleteEmployee(7)));
        QCOMPARE(QString::fromUtf8(_backend->requests().last().body),
                 QStringLiteral(R"({"_method":"delete","employee_id":7})"));
    }

    // Creations and changes succeed on 200 and 201 alike; the store commands on any 2xx.
    void commandResults_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeded");
        // Status 202 is the row that tells the commands apart: adding or updating an employee and
        // adding a role accept it, the other three do not. The flags stand in the order of the
        // commands list below and are looked up by the same index.
        const QList<QPair<int, QList<bool>>> statuses{
            // store employee, update employee, delete employee, store role, update role,
            // delete role
            {200, {true, true, true, true, true, true}},
            {201, {true, true, true, true, true, true}},
            {202, {true, true, false, true, false, false}},
            {403, {false, false, false, false, false, false}},
            {500, {false, false, false, false, false, false}}};
        // The order must match the flags in each status row; swapping two names here would check
        // them against each other's results.
        const QStringList commands{"addEmployee", "updateEmployee", "deleteEmployee",
                                   "addRole",     "updateRole",     "deleteRole"};
        for (const auto& [status, results] : statuses)
            for (int i = 0; i < commands.size(); ++i)
                QTest::addRow("%s %d", qPrintable(commands[i]), status)
                    << commands[i] << status << results[i];
    }
    void commandResults() {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(bool, succeeded);
        // One handler answers every method and path under the prefix, so the same setup serves all
        // six commands. The status is captured by value, and from 400 on the body is an error
        // body.
        _backend->onPrefix("*", "/api/v1/vendor/employee/", [status](const RecordedRequest&) {
            return ScriptedResponse::json(status,
                                          status >= 400 ? errorBody("Recusado") : Json::object());
        });
        // The branches translate the command names into calls. The last else takes every remaining
        // name, so a command added to the table needs a branch of its own.
        bool result = false;
        if (command == "addEmployee")
            result = awaitTask(repo().addEmployee(employee(), "x", true, std::nullopt));
        else if (command == "updateEmployee")
            result = awaitTask(repo().addEmployee(employee(), "", false, std::nullopt));
        else if (command == "deleteEmployee")
            result = awaitTask(repo().deleteEmployee(7));
        else if (command == "addRole")
            result = awaitTask(repo().addRole("Caixa", {"cashier"}));
        else if (command == "updateRole")
            result = awaitTask(repo().updateRole(3, "Caixa", {"cashier"}));
        else
            result = awaitTask(repo().deleteRole(3));
        QCOMPARE(result, succeeded);
        // A refusal has been shown by the REST client, never twice.
        QCOMPARE(_snackbar->custom.size(), status >= 400 ? 1 : 0);
    }

    // Reads both lists through their models, with the lenient spellings inside a list: status true
    // becomes 1 and the text "2.50" becomes 2.5.
    void listsRead() {
        Json staff = Json::parse(R"([
                {"id":1,"f_name":"João","employee_role_id":1,"status":true,
                 "role":{"id":1,"name":"Gerente"}},
                {"id":2,"f_name":"Ana","commission_value":"2.50"}])");
        // Set afterwards as a string, because the modules of a role are JSON text and not a list.
        staff[0]["role"]["modules"] = "[\"employee\"]";
        _backend->respond("GET", employeeListPath, ScriptedResponse::json(200, staff));
        const auto employees = awaitTask(repo().getEmployeeList());
        QVERIFY(employees);
        QCOMPARE(employees->size(), 2);
        QCOMPARE(employees->at(0).role->name, std::optional<QString>("Gerente"));
        QCOMPARE(employees->at(0).status, std::optional<qint64>(1));
        QCOMPARE(employees->at(1).fName, std::optional<QString>("Ana"));
        QCOMPARE(employees->at(1).commissionValue, std::optional<double>(2.5));

        const Json role{
            {"id", 1}, {"name", "Gerente"}, {"modules", "[\"employee\",\"access_control\"]"}};
        _backend->respond("GET", employeeRolesPath,
                          ScriptedResponse::json(200, Json::array({role})));
        const auto roles = awaitTask(repo().getRoleList());
        QVERIFY(roles);
        QCOMPARE(roles->first().moduleList(), QStringList({"employee", "access_control"}));

        // Scripting the same path again replaces the earlier answer. An empty list must come back
        // as a present, empty list, which callers can tell apart from a failed fetch.
        _backend->respond("GET", employeeListPath, ScriptedResponse::json(200, Json::array()));
        QCOMPARE(awaitTask(repo().getEmployeeList()),
                 std::optional<QList<EmployeeModel>>(QList<EmployeeModel>()));
    }

    // Each status gives none without throwing, even though the scripted body is a valid empty
    // list. That includes 204, a success code, so a list is not accepted on just any 2xx.
    void listsNotAnsweredGiveNone_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("no content") << 204;
        QTest::newRow("unauthorised") << 401;
    }
    void listsNotAnsweredGiveNone() {
        QFETCH(int, status);
        _backend->respond("GET", employeeListPath, ScriptedResponse::json(status, Json::array()));
        _backend->respond("GET", employeeRolesPath, ScriptedResponse::json(status, Json::array()));
        QVERIFY(!awaitTask(repo().getEmployeeList()));
        QVERIFY(!awaitTask(repo().getRoleList()));
    }

    // These bodies come with status 200, so the fetch itself worked and only the content is wrong.
    // That must surface as an exception, not as none or an empty list.
    void unreadableListsFailTheFetch_data() {
        QTest::addColumn<bool>("roles");
        QTest::addColumn<QString>("body");
        QTest::newRow("staff as an object") << false << R"({"employees":[]})";
        // The first element is fine and the second has a text id. The whole list fails; no partial
        // list with only the first employee is returned.
        QTest::newRow("staff element of a wrong type") << false << R"([{"id":1},{"id":"2"}])";
        QTest::newRow("staff element not an object") << false << R"([{"id":1},"Ana"])";
        QTest::newRow("roles as a text") << true << R"("nenhum")";
        QTest::newRow("role modules as a list") << true << R"([{"id":1,"modules":["pos"]}])";
    }
    void unreadableListsFailTheFetch() {
        QFETCH(bool, roles);
        QFETCH(QString, body);
        // The body is parsed before it is scripted, so every row is valid JSON and fails only by
        // its shape.
        _backend->respond("GET", roles ? employeeRolesPath : employeeListPath,
                          ScriptedResponse::json(200, Json::parse(body.toStdString())));
        if (roles)
            QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(repo().getRoleList()));
        else
            QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(repo().getEmployeeList()));
    }

    // Uses the repository through its general interface, where results are Json and not models.
    // Only listing and deleting are supported there.
    void genericOperations() {
        RepositoryInterface& generic = repo();
        _backend->respond(
            "GET", employeeListPath,
            ScriptedResponse::json(200, Json::parse(R"([{"id":1,"f_name":"João"}])")));
        const Json list = awaitTask(generic.getList());
        QVERIFY(list.is_array());
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list[0]["f_name"], Json("João"));
        // A failed list has no optional to be empty here, so it is a null Json, distinct from an
        // empty array.
        _backend->respond("GET", employeeListPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(generic.getList()).is_null());

        _backend->respond("POST", employeeDeletePath, ScriptedResponse::json(200, Json::object()));
        // The generic deletion ends in the same request as deleteEmployee(), with the item id as
        // employee_id, and reports success as the Json value true.
        QCOMPARE(awaitTask(generic.deleteItem(9)), Json(true));
        QCOMPARE(_backend->requests().last().json(),
                 Json::parse(R"({"_method":"delete","employee_id":9})"));

        // The count is taken first to show that the unsupported operations throw
        // UnimplementedError without sending anything.
        const int before = _backend->requestCount();
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.add(Json::object())));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.get("1")));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.update(Json::object(), 1)));
        QCOMPARE(_backend->requestCount(), before);
    }
};

}  // namespace EmployeeRepositoryTest

// The core application is enough for the event loop that the awaited tasks run on. The moc include
// must come after the class it describes.
QTEST_GUILESS_MAIN(EmployeeRepositoryTest::TestEmployeeRepository)
#include "tst_employee_repository.moc"
