/*
 * Pins down how typed employee form text becomes an EmployeeModel, which inputs are refused, and
 * what a save finally sends. Table-driven slots take their rows from the slot of the same name
 * ending in _data, which Qt Test runs first; the test body then runs once per row. These tests
 * call the EmployeeForm functions directly and need no wiring, because everything they depend on
 * is passed as an argument. The closing test builds the real controller over a scripted backend
 * and follows one input from a refused save to an accepted one, so there the order of
 * registration, scripted answers and selections matters.
 */
#include <QtTest>

#include "features/employee/controllers/employee_controller.h"
#include "features/employee/employee_registration.h"
#include "features/employee/helpers/employee_form.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace EmployeeFormTest {

namespace {

// Gives an input that passes the checks of prepare(), so a test changes only the field it is
// about. The names and the e-mail carry blanks on both sides, which lets a test see that they are
// trimmed. The role is not part of the input; it is passed to prepare() separately.
EmployeeFormInput filled() {
    EmployeeFormInput in;
    in.firstName = " Ana ";
    in.lastName = " Lima ";
    in.email = " ana@example.com ";
    in.phone = "(11) 97777-2222";
    in.password = "s3nh@";
    return in;
}

// The modules are given as the JSON text of a list, such as ["pos"], because the role model keeps
// them as text and not as a list.
EmployeeRoleModel role(qint64 id, const char* modules) {
    EmployeeRoleModel r;
    r.id = id;
    r.modules = QString::fromUtf8(modules);
    return r;
}

}  // namespace

class TestEmployeeForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two outcomes must stay apart here: an empty optional means nothing was typed or no type is
    // chosen, while 0.0 means something was typed that does not read as a number. Blanks count as
    // nothing typed.
    void commissionParsing_data() {
        QTest::addColumn<QString>("type");  // "-" for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("percentage with comma") << "percentage"
                                               << "7,5" << std::optional(7.5);
        // In a percentage the point and the comma both work as the decimal sign, so 7.5 and 7,5
        // give the same value.
        QTest::newRow("percentage with point") << "percentage"
                                               << "7.5" << std::optional(7.5);
        QTest::newRow("percentage whole") << "percentage"
                                          << "5" << std::optional(5.0);
        // With both signs present a percentage has no single decimal sign, so 1.234,5 ends as 0.0
        // and not as 1234.5.
        QTest::newRow("percentage grouped does not read") << "percentage"
                                                          << "1.234,5" << std::optional(0.0);
        QTest::newRow("percentage of dots") << "percentage"
                                            << "..," << std::optional(0.0);
        QTest::newRow("percentage empty") << "percentage"
                                          << "" << std::optional<double>();
        QTest::newRow("percentage blanks") << "percentage"
                                           << "   " << std::optional<double>();
        QTest::newRow("fixed from the mask") << "fixed"
                                             << "10,50" << std::optional(10.5);
        // In a fixed amount the point only groups thousands and the comma is the decimal sign:
        // 1.234,56 reads as 1234.56.
        QTest::newRow("fixed with thousands") << "fixed"
                                              << "1.234,56" << std::optional(1234.56);
        QTest::newRow("fixed unreadable") << "fixed"
                                          << "abc" << std::optional(0.0);
        QTest::newRow("fixed empty") << "fixed"
                                     << "" << std::optional<double>();
        // The text is readable, yet without a commission type it has no meaning, so no value
        // results.
        QTest::newRow("no type") << "-"
                                 << "5,00" << std::optional<double>();
    }
    void commissionParsing() {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        // A QString column cannot hold an absent type, so the rows write "-" and it is turned into
        // nullopt here.
        const std::optional<QString> t = type == "-" ? std::nullopt : std::optional<QString>(type);
        QCOMPARE(EmployeeForm::commissionValue(t, text), value);
    }

    // The texts the form opens with depend on whether there is a record at all. Without one the
    // phone field starts with the dialling code; with one it shows what is stored, even if that is
    // nothing.
    void openingTexts() {
        QCOMPARE(EmployeeForm::initialPhone(std::nullopt), QStringLiteral("+55"));
        EmployeeModel stored;
        // A record without a phone opens with an empty field, not with +55, so the code is not
        // offered on an edit.
        QCOMPARE(EmployeeForm::initialPhone(stored), QString());
        stored.phone = "(11) 97777-2222";
        QCOMPARE(EmployeeForm::initialPhone(stored), QStringLiteral("(11) 97777-2222"));
        QCOMPARE(EmployeeForm::initialCommissionText(stored), QString());
        // Amounts open with two decimals, a comma, and points between thousands: 5 becomes 5,00
        // and 1234.5 becomes 1.234,50. This is the notation the fixed type reads back.
        stored.commissionValue = 5;
        QCOMPARE(EmployeeForm::initialCommissionText(stored), QStringLiteral("5,00"));
        stored.commissionValue = 1234.5;
        QCOMPARE(EmployeeForm::initialCommissionText(stored), QStringLiteral("1.234,50"));
    }

    // A new form opens with +55 already in the field, so leaving it untouched must not store a
    // phone. Only that code alone, with or without blanks around it, is dropped; +351 on its own
    // is kept as typed.
    void phoneOfTheDiallingCodeAloneIsNoPhone_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("code alone") << "+55"
                                    << "";
        QTest::newRow("code with blanks") << "  +55 "
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a number") << "+55 (11) 97777-2222"
                                  << "+55 (11) 97777-2222";
        QTest::newRow("another code") << "+351"
                                      << "+351";
    }
    void phoneOfTheDiallingCodeAloneIsNoPhone() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        EmployeeFormInput in = filled();
        in.phone = typed;
        // Role 2 and the password from filled() satisfy the other checks, so a failure here can
        // only come from the phone.
        const auto prepared = EmployeeForm::prepare({}, in, true, 2, std::nullopt);
        QVERIFY(!prepared.errorKey);
        // The dropped phone is stored as a present but empty text, not as an absent value. The
        // comparison with an optional holding "" would fail on nullopt.
        QCOMPARE(prepared.employee.phone, std::optional<QString>(stored));
    }

    // Each refused row leaves later fields wrong too wherever it can, so the expected key proves
    // which check comes first: first name, then e-mail, then password, then role. The first row
    // breaks all four and still reports only the first name.
    void checksInOrder_data() {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<bool>("hasRole");
        QTest::addColumn<QString>("error");  // empty: none
        QTest::newRow("no first name, nothing else") << " "
                                                     << ""
                                                     << "" << true << false << "enter_first_name";
        QTest::newRow("no e-mail") << "Ana"
                                   << "  "
                                   << "" << true << false << "enter_email_address";
        QTest::newRow("new without password") << "Ana"
                                              << "a@b.c"
                                              << "" << true << false << "enter_password";
        // An edit may leave the password empty, so the check moves on to the missing role.
        QTest::newRow("edit without password, no role") << "Ana"
                                                        << "a@b.c"
                                                        << "" << false << false << "select_role";
        QTest::newRow("edit without password") << "Ana"
                                               << "a@b.c"
                                               << "" << false << true << "";
        // The password is not trimmed before the check, unlike the first name and the e-mail, so a
        // single blank counts as given.
        QTest::newRow("blank password is typed text") << "Ana"
                                                      << "a@b.c"
                                                      << " " << true << true << "";
    }
    void checksInOrder() {
        QFETCH(QString, firstName);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, isAdd);
        QFETCH(bool, hasRole);
        QFETCH(QString, error);
        EmployeeFormInput in = filled();
        in.firstName = firstName;
        in.email = email;
        in.password = password;
        // The id 3 is arbitrary: prepare() gets no role list here, so only the presence of a role
        // counts.
        const auto prepared = EmployeeForm::prepare(
            {}, in, isAdd, hasRole ? std::optional<qint64>(3) : std::nullopt, std::nullopt);
        // An absent error key is folded into an empty text, which is how the rows write "no
        // error".
        QCOMPARE(prepared.errorKey.value_or(QString()), error);
    }

    // A percentage is read with "," as its point and refused above 100; a fixed amount is no
    // percentage.
    void aCommissionPercentageAbove100IsRefused_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<std::optional<double>>("value");
        using Value = std::optional<double>;
        // The limit itself is allowed: 100 passes, and 100,5, read as 100.5, is the first row
        // beyond it.
        QTest::newRow("100 is the most") << "percentage"
                                         << "100"
                                         << "" << Value(100);
        QTest::newRow("100,5 is too much")
            << "percentage"
            << "100,5" << EmployeeForm::percentCommissionTooHigh << Value();
        QTest::newRow("150 is too much")
            << "percentage"
            << "150" << EmployeeForm::percentCommissionTooHigh << Value();
        QTest::newRow("empty") << "percentage"
                               << ""
                               << "" << Value();
        QTest::newRow("a fixed 150,00") << "fixed"
                                        << "150,00"
                                        << "" << Value(150);
    }
    void aCommissionPercentageAbove100IsRefused() {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(std::optional<double>, value);
        EmployeeFormInput in = filled();
        in.commissionValue = typed;
        const auto prepared = EmployeeForm::prepare({}, in, false, 2, type);
        QCOMPARE(prepared.errorKey.value_or(QString()), error);
        // The value is compared only when the input was accepted, so the empty Value() in the
        // refused rows is never looked at.
        if (error.isEmpty()) QCOMPARE(prepared.employee.commissionValue, value);
    }

    // Saving an edit starts from the stored record and overwrites what the form covers. The id and
    // the image have no typed counterpart and must survive, otherwise an edit would lose them,
    // while role 1, type fixed and value 3 give way to 2, percentage and 7.5.
    void recordIsFilledOnTopOfTheEditedOne() {
        EmployeeModel stored;
        stored.id = 7;
        stored.image = "ana.png";
        stored.employeeRoleId = 1;
        stored.commissionType = "fixed";
        stored.commissionValue = 3;
        EmployeeFormInput in = filled();
        in.commissionValue = "7,5";
        const auto prepared = EmployeeForm::prepare(stored, in, false, 2, QString("percentage"));
        QVERIFY(!prepared.errorKey);
        const EmployeeModel& e = prepared.employee;
        QCOMPARE(e.id, std::optional<qint64>(7));
        QCOMPARE(e.image, std::optional<QString>("ana.png"));
        QCOMPARE(e.fName, std::optional<QString>("Ana"));
        QCOMPARE(e.lName, std::optional<QString>("Lima"));
        QCOMPARE(e.email, std::optional<QString>("ana@example.com"));
        QCOMPARE(e.employeeRoleId, std::optional<qint64>(2));
        QCOMPARE(e.commissionType, std::optional<QString>("percentage"));
        QCOMPARE(e.commissionValue, std::optional<double>(7.5));

        // Without a type neither commission key is kept.
        const auto cleared = EmployeeForm::prepare(stored, in, false, 2, std::nullopt);
        // Both the stored value 3 and the typed 7,5 are dropped, since a value without a type
        // could not be read as a percentage or an amount.
        QVERIFY(!cleared.employee.commissionType);
        QVERIFY(!cleared.employee.commissionValue);
    }

    // The section needs all of these at once: an edit, a record with an id, a chosen role found in
    // the list, and the access_control key among that role's modules.
    void accessControlSection_data() {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<qint64>("selected");  // 0: none
        QTest::addColumn<bool>("shown");
        QTest::newRow("role grants it") << true << true << qint64(1) << true;
        QTest::newRow("role lacks it") << true << true << qint64(2) << false;
        QTest::newRow("first role of the id decides") << true << true << qint64(3) << false;
        QTest::newRow("role not in the list") << true << true << qint64(9) << false;
        QTest::newRow("no role chosen") << true << true << qint64(0) << false;
        QTest::newRow("new employee") << false << false << qint64(1) << false;
        QTest::newRow("edited record without id") << true << false << qint64(1) << false;
    }
    void accessControlSection() {
        QFETCH(bool, isUpdate);
        QFETCH(bool, hasId);
        QFETCH(qint64, selected);
        QFETCH(bool, shown);
        // Role 2 differs only in letter case and is expected not to match, so keys are compared
        // exactly. Role 3 stands twice, and only its second entry has the key, which shows that
        // the first match decides.
        const QList<EmployeeRoleModel> roles{
            role(1, R"(["employee","access_control"])"), role(2, R"(["Access_Control"])"),
            role(3, R"(["pos"])"), role(3, R"(["access_control"])")};
        EmployeeModel e;
        if (hasId) e.id = 7;
        QCOMPARE(EmployeeForm::showsAccessControlSection(
                     isUpdate, e, roles, selected ? std::optional<qint64>(selected) : std::nullopt),
                 shown);
        // Without a loaded role list the section stays hidden in every row, whatever is selected.
        QVERIFY(!EmployeeForm::showsAccessControlSection(isUpdate, e, std::nullopt, selected));
    }

    // Follows a save from the form through the controller to the recorded request. The role and
    // the commission type come from the controller's selection, the rest from the input.
    void saveGoesThroughTheController() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        registerEmployee();
        EmployeeController& controller = Get::find<EmployeeController>();
        const QString path = QStringLiteral("/api/v1/vendor/employee/store");
        // The two list answers serve the reload that a successful save starts; the store answer
        // serves the save itself.
        wiring.backend().respond("POST", path, ScriptedResponse::json(200, Json::object()));
        wiring.backend().respond("GET", "/api/v1/vendor/employee/list",
                                 ScriptedResponse::json(200, Json::array()));
        wiring.backend().respond("GET", "/api/v1/vendor/employee/role/list",
                                 ScriptedResponse::json(200, Json::array()));

        EmployeeFormInput in = filled();
        in.phone = "+55";
        // No role is selected yet, so the save gives false, shows the error key as an error
        // snackbar and sends no request.
        QVERIFY(!awaitTask(EmployeeForm::save(&controller, {}, in, true)));
        QCOMPARE(wiring.snackbars().custom.last().message, QStringLiteral("select_role"));
        QVERIFY(wiring.snackbars().custom.last().isError);
        QCOMPARE(wiring.backend().requestCount(path), 0);

        controller.setSelectedRole(2);
        controller.setSelectedCommissionType(QString("fixed"));
        in.commissionValue = "10,50";
        in.password = " s3nh@ ";
        QVERIFY(awaitTask(EmployeeForm::save(&controller, {}, in, true)));
        const RecordedRequest request = wiring.backend().requestsTo(path).first();
        // The untouched +55 became an empty phone, and an empty phone is left out of the form.
        QVERIFY(request.partsNamed("phone").isEmpty());
        QCOMPARE(request.formField("role_id"), QStringLiteral("2"));
        QCOMPARE(request.formField("commission_type"), QStringLiteral("fixed"));
        // The typed 10,50 was read as 10.5 and is sent with a point, not in the notation of the
        // field.
        QCOMPARE(request.formField("commission_value"), QStringLiteral("10.5"));
        // The password goes as typed.
        QCOMPARE(request.formField("password"), QStringLiteral(" s3nh@ "));
        // The reload it started (staff, then the roles never loaded) ends before the wiring goes.
        QTRY_VERIFY(controller.roleList());
    }
};

}  // namespace EmployeeFormTest

// The guiless main gives a QCoreApplication, enough for the event loop without a display. The moc
// include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(EmployeeFormTest::TestEmployeeForm)
#include "tst_employee_form.moc"
