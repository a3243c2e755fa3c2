/*
 * Checks the add-on group form without opening a window: what its fields start from, how typed
 * text becomes a group, and what a save sends. Before a case runs, a fixture is wired and signed
 * in, the features are registered and a scripted back end gets its add-ons and category tree.
 * Cases then feed selections and text into the form and read the outcome from its getters, the
 * recorded requests or the recorded navigation. Answers have to be scripted before the call that
 * asks for them, and lookups loaded before a label can show names. The message table outlives a
 * case, so it is emptied afterwards.
 */
#include <QtTest>

#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_selector.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/addon_group_test_paths.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/helpers/addon_group_form.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddonGroupFormTest {

namespace {

const QString addonsPath = QStringLiteral("/api/v1/vendor/addon");
const QString treePath = QStringLiteral("/api/v1/vendor/category/tree");

// The id lists are awkward on purpose of the cases below: 4 comes twice, 99 is not among the
// add-ons the back end sends, and category 101 stands before its own parent 1.
AddonGroup molhosGroup() {
    AddonGroup g;
    g.id = 8;
    g.name = "Molhos";
    g.min = 1;
    g.max = 3;
    g.required_flag = true;
    g.addon_ids = {4, 99, 4, 5};
    g.category_ids = {101, 1};
    return g;
}

// Records what each push asked the add-ons screen to be.
class RecordingAddonScreens final : public AddonScreenFactory {
public:
    struct Asked {
        std::optional<AddonSelecao> selecao;
        QList<qint64> marcados;
    };
    // The returned factory gives a null widget, because a program started without a GUI cannot
    // build a real screen; the cases look at what was asked, not at what would be shown.
    ViewFactory addonScreen(std::optional<AddonSelecao> selecao, QList<qint64> marcados) override {
        asked.append({selecao, marcados});
        return [] { return static_cast<QWidget*>(nullptr); };
    }
    QList<Asked> asked;
};

}  // namespace

class TestAddonGroupForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Owned by _wiring. start takes it from the fixture it has just built, and cleanup clears it
    // before that fixture goes.
    BackendDouble* _backend = nullptr;

    // Builds the whole environment for one account. The account and its modules are stored before
    // the features are registered, so the controllers find them whenever they are created. A
    // failed QVERIFY in here returns from this helper, not from the case that called it.
    void start(const QString& userType, const QStringList& modules) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        // Joins the modules into JSON array text: food and addon become ["food","addon"]. An empty
        // list becomes [""], an array with one empty name, not an empty array.
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        // The form's route lies on top of the list's, which gives the back step after a successful
        // save a route to return to.
        _wiring->navigator().stack = {"/addons", "/add-addon-group"};
        _backend = &_wiring->backend();
        registerAuth();
        registerCategory();
        registerAddon();
        registerAddonGroup();
        // One add-on with a name, one with no name key and one with an empty name, so that labels
        // can be checked for the three situations.
        _backend->respond(
            "GET", addonsPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 4, \"name\": \"Bacon\"},"
                                                    " {\"id\": 5}, {\"id\": 6, \"name\": \"\"}]")));
        // Category 101 is nested under 1, so its label has to be put together from the parent's
        // name and its own.
        _backend->respond("GET", treePath,
                          ScriptedResponse::json(
                              200, Json::parse("[{\"id\": 1, \"name\": \"Lanches\", \"childes\":"
                                               " [{\"id\": 101, \"name\": \"Hambúrgueres\"}]}]")));
    }

    // Waits for both lookups to end; a label read earlier would have no names to work with.
    void loadLookups() {
        awaitTask(ended(AddonGroupForm::loadLookups(&Get::find<AddonController>(),
                                                    &Get::find<CategoryController>())));
    }

private Q_SLOTS:
    void init() {
        start(QStringLiteral("vendor"), {});
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"submit", "Enviar"},
            {"update", "Atualizar"},
            {"enter_addon_group_name", "Informe o nome do grupo"}};
        // submit and update are the two button labels, and enter_addon_group_name is the key the
        // form reports for a blank name. A text compared in these cases comes from this table or
        // from the form itself.
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    void theFieldsStartFromTheGroup() {
        const AddonGroupForm fresh(std::nullopt);
        QCOMPARE(fresh.initialName(), QString());
        QCOMPARE(fresh.initialMin(), QStringLiteral("0"));
        QCOMPARE(fresh.initialMax(), QStringLiteral("0"));
        QCOMPARE(fresh.buttonLabel(), QStringLiteral("Enviar"));
        // A form counts as loading from its construction until preselect is called, even for a new
        // group that has nothing to select.
        QVERIFY(fresh.isLoading());

        AddonGroup g = molhosGroup();
        const AddonGroupForm edited(g);
        QCOMPARE(edited.initialName(), QStringLiteral("Molhos"));
        QCOMPARE(edited.initialMin(), QStringLiteral("1"));
        QCOMPARE(edited.initialMax(), QStringLiteral("3"));
        QCOMPARE(edited.buttonLabel(), QStringLiteral("Atualizar"));
        // A limit that did not read ("2.5") shows as 0.
        g.min.reset();
        QCOMPARE(AddonGroupForm(g).initialMin(), QStringLiteral("0"));
    }

    // The minimum alone decides the line: a whole number above 0 makes the choice required and is
    // repeated in the text.
    void theLineUnderTheLimitsFollowsTheMinimum_data() {
        QTest::addColumn<QString>("min");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("text");
        const QString optional = "Opcional — mínimo 0 não obriga nenhuma escolha";
        QTest::newRow("0") << "0" << false << optional;
        QTest::newRow("empty") << "" << false << optional;
        // The fraction is not cut down to 1; the text as a whole fails to read, which gives 0 and
        // therefore the optional line.
        QTest::newRow("a fraction reads as 0") << "1.5" << false << optional;
        QTest::newRow("2") << "2" << true
                           << "Obrigatório — o cliente precisa escolher pelo menos 2";
        // Blanks around the number are dropped before it is read, so " 3 " counts as 3.
        QTest::newRow("between blanks")
            << " 3 " << true << "Obrigatório — o cliente precisa escolher pelo menos 3";
    }
    void theLineUnderTheLimitsFollowsTheMinimum() {
        QFETCH(QString, min);
        QFETCH(bool, required);
        QFETCH(QString, text);
        const AddonGroupForm::LimitLine line = AddonGroupForm::limitLine(min);
        QCOMPARE(line.required, required);
        QCOMPARE(line.text, text);
    }

    void theGroupIsBuiltFromTheFields_data() {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<qint64>("sentMin");
        QTest::addColumn<qint64>("sentMax");
        QTest::addColumn<bool>("required");
        QTest::newRow("left at 0") << "0"
                                   << "0" << qint64(0) << qint64(0) << false;
        QTest::newRow("a minimum of 2") << "2"
                                        << "4" << qint64(2) << qint64(4) << true;
        QTest::newRow("a fraction is 0") << "1.5"
                                         << "2.5" << qint64(0) << qint64(0) << false;
        // The form does not compare the two limits: 3 and 1 go out unchanged, with no error key.
        QTest::newRow("min above max is sent as it is") << "3"
                                                        << "1" << qint64(3) << qint64(1) << true;
    }
    void theGroupIsBuiltFromTheFields() {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(qint64, sentMin);
        QFETCH(qint64, sentMax);
        QFETCH(bool, required);
        const AddonGroupForm form(std::nullopt);
        // The blanks around the name must be gone from the group. required_flag has no field of
        // its own and follows from the minimum: 0 gives false, 2 gives true.
        const AddonGroupForm::Prepared p = form.prepare({"  Molhos ", min, max});
        QVERIFY(!p.errorKey);
        // Without a group to edit there is no id, which marks the group as new.
        QVERIFY(!p.group.id);
        QCOMPARE(p.group.name, std::optional<QString>("Molhos"));
        QCOMPARE(p.group.min, std::optional<qint64>(sentMin));
        QCOMPARE(p.group.max, std::optional<qint64>(sentMax));
        QCOMPARE(p.group.required_flag, required);
        QVERIFY(p.group.addon_ids.isEmpty());
        QVERIFY(p.group.category_ids.isEmpty());
    }

    void aBlankNameIsRefusedAndNothingSent() {
        const AddonGroupForm form(std::nullopt);
        const AddonGroupForm::Prepared p = form.prepare({"   ", "1", "2"});
        // prepare reports a message key, not a text. save looks the key up and shows the
        // translated text, answers false and sends nothing.
        QCOMPARE(p.errorKey, std::optional<QString>("enter_addon_group_name"));
        QVERIFY(!awaitTask(AddonGroupForm::save(&Get::find<AddonGroupController>(), p)));
        QCOMPARE(_backend->requestCount(), 0);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 QStringLiteral("Informe o nome do grupo"));
    }

    void anEditedGroupKeepsItsSelectionsAndIdsTheStoreLacks() {
        AddonGroupForm form(molhosGroup());
        loadLookups();
        // preselect copies the group's ids into the form's selection and ends the loading state.
        form.preselect();
        QVERIFY(!form.isLoading());
        // The second 4 is dropped and the first keeps its place, so {4, 99, 4, 5} becomes {4, 99,
        // 5}. The unknown 99 stays; losing it would silently remove an add-on from the group on
        // the next save.
        QCOMPARE(form.selectedAddonIds(), QList<qint64>({4, 99, 5}));
        QCOMPARE(form.selectedCategoryIds(), QList<qint64>({101, 1}));
        // 99 is unknown and 5 has no name, so both fall back to their number.
        QCOMPARE(form.addonLabel(Get::find<AddonController>()),
                 std::optional<QString>("Bacon • #99 • #5"));
        QCOMPARE(form.categoryLabel(Get::find<CategoryController>()),
                 std::optional<QString>("Lanches > Hambúrgueres • Lanches"));

        _backend->respond("PUT", groupUpdatePath, ScriptedResponse::json(200, Json::object()));
        // The list is scripted too, because a successful save also starts a reload of it.
        _backend->respond("GET", "/api/v1/vendor/addon-group",
                          ScriptedResponse::json(200, Json::array()));
        const AddonGroupForm::Prepared p = form.prepare({"Molhos", "1", "3"});
        QVERIFY(awaitTask(AddonGroupForm::save(&Get::find<AddonGroupController>(), p)));
        // The body is compared as text, which pins the order of the keys as well as the values.
        QCOMPARE(QString::fromUtf8(_backend->requestsTo(groupUpdatePath).first().body),
                 QStringLiteral(
                     "{\"id\":8,\"name\":\"Molhos\",\"min\":1,\"max\":3,\"required_flag\":true,"
                     "\"addon_ids\":[4,99,5],\"category_ids\":[101,1]}"));
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
    }

    void aPickersAnswerReplacesTheSelection() {
        AddonGroupForm form(molhosGroup());
        form.preselect();
        // No answer and an empty answer differ: std::nullopt leaves the selection alone, while an
        // empty list clears it.
        form.replaceAddonSelection(std::nullopt);
        QCOMPARE(form.selectedAddonIds(), QList<qint64>({4, 99, 5}));
        // Repeated ids are dropped here as in preselect: {6, 4, 6} becomes {6, 4}.
        form.replaceAddonSelection(QList<qint64>{6, 4, 6});
        QCOMPARE(form.selectedAddonIds(), QList<qint64>({6, 4}));
        form.replaceAddonSelection(QList<qint64>{});
        QVERIFY(form.selectedAddonIds().isEmpty());
        QCOMPARE(form.addonLabel(Get::find<AddonController>()), std::nullopt);

        form.replaceCategorySelection(std::nullopt);
        QCOMPARE(form.selectedCategoryIds(), QList<qint64>({101, 1}));
        form.replaceCategorySelection(QList<qint64>{});
        QCOMPARE(form.categoryLabel(Get::find<CategoryController>()), std::nullopt);
    }

    void theAddonPickerAnswersItsIdsInTheOrderMarked() {
        auto screens = std::make_shared<RecordingAddonScreens>();
        // Registered under the interface, which is how the picker finds it; the shared pointer
        // lets the case read the recording afterwards.
        Get::put<AddonScreenFactory>(screens);
        AddonGroupForm form(molhosGroup());
        form.preselect();

        // The result has to be set before the picker is opened, since the navigator double hands
        // it back for that push.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{5, 12, 4});
        form.replaceAddonSelection(
            awaitTask(abrirSeletorDeAddons(AddonSelecao::complementos, form.selectedAddonIds())));
        // The answer replaces the selection and is not merged into it: 99 goes, 12 comes in, and
        // the order is that of the answer.
        QCOMPARE(form.selectedAddonIds(), QList<qint64>({5, 12, 4}));
        QCOMPARE(screens->asked.size(), 1);
        QCOMPARE(screens->asked.first().selecao, std::optional(AddonSelecao::complementos));
        // The picker was opened with the selection as it stood, already without the second 4.
        QCOMPARE(screens->asked.first().marcados, QList<qint64>({4, 99, 5}));
        QCOMPARE(_wiring->navigator().calls.last().method, QStringLiteral("showView"));

        // Leaving the picker by its back button keeps the selection.
        _wiring->navigator().nextResult = QVariant();
        form.replaceAddonSelection(
            awaitTask(abrirSeletorDeAddons(AddonSelecao::complementos, form.selectedAddonIds())));
        QCOMPARE(form.selectedAddonIds(), QList<qint64>({5, 12, 4}));
    }

    void withoutAnAddonsScreenThePickerAnswersNothing() {
        // An answer is waiting here, so a picker that pushed a view anyway would return {1} and
        // fail the case.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{1});
        QCOMPARE(awaitTask(abrirSeletorDeAddons(AddonSelecao::grupos, {})), std::nullopt);
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }

    void theLookupsLoadTheAddonsOnceAndTheTreeEveryTime() {
        loadLookups();
        loadLookups();
        // The second load reuses the add-ons already held, but asks for the category tree again.
        QCOMPARE(_backend->requestCount(addonsPath), 1);
        QCOMPARE(_backend->requestCount(treePath), 2);
        // An add-on named "" shows as its number.
        AddonGroupForm form(std::nullopt);
        form.replaceAddonSelection(QList<qint64>{6});
        QCOMPARE(form.addonLabel(Get::find<AddonController>()), std::optional<QString>("#6"));
    }

    void aNewGroupIsStoredWithANullId() {
        _backend->respond("POST", groupStorePath, ScriptedResponse::json(200, Json::object()));
        _backend->respond("GET", "/api/v1/vendor/addon-group",
                          ScriptedResponse::json(200, Json::array()));
        AddonGroupForm form(std::nullopt);
        form.preselect();
        form.replaceAddonSelection(QList<qint64>{4});
        const AddonGroupForm::Prepared p = form.prepare({"Extras", "0", "0"});
        QVERIFY(awaitTask(AddonGroupForm::save(&Get::find<AddonGroupController>(), p)));
        // The id of a new group is written as null, not left out, and an empty category list is
        // written as [].
        QCOMPARE(QString::fromUtf8(_backend->requestsTo(groupStorePath).first().body),
                 QStringLiteral("{\"id\":null,\"name\":\"Extras\",\"min\":0,\"max\":0,"
                                "\"required_flag\":false,\"addon_ids\":[4],\"category_ids\":[]}"));
    }

    // An owner may edit whatever the module list says; an employee needs addon in it.
    void theEditRightFollowsTheAccount_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("owner") << "vendor" << QStringList{} << true;
        QTest::newRow("employee with the module")
            << "vendor_employee" << QStringList{"food", "addon"} << true;
        QTest::newRow("employee without it") << "vendor_employee" << QStringList{"food"} << false;
    }
    void theEditRightFollowsTheAccount() {
        QFETCH(QString, userType);
        QFETCH(QStringList, modules);
        QFETCH(bool, canEdit);
        // init has already wired an owner's fixture. It is destroyed first, because start builds
        // the new one before the assignment would release the old, and two would exist at once.
        _wiring.reset();
        start(userType, modules);
        QCOMPARE(AddonGroupForm::editRight(Get::tryFind<AuthController>()), canEdit);
    }

    void withoutAnAccountNobodyEdits() {
        _wiring.reset();
        // registerAuth is not called for this fixture, so there is no account controller to find
        // and editRight has to answer false for its absence.
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(!AddonGroupForm::editRight(Get::tryFind<AuthController>()));
    }
};

}  // namespace AddonGroupFormTest

// Runs with a core application and no GUI, so nothing in these cases may create a widget.
QTEST_GUILESS_MAIN(AddonGroupFormTest::TestAddonGroupForm)
#include "tst_addon_group_form.moc"
