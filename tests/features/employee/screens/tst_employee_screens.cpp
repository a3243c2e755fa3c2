/*
 * Drives the staff list, the role editor and the employee form as live widgets against a scripted
 * back end, and checks what is painted, what is sent and which snackbars appear. The screen tests
 * call wire() first, which builds the fixture, registers the features and scripts both list
 * answers, and then openStaff(), which waits for the screen and its data. From there they click or
 * call into the widgets and wait for the effect. All of them work through the fixture, the hosted
 * navigator and the controller found through Get, and cleanup() takes these down again in the
 * order they depend on each other.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

#include <memory>

#include "common/widgets/application_theme.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/access_control/access_control_registration.h"
#include "features/access_control/widgets/access_control_checklist.h"
#include "features/auth/auth_registration.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/employee_registration.h"
#include "features/employee/screens/add_employee_screen.h"
#include "features/employee/screens/add_role_screen.h"
#include "features/employee/screens/employee_routes.h"
#include "features/employee/screens/employee_screen.h"
#include "features/employee/widgets/employee_access_control_section.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/painted_cards.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace EmployeeScreensTest {

namespace {

// The ids inside the last three paths belong to the records below: role 3 is Gerente, role 4 is
// Garçom and employee 11 is Ana. Changing an id in roles() or employees() means changing its path
// too.
const QString employeeListPath = QStringLiteral("/api/v1/vendor/employee/list");
const QString roleListPath = QStringLiteral("/api/v1/vendor/employee/role/list");
const QString storePath = QStringLiteral("/api/v1/vendor/employee/store");
const QString roleStorePath = QStringLiteral("/api/v1/vendor/employee/role/store");
const QString roleUpdatePath = QStringLiteral("/api/v1/vendor/employee/role/update/3");
const QString roleDeletePath = QStringLiteral("/api/v1/vendor/employee/role/delete/4");
const QString employeeSettingsPath = QStringLiteral("/api/v1/vendor/employee/11/access-control");

// The modules value is itself JSON text inside a string, hence the double escaping. Role 3 holds
// four keys whose order the editor test relies on, role 4 lacks "access_control", and role 5 has
// an empty string, which has to read as no modules.
Json roles() {
    return Json::parse(
        "[{\"id\": 3, \"name\": \"Gerente\", \"modules\": "
        "\"[\\\"order\\\",\\\"table_reprint\\\",\\\"access_control\\\",\\\"printer\\\"]\"}, "
        "{\"id\": 4, \"name\": \"Garçom\", \"modules\": \"[\\\"tables\\\"]\"}, "
        "{\"id\": 5, \"name\": \"Caixa\", \"modules\": \"\"}]");
}

// The names cover the edge cases of a card title: Bruno's last name is null and Carla's first name
// is padded with spaces. Nobody holds role 5, so filtering by it matches no one.
Json employees() {
    return Json::parse(
        "[{\"id\": 11, \"f_name\": \"Ana\", \"l_name\": \"Costa\", \"email\": \"ana@cantina.com\", "
        "\"phone\": \"+55 11 98888-7777\", \"employee_role_id\": 3, "
        "\"role\": {\"id\": 3, \"name\": \"Gerente\"}}, "
        "{\"id\": 12, \"f_name\": \"Bruno\", \"l_name\": null, \"email\": \"bruno@cantina.com\", "
        "\"employee_role_id\": 4, \"role\": {\"id\": 4, \"name\": \"Garçom\"}}, "
        "{\"id\": 13, \"f_name\": \" Carla \", \"l_name\": \"Dias\", \"email\": \"c@cantina.com\", "
        "\"employee_role_id\": 4, \"role\": {\"id\": 4, \"name\": \"Garçom\"}}]");
}

// Returns the first part with that name. The "<absent>" marker keeps a field that was not sent
// apart from one sent with an empty value, which a plain empty string could not do.
QString fieldOf(const RecordedRequest& request, const QString& name) {
    for (const RecordedPart& part : request.parts)
        if (part.name == name) return QString::fromUtf8(part.bytes);
    return QStringLiteral("<absent>");
}

}  // namespace

class TestEmployeeScreens final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after _wiring, so that it is destroyed first even without cleanup(): the hosted
    // screens go before the fixture they work with.
    std::unique_ptr<HostedNavigator> _hosted;
    // Borrowed from _hosted, like _navigator, and valid only until _hosted is reset.
    NavigatorHostWidget* _host = nullptr;
    Navigator* _navigator = nullptr;

    // Dereferences _wiring, so it may be called only after wire().
    BackendDouble& backend() { return _wiring->backend(); }
    EmployeeController& controller() { return Get::find<EmployeeController>(); }

    // Takes the two lists as parameters so that a test can start with other data; by default it
    // uses the three employees and three roles above.
    void wire(const Json& staff = employees(), const Json& roleList = roles()) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"), QStringLiteral("vendor"));
        registerAuth();
        registerEmployee();
        registerAccessControl();
        Get::createStartObjects();
        registerEmployeeRoutes();
        // Both answers are scripted before a screen is opened, because opening the staff screen is
        // what makes openStaff() expect the two lists to arrive.
        backend().respond("GET", employeeListPath, ScriptedResponse::json(200, staff));
        backend().respond("GET", roleListPath, ScriptedResponse::json(200, roleList));
        _hosted = std::make_unique<HostedNavigator>(QSize(1000, 720));
        QVERIFY(_hosted->exposed());
        _host = &_hosted->host();
        _navigator = &_hosted->navigator();
    }

    template <class T>
    T* find(const QString& name) const {
        // Gives null when no child has that type and object name. The tests use this both to wait
        // for a widget and to assert that it is gone.
        return _host->findChild<T*>(name);
    }
    EmployeeScreen* staffScreen() const { return find<EmployeeScreen>("employeeScreen"); }
    // Reads the cards as painted in the given tab and turns each into one line, such as "Ana Costa
    // / Gerente"; a missing or empty subtitle leaves the title alone. The tab must exist, since
    // the found widget is dereferenced.
    QStringList cardTitles(const char* tab) const {
        QStringList out;
        auto* area = find<QWidget>(QLatin1String(tab));
        for (const PaintedCard& card : paintedCards(*area)) {
            QStringList texts{card.shows().title};
            if (card.shows().subtitle && !card.shows().subtitle->isEmpty())
                texts.append(*card.shows().subtitle);
            out.append(texts.join(QStringLiteral(" / ")));
        }
        return out;
    }
    // Marks the messages that are not errors with " (ok)", so one string comparison checks both
    // the wording and the kind. The list grows during a test, which is why later checks look at
    // its last entry.
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom)
            out.append(s.message + (s.isError ? "" : " (ok)"));
        return out;
    }
    void openStaff() {
        _navigator->toNamed(RouteHelper::employee);
        QTRY_VERIFY(staffScreen());
        // The lists are optionals, so this waits until they are loaded, not until they have
        // entries: an empty list from the back end also ends the wait.
        QTRY_VERIFY(controller().employeeList() && controller().roleList());
        settle();
    }
    // Forms and dialogs stay open here, with the flows that await them: only the client and the
    // queued events come to rest.
    void settle() {
        // The client has to be idle first: its last answer may still queue work for the widgets,
        // and running the queue afterwards delivers that too.
        QTRY_VERIFY(_wiring->idle());
        EventLoop::runQueued();
    }

private Q_SLOTS:
    // Runs once before the tests. The light theme set here is the state the tests start from, so a
    // test that switches the theme has to switch it back.
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void cleanup() {
        // modulesSubtitle() never calls wire(), so there may be no fixture to settle.
        if (_wiring) {
            QVERIFY(_wiring->settle());
        }
        // The borrowed pointers are cleared before their owner goes, then the screens are
        // destroyed while the fixture still exists, and the fixture goes last.
        _host = nullptr;
        _navigator = nullptr;
        _hosted.reset();
        _wiring.reset();
    }

    void modulesSubtitle_data() {
        // Only a count of one takes the singular; zero takes the plural, as twelve does.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 módulos liberados";
        QTest::newRow("one") << 1 << "1 módulo liberado";
        QTest::newRow("many") << 12 << "12 módulos liberados";
    }
    // The text comes from a static function, so this test needs no fixture and no screen.
    void modulesSubtitle() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(EmployeeScreen::modulesSubtitle(count), text);
    }

    // Both tabs in both forms; the role chips filter the list and keep their choice across a
    // reopening; a filter that matches nobody keeps the chips over the empty text.
    void theStaffScreenShowsBothTabsInBothForms() {
        wire();
        openStaff();
        // "Carla  Dias" has two spaces: one is the trailing space of the stored first name and one
        // joins the names, while the leading space is trimmed away. Bruno's null last name leaves
        // nothing behind.
        QCOMPARE(cardTitles("employeesTab"),
                 QStringList({"Ana Costa / Gerente", "Bruno / Garçom", "Carla  Dias / Garçom"}));
        QVERIFY(find<QWidget>("employeeRoleChips"));
        // The check mark is part of the chip's text and shows the current choice; with no filter
        // set, that is the chip for all roles.
        QCOMPARE(find<QPushButton>("roleChipAll")->text(), QStringLiteral("✓ Todos"));
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_screen_employees_list")));
        applyApplicationTheme(buildDarkTheme(QColor(0xFF, 0x7A, 0x00)));
        // The new style reaches the widgets through queued events, so these run before the picture
        // is taken.
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_screen_employees_list_dark")));
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));

        // The chip's object name ends in the role id. Role 4 leaves employees 12 and 13 and drops
        // Ana, who has role 3.
        QTest::mouseClick(find<QPushButton>("roleChip_4"), Qt::LeftButton);
        QTRY_COMPARE(cardTitles("employeesTab"),
                     QStringList({"Bruno / Garçom", "Carla  Dias / Garçom"}));
        QCOMPARE(controller().filterRoleId(), std::optional<qint64>(4));

        // The choice between list and grid belongs to the screen and not to one tab, so it is not
        // made again for the roles tab below.
        QTest::mouseClick(staffScreen()->findChild<ListGridToggle*>()->gridButton(),
                          Qt::LeftButton);
        QVERIFY(staffScreen()->isGrid());
        settle();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_screen_employees_grid")));

        staffScreen()->setCurrentTab(1);
        settle();
        // The counts come from the modules text of each role: four keys, one key, and 0 for the
        // empty string.
        QCOMPARE(cardTitles("rolesTab"),
                 QStringList({"Gerente / 4 módulos liberados", "Garçom / 1 módulo liberado",
                              "Caixa / 0 módulos liberados"}));
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_screen_roles_grid")));
        staffScreen()->setGrid(false);
        settle();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_screen_roles_list")));

        // The filter outlives the screen.
        _navigator->back();
        // The old screen has to be gone before openStaff() runs, or its wait for a staff screen
        // would be met by the one that is closing.
        QTRY_VERIFY(!staffScreen());
        openStaff();
        QTRY_COMPARE(cardTitles("employeesTab"),
                     QStringList({"Bruno / Garçom", "Carla  Dias / Garçom"}));
        QCOMPARE(find<QPushButton>("roleChip_4")->text(), QStringLiteral("✓ Garçom"));
        // Tapping the chosen chip again clears the filter.
        QTest::mouseClick(find<QPushButton>("roleChip_4"), Qt::LeftButton);
        QTRY_COMPARE(cardTitles("employeesTab").size(), 3);

        // Set on the controller directly, and the open screen has to follow. Role 5 exists but has
        // no staff, so this is a filter without matches and not an empty staff list.
        controller().setFilterRole(5);
        QTRY_VERIFY(find<QLabel>("employeesEmpty"));
        QVERIFY(find<QWidget>("employeeRoleChips"));
        QCOMPARE(find<QLabel>("employeesEmpty")->text(),
                 QStringLiteral("Nenhum funcionário encontrado"));
    }

    // No staff at all: the text alone, even with roles; no roles: the roles tab's empty state.
    void emptyListsShowTheirTexts() {
        // Both lists load successfully and are empty, which is a different state from lists that
        // have not loaded.
        wire(Json::array(), Json::array());
        openStaff();
        QVERIFY(find<QLabel>("employeesEmpty"));
        QVERIFY(!find<QWidget>("employeeRoleChips"));
        staffScreen()->setCurrentTab(1);
        QCOMPARE(find<QLabel>("rolesEmptyText")->text(), QStringLiteral("Nenhum cargo cadastrado"));
    }

    // Deleting a role asks with its name, sends the delete, closes the dialog, says so and
    // reloads only the roles.
    void deletingARoleAsksWithItsName() {
        wire();
        // The answer is a 201, which has to count as success for a delete as well.
        backend().respond("DELETE", roleDeletePath, ScriptedResponse::json(201, Json::object()));
        openStaff();
        staffScreen()->setCurrentTab(1);
        settle();
        const PaintedCard card = paintedCard(*_host, "roleCard_4");
        QVERIFY(card);
        QVERIFY(card.choose(QStringLiteral("delete")));
        ConfirmationDialogWidget* dialog = nullptr;
        // The dialog appears some time after the choice, so it is polled for; the extra
        // parentheses mark the assignment inside the condition as intended.
        QTRY_VERIFY((dialog = _host->findChild<ConfirmationDialogWidget*>()));
        QCOMPARE(dialog->findChild<QLabel*>("dialogDescription")->text(),
                 QStringLiteral("Tem certeza que quer excluir o cargo \"Garçom\"?"));
        // The counts are taken just before confirming, so the checks below measure only what the
        // deletion causes: one more fetch of the roles and none of the staff.
        const int staffFetches = backend().requestCount(employeeListPath);
        const int roleFetches = backend().requestCount(roleListPath);
        QTest::mouseClick(dialog->rightButton(), Qt::LeftButton);
        QTRY_COMPARE(snackbars(), QStringList{"Cargo excluído com sucesso. (ok)"});
        QTRY_VERIFY(!_host->findChild<ConfirmationDialogWidget*>());
        QTRY_COMPARE(backend().requestCount(roleListPath), roleFetches + 1);
        // Compared without waiting, because the roles fetch has already been seen by then.
        QCOMPARE(backend().requestCount(employeeListPath), staffFetches);
        // Closing the dialog must not take the screen beneath it away as well.
        QVERIFY(staffScreen());
    }

    // The role editor keeps a stored key it has no tile for, counts it and saves it back, in
    // selection order; the category button appends the rest in table order.
    void theRoleEditorKeepsUnknownKeys() {
        wire();
        backend().respond("POST", roleUpdatePath, ScriptedResponse::json(200, Json::object()));
        openStaff();
        staffScreen()->setCurrentTab(1);
        settle();
        QVERIFY(paintedCard(*_host, "roleCard_3").choose(QStringLiteral("edit")));
        AddRoleScreen* editor = nullptr;
        QTRY_VERIFY((editor = find<AddRoleScreen>("addRoleScreen")));
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Gerente"));
        QVERIFY(editor->moduleCheck("order")->isChecked());
        // The stored key "table_reprint" has no check box, so the lookup gives null. It must still
        // be in the request at the end.
        QVERIFY(!editor->moduleCheck("table_reprint"));
        // Of the four stored keys only "printer" falls in this category, hence one of five.
        QCOMPARE(editor->categoryCount("Impressão")->text(), QStringLiteral("1/5"));
        // The tooltip names what the next click will do: a partly marked category gets filled, a
        // full one gets cleared.
        QCOMPARE(editor->categoryButton("Impressão")->toolTip(),
                 QStringLiteral("Marcar categoria toda"));
        QTest::mouseClick(editor->categoryButton("Impressão"), Qt::LeftButton);
        QCOMPARE(editor->categoryCount("Impressão")->text(), QStringLiteral("5/5"));
        QCOMPARE(editor->categoryButton("Impressão")->toolTip(),
                 QStringLiteral("Limpar categoria"));
        QVERIFY(editor->selectAllButton()->text().endsWith(QStringLiteral("Marcar todas")));
        // The click goes to the whole tile and not to its check box, and the box has to follow.
        QTest::mouseClick(editor->findChild<QWidget*>("roleModule_chat"), Qt::LeftButton);
        QVERIFY(editor->moduleCheck("chat")->isChecked());
        settle();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("role_editor")));

        // A name of spaces only counts as empty. The refusal is shown before save() returns, so it
        // is compared without waiting, and the request count of one below proves that this attempt
        // sent nothing.
        editor->nameField()->setText(QStringLiteral("   "));
        editor->save();
        QCOMPARE(snackbars(), QStringList{"Digite o nome do cargo."});
        editor->nameField()->setText(QStringLiteral(" Gerente geral "));
        editor->save();
        QTRY_COMPARE(backend().requestCount(roleUpdatePath), 1);
        // The name is trimmed, and the nine keys show the order: the four stored ones as they
        // were, then the four the category button added, then "chat", which was clicked last.
        // "printer" was already marked and is not repeated.
        QCOMPARE(json::toText(backend().requestsTo(roleUpdatePath).first().json()),
                 QStringLiteral("{\"name\":\"Gerente geral\",\"modules\":[\"order\","
                                "\"table_reprint\",\"access_control\",\"printer\","
                                "\"print_points\",\"comprovantes\",\"print_sharing\","
                                "\"print_templates\",\"chat\"]}"));
        QTRY_VERIFY(!find<AddRoleScreen>("addRoleScreen"));
        QCOMPARE(snackbars().last(), QStringLiteral("Cargo atualizado com sucesso. (ok)"));
    }

    // An employee whose role grants "access_control": the section loads that employee's
    // settings, saves them with its own button, and goes when another role is chosen.
    void theEmployeeFormEmbedsTheChecklist() {
        wire();
        // Only "cancel_items" is stored as true, so one box is checked on loading and
        // "group_tables" can be switched on by the test.
        backend().respond(
            "GET", employeeSettingsPath,
            ScriptedResponse::json(200, Json::parse("{\"settings\": {\"cancel_items\": true}}")));
        // Held back so that the section can be observed while its save is still under way.
        backend().respond("POST", employeeSettingsPath,
                          ScriptedResponse::json(200, Json::object()).held());
        openStaff();
        QVERIFY(paintedCard(*_host, "employeeCard_11").choose(QStringLiteral("edit")));
        AddEmployeeScreen* form = nullptr;
        QTRY_VERIFY((form = find<AddEmployeeScreen>("addEmployeeScreen")));
        QVERIFY(form->isUpdate());
        QCOMPARE(form->field("employeeFirstName")->text(), QStringLiteral("Ana"));
        QCOMPARE(form->field("employeePhone")->text(), QStringLiteral("+55 11 98888-7777"));
        // The section first has to exist and then to finish loading; until both hold, its boxes do
        // not yet show the stored settings.
        QTRY_VERIFY(form->accessControlSection() && !form->accessControlSection()->isLoading());
        EmployeeAccessControlSection* section = form->accessControlSection();
        QVERIFY(section->checklist()->checkBox(AccessControlFlag::cancelItems)->isChecked());
        QTest::mouseClick(section->checklist()->checkBox(AccessControlFlag::groupTables),
                          Qt::LeftButton);
        settle();
        // The form scrolls, so the button is brought into view for the picture and for the click
        // that follows.
        form->findChild<QScrollArea*>(QStringLiteral("addEmployeeBody"))
            ->ensureWidgetVisible(section->saveButton(), 0, 20);
        settle();
        QVERIFY(Screenshot::save(*_host, QStringLiteral("employee_form_with_access_control")));

        QTest::mouseClick(section->saveButton(), Qt::LeftButton);
        // Once the request has arrived and is held, the saving state stays put until
        // releaseHeld(), and the three checks below cannot race with the answer.
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(section->isSaving());
        QCOMPARE(section->saveButton()->text(), QStringLiteral("Salvando..."));
        QVERIFY(!section->saveButton()->isEnabled());
        // The section's button saves the settings alone: neither the request that creates an
        // employee nor the one that updates employee 11 may go out.
        QCOMPARE(backend().requestCount(storePath), 0);
        QCOMPARE(backend().requestCount(QStringLiteral("/api/v1/vendor/employee/update/11")), 0);
        backend().releaseHeld();
        QTRY_COMPARE(snackbars(), QStringList{"Controle de Acesso salvo. (ok)"});
        // Loading and saving use the same path, so the last request is the save. The default of
        // false makes a flag missing from the body fail the comparison.
        const Json sent = backend().requestsTo(employeeSettingsPath).last().json();
        QCOMPARE(sent.value("group_tables", false), true);
        QCOMPARE(sent.value("cancel_items", false), true);

        // Another role without the module hides the section.
        controller().setSelectedRole(4);
        // Role 4 grants only "tables", so the section has to disappear from the open form.
        QTRY_VERIFY(!form->accessControlSection());
    }

    // A new employee: the phone's dialling code alone is no phone, the fixed amount is typed as
    // cents, and the form closes once stored.
    void aNewEmployeeIsStored() {
        wire();
        backend().respond("POST", storePath, ScriptedResponse::json(201, Json::object()));
        openStaff();
        QTest::mouseClick(staffScreen()->addButton(), Qt::LeftButton);
        AddEmployeeScreen* form = nullptr;
        QTRY_VERIFY((form = find<AddEmployeeScreen>("addEmployeeScreen")));
        QVERIFY(!form->isUpdate());
        QCOMPARE(form->field("employeePhone")->text(), QStringLiteral("+55"));
        settle();
        QVERIFY(!form->accessControlSection());
        form->field("employeeFirstName")->setText(QStringLiteral("Davi"));
        form->field("employeeEmail")->setText(QStringLiteral("davi@cantina.com"));
        // The code with spaces around it must still count as no phone, which the absent "phone"
        // part below confirms.
        form->field("employeePhone")->setText(QStringLiteral(" +55 "));
        // This first attempt lacks only the password among what the form insists on, and it ends
        // with that single message: the bare dialling code is not complained about.
        form->save();
        QCOMPARE(snackbars(), QStringList{Messages::text(QStringLiteral("enter_password"))});
        form->field("employeePassword")->setText(QStringLiteral("segredo1"));
        QTest::mouseClick(form->commissionButton(QStringLiteral("fixed")), Qt::LeftButton);
        QCOMPARE(controller().selectedCommissionType(), std::optional<QString>("fixed"));
        // The amount field is shown only after the fixed commission has been chosen, so the test
        // waits for it before typing.
        QTRY_VERIFY(!form->field("commissionFixedValue")->isHidden());
        // Typed without a separator, 1050 means 1050 cents: the field shows 10,50 and the request
        // below carries 10.5.
        QTest::keyClicks(form->field("commissionFixedValue")->editor()->lineEdit(),
                         QStringLiteral("1050"));
        QCOMPARE(form->field("commissionFixedValue")->text(), QStringLiteral("10,50"));
        auto* picker = qobject_cast<CustomDropdownWidget*>(form->rolePicker());
        QVERIFY(picker);
        // The argument is a position and not an id: index 0 is Gerente with id 3, index 1 is
        // Garçom with id 4.
        picker->pick(1);
        QCOMPARE(controller().selectedRoleId(), std::optional<qint64>(4));
        form->save();
        QTRY_COMPARE(backend().requestCount(storePath), 1);
        const RecordedRequest stored = backend().requestsTo(storePath).first();
        QCOMPARE(fieldOf(stored, "f_name"), QStringLiteral("Davi"));
        QCOMPARE(fieldOf(stored, "phone"), QStringLiteral("<absent>"));
        QCOMPARE(fieldOf(stored, "role_id"), QStringLiteral("4"));
        QCOMPARE(fieldOf(stored, "password"), QStringLiteral("segredo1"));
        QCOMPARE(fieldOf(stored, "commission_type"), QStringLiteral("fixed"));
        // The value is sent with a point and without the trailing zero, unlike the text in the
        // field.
        QCOMPARE(fieldOf(stored, "commission_value"), QStringLiteral("10.5"));
        QTRY_VERIFY(!find<AddEmployeeScreen>("addEmployeeScreen"));
        QCOMPARE(snackbars().last(),
                 Messages::text(QStringLiteral("employee_added_successfully")) + " (ok)");
    }
};

}  // namespace EmployeeScreensTest

// The tests create widgets, so this main function has to set up a full QApplication. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EmployeeScreensTest::TestEmployeeScreens)
#include "tst_employee_screens.moc"
