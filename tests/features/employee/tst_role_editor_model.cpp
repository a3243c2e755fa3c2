/*
 * Checks the editing of an employee role: which modules are selected, the labels that follow from
 * that, validation and saving. Most slots build a model from a role whose modules are JSON text,
 * toggle keys, categories or everything, and compare the ordered selection afterwards. Order
 * matters throughout, because the selection is sent to the back end as it stands. The last slot
 * runs the save through the real controller against a scripted back end and waits for the role
 * list to reload before the fixture is destroyed.
 */
#include <QtTest>

#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/models/permission_module.h"
#include "features/employee/employee_registration.h"
#include "features/employee/helpers/role_editor_model.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace RoleEditorModelTest {

namespace {

const QString vendas = QStringLiteral("Vendas & PDV");
const QString impressao = QStringLiteral("Impressão");
const QString equipe = QStringLiteral("Equipe & Clientes");

// The id makes the model an update of role 5, which also decides the path used when saving. The
// modules are raw JSON text, as the role model keeps them, so the tests can hand in duplicates and
// unknown keys.
EmployeeRoleModel storedRole(const char* modulesJson) {
    EmployeeRoleModel role;
    role.id = 5;
    role.name = "Caixa";
    role.modules = QString::fromUtf8(modulesJson);
    return role;
}

// Table order is the order that marking everything must produce, so this list serves as the
// expected value.
QStringList allKeys() {
    QStringList keys;
    for (const PermissionModule& m : permissionModules()) keys.append(m.key);
    return keys;
}

}  // namespace

class TestRoleEditorModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newAndEditedRoles() {
        // A model built without a role has no id, and that alone makes it a new role with its own
        // title and button label.
        const RoleEditorModel fresh;
        QVERIFY(!fresh.isUpdate());
        QCOMPARE(fresh.title(), QStringLiteral("Novo cargo"));
        QCOMPARE(fresh.saveButtonLabel(), QStringLiteral("Criar cargo"));
        QCOMPARE(fresh.initialName(), QString());
        QVERIFY(fresh.selectedKeys().isEmpty());

        // The label of the save button for an edited role comes from the translations, so the
        // table and the locale must be set before it is read.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {{"update", "Atualizar"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
        const RoleEditorModel edited(storedRole(R"(["pos","order","pos"])"));
        QVERIFY(edited.isUpdate());
        QCOMPARE(edited.roleId(), std::optional<qint64>(5));
        QCOMPARE(edited.title(), QStringLiteral("Editar cargo"));
        QCOMPARE(edited.saveButtonLabel(), QStringLiteral("Atualizar"));
        QCOMPARE(edited.initialName(), QStringLiteral("Caixa"));
        // Stored order, no duplicates.
        QCOMPARE(edited.selectedKeys(), QStringList({"pos", "order"}));
        // The translations are shared by the whole process; emptying them keeps this entry out of
        // the slots that follow.
        Messages::install({});

        // The name is left unset here, and the editor has to start with an empty text instead.
        EmployeeRoleModel unnamed;
        unnamed.id = 6;
        QCOMPARE(RoleEditorModel(unnamed).initialName(), QString());
    }

    void togglingKeepsSelectionOrder() {
        RoleEditorModel model(storedRole(R"(["tables","pos"])"));
        model.toggle("chat");
        QCOMPARE(model.selectedKeys(), QStringList({"tables", "pos", "chat"}));
        // A key taken out and put back does not return to its old place: [tables, pos, chat]
        // becomes [pos, chat] and then [pos, chat, tables].
        model.toggle("tables");
        QCOMPARE(model.selectedKeys(), QStringList({"pos", "chat"}));
        model.toggle("tables");
        QCOMPARE(model.selectedKeys(), QStringList({"pos", "chat", "tables"}));
        QVERIFY(model.isSelected("tables"));
        // Keys are compared with their case.
        QVERIFY(!model.isSelected("Tables"));
    }

    void categoryCounts_data() {
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("all");
        QTest::newRow("none of twelve") << "[]" << vendas << "0/12" << false;
        // Four keys are selected, but chat belongs to another category, so the count is 3 of 12.
        QTest::newRow("three of twelve")
            << R"(["order","pos","delivery","chat"])" << vendas << "3/12" << false;
        // The legacy key is missing from the table and belongs to no category; only printer
        // counts, which gives 1/5.
        QTest::newRow("unknown keys do not count")
            << R"(["table_reprint","printer"])" << impressao << "1/5" << false;
        // The keys stand in another order than in the table, since a full category depends on
        // which keys are there and not on their order.
        QTest::newRow("whole category") << R"(["print_templates","printer","print_points",)"
                                           R"("comprovantes","print_sharing"])"
                                        << impressao << "5/5" << true;
        QTest::newRow("team") << R"(["employee","access_control"])" << equipe << "2/5" << false;
        QTest::newRow("single module category") << R"(["fiscal"])"
                                                << "Fiscal"
                                                << "1/1" << true;
    }
    void categoryCounts() {
        QFETCH(QString, modules);
        QFETCH(QString, category);
        QFETCH(QString, count);
        QFETCH(bool, all);
        // The temporary byte array lives until the end of this statement, and storedRole() has
        // copied the text into a QString by then.
        const RoleEditorModel model(storedRole(modules.toUtf8().constData()));
        QCOMPARE(model.countText(category), count);
        QCOMPARE(model.categoryAllSelected(category), all);
        QCOMPARE(
            model.categoryButtonTooltip(category),
            all ? QStringLiteral("Limpar categoria") : QStringLiteral("Marcar categoria toda"));
    }

    void markingACategoryAppendsTheRestInTableOrder() {
        RoleEditorModel model(storedRole(R"(["chat","print_sharing","printer"])"));
        // Two of the five keys are selected, so the toggle fills the category. The selected ones
        // stay where they are, and the three missing ones are appended in table order.
        model.toggleCategory(impressao);
        QCOMPARE(model.selectedKeys(),
                 QStringList({"chat", "print_sharing", "printer", "print_points", "comprovantes",
                              "print_templates"}));
        QCOMPARE(model.countText(impressao), QStringLiteral("5/5"));
        // A full category is cleared; the other keys keep their place.
        model.toggleCategory(impressao);
        QCOMPARE(model.selectedKeys(), QStringList({"chat"}));
    }

    void selectAllAndClear() {
        // One known and one unknown key: far from everything, so the first toggle must fill rather
        // than clear.
        RoleEditorModel model(storedRole(R"(["chat","table_reprint"])"));
        QCOMPARE(model.selectAllLabel(), QStringLiteral("Marcar todas"));
        model.toggleAll();
        // Everything in table order; the set is emptied first, so the unknown key is gone.
        QCOMPARE(model.selectedKeys(), allKeys());
        QVERIFY(model.allSelected());
        QCOMPARE(model.selectAllLabel(), QStringLiteral("Limpar"));
        for (const QString& category : permissionCategories())
            QVERIFY(model.categoryAllSelected(category));
        // One missing module is enough to bring back the label for marking everything.
        model.toggle("pos");
        QVERIFY(!model.allSelected());
        QCOMPARE(model.selectAllLabel(), QStringLiteral("Marcar todas"));
        // The key now stands last instead of in its table position, yet the selection is complete
        // again, as order plays no part in that test.
        model.toggle("pos");
        QVERIFY(model.allSelected());
        model.toggleAll();
        QVERIFY(model.selectedKeys().isEmpty());
    }

    // Keys the table lacks stay selected, are saved back and count towards "everything".
    void unknownKeysAreKeptAndCounted() {
        // One key is removed and one unknown key added, so the selection holds as many keys as the
        // table: 37 - 1 + 1 = 37. That makes allSelected() true although panel is missing.
        QStringList stored = allKeys();
        stored.removeOne("panel");
        stored.prepend(legacyTableReprintModule);
        QString modules = QStringLiteral("[");
        for (const QString& key : stored) modules += "\"" + key + "\",";
        // Removes the comma after the last key. The list must not be empty, or the opening bracket
        // would go instead.
        modules.chop(1);
        modules += "]";
        RoleEditorModel model(storedRole(modules.toUtf8().constData()));
        QCOMPARE(model.selectedKeys().first(), legacyTableReprintModule);
        QVERIFY(!isPermissionModule(legacyTableReprintModule));
        QVERIFY(model.allSelected());
        QCOMPARE(model.selectAllLabel(), QStringLiteral("Limpar"));
        // The category count looks at its own four modules, so it shows the gap that the total
        // hides.
        QCOMPARE(model.countText("Loja & Configurações"), QStringLiteral("3/4"));
        model.toggle("panel");
        QCOMPARE(model.selectedKeys().last(), QStringLiteral("panel"));
        QCOMPARE(model.selectedKeys().first(), legacyTableReprintModule);
    }

    void validation_data() {
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");  // empty: none
        // Blanks alone are no name, so the name must be trimmed before it is tested.
        QTest::newRow("name of blanks, with modules") << R"(["pos"])"
                                                      << "   "
                                                      << "Digite o nome do cargo.";
        // Both the name and the modules are missing here, and only the complaint about the name is
        // given.
        QTest::newRow("name checked first") << "[]"
                                            << ""
                                            << "Digite o nome do cargo.";
        QTest::newRow("no module") << "[]"
                                   << "Caixa"
                                   << "Selecione pelo menos um módulo de permissão.";
        QTest::newRow("an unknown key is a module") << R"(["table_reprint"])"
                                                    << "Caixa"
                                                    << "";
        QTest::newRow("fine") << R"(["pos"])"
                              << " Caixa "
                              << "";
    }
    void validation() {
        QFETCH(QString, modules);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const RoleEditorModel model(storedRole(modules.toUtf8().constData()));
        // No error is an unset optional; turning it into an empty string lets it match the rows
        // that expect none.
        QCOMPARE(model.validate(name).value_or(QString()), error);
    }

    void saveSendsTheSelectionInOrder() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        registerEmployee();
        EmployeeController& controller = Get::find<EmployeeController>();
        // The answers are set before the save starts. A successful save sends the update and then
        // reads the role list again, so both paths need one.
        wiring.backend().respond("POST", "/api/v1/vendor/employee/role/update/5",
                                 ScriptedResponse::json(200, Json::object()));
        wiring.backend().respond("GET", "/api/v1/vendor/employee/role/list",
                                 ScriptedResponse::json(200, Json::array()));

        // The first key is outside the table and must still reach the back end, in its place ahead
        // of the others.
        RoleEditorModel model(storedRole(R"(["table_reprint","tables"])"));
        model.toggle("chat");
        QVERIFY(awaitTask(model.save(&controller, "  Caixa Noturno ")));
        // The whole body is compared, so the trimmed name, the order of the fields and the order
        // of the keys are all fixed here.
        QCOMPARE(
            QString::fromUtf8(
                wiring.backend().requestsTo("/api/v1/vendor/employee/role/update/5").first().body),
            QStringLiteral(
                R"({"name":"Caixa Noturno","modules":["table_reprint","tables","chat"]})"));

        // A refused save sends nothing and says why.
        RoleEditorModel empty;
        // The name is fine but no module is selected, so validation stops the save before any
        // request.
        QVERIFY(!awaitTask(empty.save(&controller, "Caixa")));
        QCOMPARE(wiring.snackbars().custom.last().message,
                 QStringLiteral("Selecione pelo menos um módulo de permissão."));
        QVERIFY(wiring.snackbars().custom.last().isError);
        QCOMPARE(wiring.backend().requestCount("/api/v1/vendor/employee/role/store"), 0);

        // A new role is stored, not updated.
        wiring.backend().respond("POST", "/api/v1/vendor/employee/role/store",
                                 ScriptedResponse::json(201, Json::object()));
        // The refused save left the model usable: one key more and the same object can be saved.
        empty.toggle("pos");
        QVERIFY(awaitTask(empty.save(&controller, "Caixa")));
        QCOMPARE(wiring.backend().requestCount("/api/v1/vendor/employee/role/store"), 1);
        // Both reloads of the roles end before the wiring goes.
        QTRY_COMPARE(wiring.backend().requestCount("/api/v1/vendor/employee/role/list"), 2);
        // A request may be counted before its answer has been handled, so the count alone is not
        // enough; the client must also be idle. Otherwise a reload could still be using the
        // fixture while it is being destroyed.
        QTRY_COMPARE(wiring.client().requestsRunning(), 0);
        QTRY_VERIFY(controller.roleList());
    }
};

}  // namespace RoleEditorModelTest

QTEST_GUILESS_MAIN(RoleEditorModelTest::TestRoleEditorModel)
#include "tst_role_editor_model.moc"
