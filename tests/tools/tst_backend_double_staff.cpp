/*
 * Exercises the employee and access-control repositories against a local double of the back end,
 * reading changes back to see that they were kept. The repositories are created over the double's
 * client once the double has started, and are dropped before it stops. State carries from case to
 * case: the settings case withdraws one right from the owner and grants one to employee 2, and the
 * supervisor case expects both. The snackbar recorder is shared as well and has no automatic
 * reset, so a case that provokes a refusal clears it itself.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/employee/domain/repositories/employee_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleStaffTest {

namespace {

std::optional<EmployeeModel> byEmail(const QList<EmployeeModel>& staff, const QString& email) {
    for (const EmployeeModel& e : staff)
        if (e.email == email) return e;
    return std::nullopt;
}

QStringList namesOf(const QList<AuthorizedAccountOption>& accounts) {
    QStringList out;
    for (const AuthorizedAccountOption& a : accounts) out.append(a.type + ":" + a.name);
    return out;
}

}  // namespace

// The standalone double's staff and supervisor-authorisation fixtures, spoken to by the program's
// own repositories, so the fixtures stay readable by the program's rules and keep what they are
// sent. The cases build on each other in order.
class TestBackendDoubleStaff : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgramClient _double;
    std::unique_ptr<EmployeeRepository> _employees;
    std::unique_ptr<AccessControlRepository> _access;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // A failed request yields an empty list, the same as having no staff.
    QList<EmployeeModel> staff() {
        const auto list = awaitTask(_employees->getEmployeeList());
        return list.value_or(QList<EmployeeModel>());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _employees = std::make_unique<EmployeeRepository>(_double.client());
        _access = std::make_unique<AccessControlRepository>(_double.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanupTestCase() {
        _access.reset();
        _employees.reset();
        _double.stop();
        Get::reset();
    }

    void staffAndRolesRead() {
        const QList<EmployeeModel> list = staff();
        // Three employees and three roles are the starting point; the later cases remove what they
        // add.
        QCOMPARE(list.size(), 3);
        const auto joao = byEmail(list, "joao@cantinadamaria.example");
        QVERIFY(joao);
        QVERIFY(joao->role);
        QCOMPARE(joao->role->name, std::optional<QString>("Gerente"));
        QVERIFY(joao->role->moduleList().contains("access_control"));
        QCOMPARE(joao->commissionValue, std::optional<double>(5.0));
        QCOMPARE(list[2].status, std::optional<qint64>(1));

        const auto roles = awaitTask(_employees->getRoleList());
        QVERIFY(roles);
        QCOMPARE(roles->size(), 3);
        // The cashier role still holds the older reprint module.
        QVERIFY(roles->at(2).moduleList().contains("table_reprint"));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void employeeIsAddedEditedAndDeleted() {
        EmployeeModel e;
        e.fName = "Rita";
        e.lName = "Alves";
        e.email = "rita@cantinadamaria.example";
        // Only the role's id is sent; the name Garçom checked below comes back with the stored
        // employee.
        e.employeeRoleId = 2;
        e.commissionType = "percentage";
        e.commissionValue = 7.5;
        const QString photo = _dir.path() + "/rita.png";
        {
            // The block closes the file, and so flushes it, before addEmployee is given its path.
            // The three letters are no real picture: what is checked is the file name.
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("png");
        }
        QVERIFY(awaitTask(_employees->addEmployee(e, "rita1234", true, photo)));
        const auto stored = byEmail(staff(), "rita@cantinadamaria.example");
        QVERIFY(stored && stored->id);
        // The image is kept under the bare file name; the temporary folder in the path is dropped.
        QCOMPARE(stored->image, std::optional<QString>("rita.png"));
        QCOMPARE(stored->commissionValue, std::optional<double>(7.5));
        QCOMPARE(stored->role->name, std::optional<QString>("Garçom"));

        EmployeeModel edited = *stored;
        edited.phone = "(11) 96666-3333";
        // Clearing the optionals must clear the stored commission type, not leave it as it was;
        // the check below reads it back as absent.
        edited.commissionType.reset();
        edited.commissionValue.reset();
        // With the flag false the call edits the employee: an empty password is accepted and a
        // missing photo leaves rita.png in place. With it true, further down, the same empty
        // password is refused.
        QVERIFY(awaitTask(_employees->addEmployee(edited, "", false, std::nullopt)));
        const auto after = byEmail(staff(), "rita@cantinadamaria.example");
        QCOMPARE(after->phone, std::optional<QString>("(11) 96666-3333"));
        QVERIFY(!after->commissionType);
        QCOMPARE(after->image, std::optional<QString>("rita.png"));

        // A new employee without a password is refused, and reported.
        EmployeeModel nameless = e;
        nameless.email = "outra@cantinadamaria.example";
        QVERIFY(!awaitTask(_employees->addEmployee(nameless, "", true, std::nullopt)));
        QCOMPARE(_snackbar->custom.size(), 1);
        _snackbar->clear();

        QVERIFY(awaitTask(_employees->deleteEmployee(*after->id)));
        QVERIFY(!byEmail(staff(), "rita@cantinadamaria.example"));
        // The employee is gone by now, so deleting the same id again must fail; after is a local
        // copy and still holds the id.
        QVERIFY(!awaitTask(_employees->deleteEmployee(*after->id)));
        _snackbar->clear();
    }

    void roleIsAddedEditedAndDeleted() {
        QVERIFY(awaitTask(_employees->addRole("Cozinha", {"order", "print_points"})));
        auto roles = awaitTask(_employees->getRoleList());
        // A new role is expected at the end of the list, which is how its id is learnt for the
        // edit and the deletion.
        const EmployeeRoleModel added = roles->last();
        QCOMPARE(added.name, std::optional<QString>("Cozinha"));
        QCOMPARE(added.moduleList(), QStringList({"order", "print_points"}));
        // The list sent replaces the old one: order, print_points becomes print_points, chat, with
        // order gone and the sent sequence kept.
        QVERIFY(awaitTask(_employees->updateRole(*added.id, "Cozinha", {"print_points", "chat"})));
        roles = awaitTask(_employees->getRoleList());
        QCOMPARE(roles->last().moduleList(), QStringList({"print_points", "chat"}));
        QVERIFY(awaitTask(_employees->deleteRole(*added.id)));
        QCOMPARE(awaitTask(_employees->getRoleList())->size(), 3);
    }

    void settingsAreKept() {
        const auto own = awaitTask(_access->getMySettings());
        QVERIFY(own);
        QVERIFY(own->cancelItems() && own->groupTables());
        // with() gives back a copy with the one flag changed; own is const and stays as read.
        QVERIFY(
            awaitTask(_access->updateMySettings(own->with(AccessControlFlag::groupTables, false))));
        QVERIFY(!awaitTask(_access->getMySettings())->groupTables());

        // Stored with the older key: both reprints.
        const auto joao = awaitTask(_access->getEmployeeSettings(1));
        QVERIFY(joao);
        QVERIFY(joao->reprintConferencia() && joao->reprintComanda());
        QVERIFY(!joao->groupTables());
        // An employee with no rights set reads as a default model, which is a successful answer;
        // the unknown employee 99 below gives no value at all.
        QCOMPARE(awaitTask(_access->getEmployeeSettings(2)),
                 std::optional<AccessControlSettingsModel>(AccessControlSettingsModel()));
        QVERIFY(awaitTask(_access->updateEmployeeSettings(
            2, AccessControlSettingsModel().with(AccessControlFlag::transferOrder, true))));
        QVERIFY(awaitTask(_access->getEmployeeSettings(2))->transferOrder());
        QVERIFY(!awaitTask(_access->getEmployeeSettings(99)));
        _snackbar->clear();
    }

    void supervisorIsOfferedCheckedAndLogged() {
        // João is offered through the older key, which stands for both reprints.
        QCOMPARE(namesOf(awaitTask(_access->listAuthorizedFor("reprint_comanda"))),
                 QStringList({"vendor:Maria Souza", "employee:João Pereira"}));
        // Ana Lima is offered here but not for reprint_comanda, because the case above gave
        // employee 2 transferOrder only.
        QCOMPARE(namesOf(awaitTask(_access->listAuthorizedFor("transfer_order"))),
                 QStringList({"vendor:Maria Souza", "employee:João Pereira", "employee:Ana Lima"}));
        // The owner no longer groups tables (the case above).
        QVERIFY(awaitTask(_access->listAuthorizedFor("group_tables")).isEmpty());

        // Ids are numbered per account type: 1 as vendor is the owner, 1 as employee is João, so
        // the type has to go with the id.
        const auto owner = awaitTask(_access->verifyAccount(1, "maria1234", "vendor"));
        QVERIFY(owner);
        QCOMPARE(owner->type, QStringLiteral("vendor"));
        QCOMPARE(owner->restaurantId, std::optional<qint64>(10));
        QVERIFY(!awaitTask(_access->verifyAccount(1, "errada", "vendor")));
        const auto joao = awaitTask(_access->verifyAccount(1, "joao1234", "employee"));
        QVERIFY(joao);
        QCOMPARE(joao->name, QStringLiteral("João Pereira"));
        _snackbar->clear();

        // The double dates the entry by its own clock: on the day it was logged, which lies
        // between the days read before and after, midnight passing in between or not.
        const QString dayBefore = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
        QVERIFY(awaitTask(_access->logAuthorization("reprint_comanda", 1, "employee")));
        const QString dayAfter = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
        const auto logged = awaitTask(_access->listAuthorizations(dayBefore, dayAfter));
        // When both days are equal the range is a single date and must still hold the entry, so
        // both ends are included. The entries dated 2024 lie outside it.
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.first().actionKey, QStringLiteral("reprint_comanda"));
        QCOMPARE(logged.first().authorizerName, QStringLiteral("João Pereira"));
        QVERIFY(logged.first().createdAt);
        // The days of the two entries the log starts with; the busy months before them are the
        // reports' own fixture.
        const auto may = awaitTask(_access->listAuthorizations("2024-05-10", "2024-05-11"));
        QCOMPARE(may.size(), 2);
        QCOMPARE(may[1].authorizerId, qint64(1));
        QCOMPARE(may[1].requesterEmployeeId, std::optional<qint64>(3));
        QVERIFY(_snackbar->custom.isEmpty());
    }
};

}  // namespace BackendDoubleStaffTest

QTEST_GUILESS_MAIN(BackendDoubleStaffTest::TestBackendDoubleStaff)
#include "tst_backend_double_staff.moc"
