/*
 * Fixes the JSON contract of the employee and role models in both directions. Reading is strict
 * about types: a wrong one throws JsonReadError for the whole record, while null and a missing key
 * both read as absent. Two places are lenient instead, the commission value and the module list,
 * where unreadable content gives nothing and no error. Writing has a fixed key order, and what is
 * written must read back as an equal model, since the employee form receives its record through a
 * route.
 */
#include <QtTest>

#include "features/employee/domain/models/employee_model.h"
#include "features/employee/domain/models/employee_role_model.h"
#include "helper/route_helper.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace EmployeeModelTest {

namespace {

// The text passes through UTF-8, so accented names such as Garçom reach the parser intact.
Json parsed(const QString& text) {
    return Json::parse(text.toStdString());
}

}  // namespace

class TestEmployeeModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads a record with every known key set, plus created_at, which the model does not know and
    // must skip without failing.
    void fullRecordReads() {
        Json json = parsed(R"({
            "id": 4, "f_name": "Ana", "l_name": "Lima", "phone": "(11) 97777-2222",
            "email": "ana@example.com", "image": "ana.png", "employee_role_id": 2,
            "vendor_id": 1, "restaurant_id": 10, "status": 1,
            "role": {"id": 2, "name": "Garçom", "modules": null, "status": 1,
                     "restaurant_id": 10},
            "commission_type": "fixed", "commission_value": 2.5, "created_at": "ignorado"})");
        // The modules arrive as a string that itself holds JSON, so a string is assigned here and
        // not a list. moduleList() parses that inner text in a second step.
        json["role"]["modules"] = "[\"tables\"]";
        const EmployeeModel e = EmployeeModel::fromJson(json);
        QCOMPARE(e.id, std::optional<qint64>(4));
        QCOMPARE(e.fName, std::optional<QString>("Ana"));
        QCOMPARE(e.lName, std::optional<QString>("Lima"));
        QCOMPARE(e.phone, std::optional<QString>("(11) 97777-2222"));
        QCOMPARE(e.email, std::optional<QString>("ana@example.com"));
        QCOMPARE(e.image, std::optional<QString>("ana.png"));
        QCOMPARE(e.employeeRoleId, std::optional<qint64>(2));
        QCOMPARE(e.vendorId, std::optional<qint64>(1));
        QCOMPARE(e.restaurantId, std::optional<qint64>(10));
        QCOMPARE(e.status, std::optional<qint64>(1));
        QVERIFY(e.role);
        QCOMPARE(e.role->name, std::optional<QString>("Garçom"));
        QCOMPARE(e.role->moduleList(), QStringList{"tables"});
        QCOMPARE(e.commissionType, std::optional<QString>("fixed"));
        QCOMPARE(e.commissionValue, std::optional<double>(2.5));
    }

    // A key holding null must read like a missing key, so both objects equal a default model.
    void emptyObjectReadsAsAllAbsent() {
        QCOMPARE(EmployeeModel::fromJson(Json::object()), EmployeeModel());
        QCOMPARE(EmployeeModel::fromJson(parsed(R"({"id":null,"role":null,"phone":null})")),
                 EmployeeModel());
    }

    // The status may come as a boolean or as a number; both end as an integer, true as 1 and false
    // as 0. Both models share this rule, so each row checks the two of them.
    void status_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<qint64>>("status");
        QTest::newRow("true") << "true" << std::optional<qint64>(1);
        QTest::newRow("false") << "false" << std::optional<qint64>(0);
        QTest::newRow("one") << "1" << std::optional<qint64>(1);
        QTest::newRow("zero") << "0" << std::optional<qint64>(0);
        QTest::newRow("null") << "null" << std::optional<qint64>();
    }
    void status() {
        QFETCH(QString, value);
        QFETCH(std::optional<qint64>, status);
        const Json json = parsed(QStringLiteral(R"({"status":%1})").arg(value));
        QCOMPARE(EmployeeModel::fromJson(json).status, status);
        QCOMPARE(EmployeeRoleModel::fromJson(json).status, status);
    }

    // The value may be a number or a text with a point as its decimal sign, with blanks around it
    // allowed. Anything else reads as absent and leaves the rest of the record usable, unlike the
    // typed keys below, where a wrong type throws.
    void commissionValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<double>>("read");
        QTest::newRow("number 10") << "10" << std::optional<double>(10.0);
        QTest::newRow("text 10") << R"("10")" << std::optional<double>(10.0);
        QTest::newRow("fraction") << "12.5" << std::optional<double>(12.5);
        QTest::newRow("text with decimals") << R"("5.00")" << std::optional<double>(5.0);
        QTest::newRow("text with blanks") << R"(" 7.5 ")" << std::optional<double>(7.5);
        QTest::newRow("comma") << R"("12,5")" << std::optional<double>();
        // A grouping comma is not skipped: the text is refused as a whole and not cut down to 1.
        QTest::newRow("thousands") << R"("1,234.5")" << std::optional<double>();
        QTest::newRow("letters") << R"("dez")" << std::optional<double>();
        QTest::newRow("number and letters") << R"("10 reais")" << std::optional<double>();
        QTest::newRow("empty text") << R"("")" << std::optional<double>();
        // Number parsers commonly accept inf as a double, so this row makes sure that only finite
        // values come through.
        QTest::newRow("infinite text") << R"("inf")" << std::optional<double>();
        QTest::newRow("null") << "null" << std::optional<double>();
        QTest::newRow("boolean") << "true" << std::optional<double>();
        QTest::newRow("object") << "{}" << std::optional<double>();
    }
    void commissionValue() {
        QFETCH(QString, value);
        QFETCH(std::optional<double>, read);
        // The row text is inserted as raw JSON, so the quotes in a row decide whether the value is
        // a string or a number.
        const Json json = parsed(QStringLiteral(R"({"commission_value":%1})").arg(value));
        QCOMPARE(EmployeeModel::fromJson(json).commissionValue, read);
    }

    // A value of another type than its key's fails the whole record.
    void wrongTypesFailTheRecord_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("number in phone") << R"({"phone":11999990000})";
        QTest::newRow("text in id") << R"({"id":"4"})";
        // A whole number written as 2.0 is still a fraction type in JSON and is refused for an
        // integer key.
        QTest::newRow("fraction in role id") << R"({"employee_role_id":2.0})";
        QTest::newRow("text in status") << R"({"status":"1"})";
        QTest::newRow("number in commission type") << R"({"commission_type":1})";
        QTest::newRow("role as text") << R"({"role":"Gerente"})";
        // The error comes from the nested role and must pass through the employee, not leave it
        // with an empty role.
        QTest::newRow("role with a list of modules") << R"({"role":{"modules":["pos"]}})";
        QTest::newRow("not an object") << R"(["Ana"])";
    }
    void wrongTypesFailTheRecord() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, EmployeeModel::fromJson(parsed(json)));
    }

    // The role alone follows the same strictness. Its modules key has to be a string, so a real
    // JSON list throws here, even though the string "[\"pos\"]" is the normal form.
    void roleWrongTypes_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("modules as a list") << R"({"modules":["pos","order"]})";
        QTest::newRow("name as number") << R"({"name":3})";
        QTest::newRow("id as text") << R"({"id":"3"})";
        QTest::newRow("restaurant as fraction") << R"({"restaurant_id":10.5})";
    }
    void roleWrongTypes() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, EmployeeRoleModel::fromJson(parsed(json)));
    }

    // Once the modules text has been accepted, its content can no longer fail the record: whatever
    // is not a JSON list gives no keys. Inside a list the order is kept, unknown keys stay, and
    // numbers become texts, so [1,2] gives "1" and "2".
    void moduleList_data() {
        QTest::addColumn<QString>("modules");  // the stored text; "<none>" for null
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("absent") << "<none>" << QStringList();
        QTest::newRow("empty text") << "" << QStringList();
        QTest::newRow("empty list") << "[]" << QStringList();
        QTest::newRow("keys in stored order")
            << R"(["pos","order","chat"])" << QStringList{"pos", "order", "chat"};
        QTest::newRow("numbers become texts") << "[1,2]" << QStringList{"1", "2"};
        QTest::newRow("unknown keys kept")
            << R"(["table_reprint","x"])" << QStringList{"table_reprint", "x"};
        QTest::newRow("an object") << R"({"pos":true})" << QStringList();
        QTest::newRow("invalid JSON") << "[pos, order" << QStringList();
        QTest::newRow("a bare text") << "pos" << QStringList();
    }
    void moduleList() {
        QFETCH(QString, modules);
        QFETCH(QStringList, keys);
        Json json{{"id", 1}};
        json["modules"] = modules == "<none>" ? Json() : Json(modules.toStdString());
        QCOMPARE(EmployeeRoleModel::fromJson(json).moduleList(), keys);
    }

    // A role always writes all its keys, unset ones as null. Comparing the dumped text also checks
    // the key order.
    void roleIsWrittenWithItsFiveKeys() {
        EmployeeRoleModel role;
        role.id = 3;
        role.name = "Caixa";
        role.modules = R"(["cashier","pos"])";
        // The modules go out as an escaped string. Written as a list, they would be refused by
        // fromJson(), and the round trip below would throw.
        QCOMPARE(QString::fromStdString(role.toJson().dump()),
                 QStringLiteral("{\"id\":3,\"name\":\"Caixa\",\"modules\":"
                                "\"[\\\"cashier\\\",\\\"pos\\\"]\","
                                "\"status\":null,\"restaurant_id\":null}"));
        QCOMPARE(EmployeeRoleModel::fromJson(role.toJson()), role);
    }

    // Compares the exact text first, then the key order with a role present, then the trip through
    // a route.
    void employeeIsWrittenInOrder() {
        EmployeeModel e;
        e.id = 4;
        e.fName = "Ana";
        e.employeeRoleId = 2;
        e.commissionType = "percentage";
        e.commissionValue = 5.0;
        // Without a role the key is left out, the others stand as null.
        QCOMPARE(QString::fromStdString(e.toJson().dump()),
                 QStringLiteral(R"({"id":4,"f_name":"Ana","l_name":null,"phone":null,)"
                                R"("email":null,"image":null,"employee_role_id":2,)"
                                R"("vendor_id":null,"restaurant_id":null,"status":null,)"
                                R"("commission_type":"percentage","commission_value":5.0})"));
        EmployeeRoleModel role;
        role.id = 2;
        role.name = "Garçom";
        e.role = role;
        const Json written = e.toJson();
        // The keys are collected in iteration order, which shows that role, when present, sits
        // between status and commission_type and not at the end.
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, QStringList({"id", "f_name", "l_name", "phone", "email", "image",
                                    "employee_role_id", "vendor_id", "restaurant_id", "status",
                                    "role", "commission_type", "commission_value"}));
        // The form reads back what the route carried.
        QCOMPARE(EmployeeModel::fromJson(written), e);
        // The route carries the whole record in its data parameter. Parsing must undo the encoding
        // completely, including the ç in the role name and the JSON text nested inside JSON.
        const QString route = RouteHelper::getAddEmployeeRoute(e);
        QVERIFY(route.startsWith("/add-employee?data="));
        const RouteMatch match = RouteHelper::parse(route);
        QCOMPARE(RouteHelper::readObjectAs<EmployeeModel>(match.params, "data"),
                 std::optional<EmployeeModel>(e));
        // Without an employee the parameter is still there and holds the text null, the route for
        // adding a new one.
        QCOMPARE(RouteHelper::getAddEmployeeRoute(), QStringLiteral("/add-employee?data=null"));
    }
};

}  // namespace EmployeeModelTest

// Only a core application is needed, as nothing here draws. The moc output is included after it
// because the test class lives in this source file.
QTEST_GUILESS_MAIN(EmployeeModelTest::TestEmployeeModel)
#include "tst_employee_model.moc"
