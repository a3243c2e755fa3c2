/*
 * Drives the real add-on group screen through its widgets and checks the texts it shows, the JSON
 * it sends and the navigation it asks for. A test calls start() with a user type and module list,
 * then open() to show the form, and waits until loading ends before touching any field. Requests
 * are answered by a scripted backend, and the picker's answer is whatever the test puts in the
 * navigator's nextResult. cleanup() undoes both the fixture and the application-wide state.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/screens/add_addon_group_screen.h"
#include "features/addon_group/screens/addon_group_routes.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddAddonGroupScreenTest {

namespace {

const QString groupFormAddonsPath = QStringLiteral("/api/v1/vendor/addon");
const QString groupFormTreePath = QStringLiteral("/api/v1/vendor/category/tree");
const QString groupFormStorePath = QStringLiteral("/api/v1/vendor/addon-group/store");
const QString groupFormUpdatePath = QStringLiteral("/api/v1/vendor/addon-group/update");

// The object name must belong to a CustomTextFormFieldWidget inside the form, because the widget
// found is used at once.
QLineEdit* lineOf(const QWidget& form, const char* name) {
    return form.findChild<CustomTextFormFieldWidget*>(QLatin1String(name))->editor()->lineEdit();
}

}  // namespace

// There is no init() here: the user type and modules differ between tests, so each one calls
// start() itself.
class TestAddAddonGroupScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    BackendDouble& backend() { return _wiring->backend(); }

    // The module list is stored as JSON text: {"food"} becomes ["food"]. An empty list becomes an
    // array with one empty string, not an empty array.
    void start(const QString& userType, const QStringList& modules) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        _wiring->navigator().stack = {"/addons", "group form"};
        registerAuth();
        registerCategory();
        registerAddon();
        registerAddonGroup();
        registerAddonGroupRoutes();
        // The store knows add-ons 4 and 5 and category 7. The edited group below also refers to
        // add-on 99, which is left out here on purpose.
        backend().respond(
            "GET", groupFormAddonsPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 4, \"name\": \"Bacon\"},"
                                                    " {\"id\": 5, \"name\": \"Cheddar\"}]")));
        backend().respond("GET", groupFormTreePath,
                          ScriptedResponse::json(200, Json::parse("[{\"id\": 7, \"name\": "
                                                                  "\"Lanches\"}]")));
        backend().respond("POST", groupFormStorePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
        backend().respond("PUT", groupFormUpdatePath,
                          ScriptedResponse::json(200, Json{{"message", "ok"}}));
    }

    // The caller owns the form. Held in a local variable, it is destroyed when the test function
    // ends, before cleanup() drops the fixture it works with. The fixed size keeps the screenshots
    // comparable.
    std::unique_ptr<AddAddonGroupScreen> open(std::optional<AddonGroup> group) {
        auto form = std::make_unique<AddAddonGroupScreen>(std::move(group), addonGroupScreenDeps());
        form->resize(800, 900);
        form->show();
        return form;
    }

    // A failed QVERIFY returns only from this helper; the failure is recorded while the calling
    // test goes on.
    void settle() { QVERIFY(_wiring->settle()); }

private Q_SLOTS:
    // Runs once before the first test. cleanup() leaves these texts in place, so the later tests
    // rely on them as well.
    void initTestCase() { ProgramAssets::installTexts(); }

    void cleanup() {
        if (_wiring) {
            settle();
            QVERIFY(_wiring->settle());
        }
        // The routes and the style sheet belong to the whole process and outlive the fixture.
        // Without this, the dark theme of one test would still be set in the next.
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
        _wiring.reset();
    }

    // The line under the limits follows the min field as it is typed; the group is sent with the
    // limits read as whole numbers and required when min is above 0.
    void theLimitsDecideWhetherTheGroupIsRequired_data() {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("red");
        // A fragment of the expected body, spliced between the name and the id lists when the
        // request is compared.
        QTest::addColumn<QString>("sent");
        const QString optional = QStringLiteral("Opcional — mínimo 0 não obriga nenhuma escolha");
        QTest::newRow("left at 0")
            << "0"
            << "0" << optional << false << "\"min\":0,\"max\":0,\"required_flag\":false";
        QTest::newRow("2 is required") << "2"
                                       << "4"
                                       << "Obrigatório — o cliente precisa escolher pelo menos 2"
                                       << true << "\"min\":2,\"max\":4,\"required_flag\":true";
        // A text that is not a whole number counts as 0 and is not cut down to 1, so the group
        // becomes optional both on screen and in the request.
        QTest::newRow("1.5 reads as 0")
            << "1.5"
            << "3" << optional << false << "\"min\":0,\"max\":3,\"required_flag\":false";
        // Whether the group is required depends on min alone: 3 is above 0, so the flag is true
        // although max is 1.
        QTest::newRow("min above max is sent as it is")
            << "3"
            << "1"
            << "Obrigatório — o cliente precisa escolher pelo menos 3" << true
            << "\"min\":3,\"max\":1,\"required_flag\":true";
    }
    void theLimitsDecideWhetherTheGroupIsRequired() {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, line);
        QFETCH(bool, red);
        QFETCH(QString, sent);
        start(QStringLiteral("vendor"), {});
        auto form = open(std::nullopt);
        QTRY_VERIFY(!form->form().isLoading());
        settle();
        QCOMPARE(lineOf(*form, "addonGroupMinInput")->text(), QStringLiteral("0"));
        QCOMPARE(lineOf(*form, "addonGroupMaxInput")->text(), QStringLiteral("0"));
        // The field already holds "0", so it is cleared first; otherwise the typed keys would join
        // that digit.
        lineOf(*form, "addonGroupMinInput")->clear();
        QTest::keyClicks(lineOf(*form, "addonGroupMinInput"), min);
        lineOf(*form, "addonGroupMaxInput")->clear();
        QTest::keyClicks(lineOf(*form, "addonGroupMaxInput"), max);
        auto* limit = form->findChild<QLabel*>(QStringLiteral("addonGroupLimitLine"));
        QCOMPARE(limit->text(), line);
        // The label's "required" property stands for its colour, so no pixels have to be read.
        QCOMPARE(limit->property("required").toBool(), red);
        QTest::keyClicks(lineOf(*form, "addonGroupNameInput"), QStringLiteral("Molhos"));
        QTest::mouseClick(form->findChild<CustomButtonWidget*>("addonGroupSubmitButton"),
                          Qt::LeftButton);
        QTRY_COMPARE(backend().requestCount(groupFormStorePath), 1);
        // For the row with 2 and 4 the middle part reads "min":2,"max":4,"required_flag":true. The
        // comparison is on raw text, so key order counts, and untouched selections must go out as
        // empty arrays.
        QCOMPARE(
            QString::fromUtf8(backend().requestsTo(groupFormStorePath).first().body),
            "{\"id\":null,\"name\":\"Molhos\"," + sent + ",\"addon_ids\":[],\"category_ids\":[]}");
        // A successful save asks the navigator to go back, and does so exactly once.
        QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
    }

    void anEmptyNameIsRefused() {
        start(QStringLiteral("vendor"), {});
        auto form = open(std::nullopt);
        QTRY_VERIFY(!form->form().isLoading());
        settle();
        QTest::keyClicks(lineOf(*form, "addonGroupNameInput"), QStringLiteral("   "));
        form->submit();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 Messages::text(QStringLiteral("enter_addon_group_name")));
        // Opening the form makes GET requests of its own, so only requests to the store path are
        // counted.
        QCOMPARE(backend().requestCount(groupFormStorePath), 0);
    }

    // An edited group shows its add-ons by name, one the store no longer has as "#" and its id,
    // and keeps it on saving; the picker's answer replaces the selection, its back button keeps
    // it.
    void anEditedGroupKeepsWhatItHolds() {
        start(QStringLiteral("vendor"), {});
        applyApplicationTheme(Get::putNew<ThemeController>(_wiring->store()).theme());
        // The flag arrives as the number 1 and is expected to go out as true in the update body
        // further down.
        const AddonGroup group = AddonGroup::fromJson(
            Json::parse("{\"id\": 3, \"name\": \"Extras\", \"min\": 1, \"max\": 2,"
                        " \"required_flag\": 1, \"addon_ids\": [5, 99], \"category_ids\": [7]}"));
        auto form = open(group);
        // This has to come before any wait: the add-ons have not been loaded yet, so the progress
        // widget is still there.
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("addonGroupFormProgress")));
        QTRY_VERIFY(!form->form().isLoading());
        settle();
        auto* addons = form->findChild<SelectorField*>(QStringLiteral("addonGroupAddonSelector"));
        QCOMPARE(addons->textLabel()->text(), QStringLiteral("Cheddar • #99"));
        QCOMPARE(lineOf(*form, "addonGroupMinInput")->text(), QStringLiteral("1"));
        QCOMPARE(form->findChild<CustomButtonWidget*>("addonGroupSubmitButton")->label(),
                 Messages::text(QStringLiteral("update")));
        QVERIFY(Screenshot::save(*form, QStringLiteral("addon_group_form_edit_light")));

        // An invalid QVariant plays the back button. Since nothing should change, the test settles
        // before comparing; a check made right away could pass before the picker's answer was
        // handled.
        _wiring->navigator().nextResult = QVariant();
        form->chooseAddons();
        settle();
        QCOMPARE(form->form().selectedAddonIds(), QList<qint64>({5, 99}));
        // The answer replaces the selection as a whole: 5 goes, 4 comes, and 99 stays only because
        // the answer contains it.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{4, 99});
        form->chooseAddons();
        QTRY_COMPARE(form->form().selectedAddonIds(), QList<qint64>({4, 99}));
        QCOMPARE(addons->textLabel()->text(), QStringLiteral("Bacon • #99"));

        form->submit();
        QTRY_COMPARE(backend().requestCount(groupFormUpdatePath), 1);
        QCOMPARE(QString::fromUtf8(backend().requestsTo(groupFormUpdatePath).first().body),
                 QStringLiteral("{\"id\":3,\"name\":\"Extras\",\"min\":1,\"max\":2,"
                                "\"required_flag\":true,\"addon_ids\":[4,99],"
                                "\"category_ids\":[7]}"));

        // An empty list is a real answer, unlike the invalid QVariant above, so it clears the
        // selection and the field goes back to its hint.
        _wiring->navigator().nextResult = QVariant::fromValue(QList<qint64>{});
        form->chooseAddons();
        QTRY_VERIFY(form->form().selectedAddonIds().isEmpty());
        QVERIFY(addons->showsHint());
    }

    // An employee whose only module is "food" can open the form but not change it. The theme flag
    // is stored before the ThemeController is created from that store, so the screenshot comes out
    // dark.
    void withoutTheModuleTheFormOnlyShows() {
        start(QStringLiteral("vendor_employee"), {"food"});
        _wiring->store().setBool(AppConstants::themeKey, true);
        applyApplicationTheme(Get::putNew<ThemeController>(_wiring->store()).theme());
        auto form = open(std::nullopt);
        QTRY_VERIFY(!form->form().isLoading());
        settle();
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("viewOnlyBadge")));
        QVERIFY(lineOf(*form, "addonGroupNameInput")->isReadOnly());
        QVERIFY(lineOf(*form, "addonGroupMinInput")->isReadOnly());
        QVERIFY(lineOf(*form, "addonGroupMaxInput")->isReadOnly());
        QVERIFY(!form->findChild<SelectorField*>("addonGroupAddonSelector")->isFieldEnabled());
        QVERIFY(!form->findChild<SelectorField*>("addonGroupCategorySelector")->isFieldEnabled());
        QVERIFY(!form->findChild<CustomButtonWidget*>("addonGroupSubmitButton")->isEnabled());
        // Calls recorded while the form opened are dropped, so any call found below must come from
        // the two methods that follow.
        _wiring->navigator().clear();
        // Calling the methods directly goes past the disabled widgets and shows that the screen
        // itself refuses to open the picker or to save.
        form->chooseAddons();
        form->submit();
        settle();
        QVERIFY(_wiring->navigator().calls.isEmpty());
        QCOMPARE(backend().requestCount(groupFormStorePath), 0);
        QVERIFY(Screenshot::save(*form, QStringLiteral("addon_group_form_view_only_dark")));
    }
};

}  // namespace AddAddonGroupScreenTest

// Real widgets are shown and captured, so this test needs a full QApplication.
QTEST_MAIN(AddAddonGroupScreenTest::TestAddAddonGroupScreen)
#include "tst_add_addon_group_screen.moc"
