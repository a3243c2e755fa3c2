/*
 * Exercises the multi-flavour product editor: the state it takes from a product, its group picker,
 * and the static calls that load its lookups and save its values. Each test gets a new
 * WiringFixture with a scripted backend and the real feature registrations, so a save passes
 * through the controllers found with Get. Results are read from the editor, the recorded requests,
 * the navigator and the snackbars. Saving is static: a test hands over the editor's current
 * values, so every change to the editor must come before that call.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/flavor_group/helpers/multi_sabor_product_editor.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "support/catalogue_fixture.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace MultiSaborProductEditorTest {

namespace {

const QString editorUpdatePath = QStringLiteral("/api/v1/vendor/multi-sabor-product/update");
const QString groupsPath = QStringLiteral("/api/v1/vendor/flavor-group");
const QString editorTreePath = QStringLiteral("/api/v1/vendor/category/tree");
const QString editorProductsPath = QStringLiteral("/api/v1/vendor/get-products-list");

// The subcategory ids mix numbers, digit text and a repeat, so the editor should show 101 and 104
// once each. No pricing rule is given, which lets the tests see the default "average".
Product meioAMeio() {
    return Product::fromJson(
        Json::parse("{\"id\": 77, \"name\": \"Meio a Meio\", \"multi_sabor_slot\": 2,"
                    " \"multi_sabor_subcategory_ids\": [101, \"104\", 101], "
                    "\"multi_sabor_flavor_group_id\": 3}"));
}

// Option 0 of the picker is "Nenhum" and option n is entry n - 1 of this list. So option 1 is the
// group with id 1, and option 2 is the nameless group with id 3, the one meioAMeio() uses.
QList<FlavorGroup> loadedGroups() {
    FlavorGroup grande;
    grande.id = 1;
    grande.name = "Pizza Grande";
    FlavorGroup nameless;
    nameless.id = 3;
    return {grande, nameless};
}

}  // namespace

class TestMultiSaborProductEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into _wiring, which owns the double, so it is valid only between init and cleanup.
    BackendDouble* _backend = nullptr;

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        // Gives the navigator a page beneath the editor, so that closing the editor has somewhere
        // to return to.
        _wiring->navigator().stack = {"/flavor-groups", "editor"};
        _backend = &_wiring->backend();
        registerRestaurant();
        registerCategory();
        registerFlavorGroup();
        // A successful save reloads the product list, so that path is answered in every test. The
        // handler cuts the page out of eight products by the offset and limit of the request, and
        // holds its own copy of them because it runs after init has returned.
        const Json products = CatalogueFixture::products(8);
        _backend->on("GET", editorProductsPath, [products](const RecordedRequest& r) {
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(products, q.queryItemValue("offset").toInt(),
                                            q.queryItemValue("limit").toInt(), "all"));
        });
    }

    // The borrowed pointer is cleared before the fixture that owns its target is destroyed.
    void cleanup() {
        _backend = nullptr;
        _wiring.reset();
    }

    void startsFromTheProductsOwnConfiguration() {
        const MultiSaborProductEditor editor(meioAMeio());
        QCOMPARE(editor.title(), QStringLiteral("Meio a Meio"));
        QCOMPARE(editor.pricingRule(), QStringLiteral("average"));
        QCOMPARE(editor.chosenCategories(), QList<qint64>({101, 104}));
        QCOMPARE(editor.chosenGroupId(), std::optional<qint64>(3));

        // A product without a name gives an empty title, and a rule that is set wins over the
        // "average" default.
        Product bare;
        bare.id = 9;
        bare.multiSaborPricingRule = "highest";
        const MultiSaborProductEditor other(bare);
        QCOMPARE(other.title(), QString());
        QCOMPARE(other.pricingRule(), QStringLiteral("highest"));
        QVERIFY(other.chosenCategories().isEmpty());
        QCOMPARE(other.chosenGroupId(), std::nullopt);
    }

    // A missing list still offers "Nenhum". The nameless group keeps its place with an empty
    // label: dropping it would shift the options after it away from their groups.
    void theGroupPickerOffersNoGroupFirst() {
        QCOMPARE(MultiSaborProductEditor::groupOptionLabels(std::nullopt), QStringList({"Nenhum"}));
        QCOMPARE(MultiSaborProductEditor::groupOptionLabels(loadedGroups()),
                 QStringList({"Nenhum", "Pizza Grande", ""}));

        MultiSaborProductEditor editor(meioAMeio());
        QVERIFY(!editor.isGroupOptionChosen(0, loadedGroups()));
        QVERIFY(!editor.isGroupOptionChosen(1, loadedGroups()));
        QVERIFY(editor.isGroupOptionChosen(2, loadedGroups()));
        // Option 1 picks entry 0 of the list, id 1. Option 0 then clears the choice instead of
        // picking an entry.
        editor.chooseGroupOption(1, loadedGroups());
        QCOMPARE(editor.chosenGroupId(), std::optional<qint64>(1));
        editor.chooseGroupOption(0, loadedGroups());
        QCOMPARE(editor.chosenGroupId(), std::nullopt);
        QVERIFY(editor.isGroupOptionChosen(0, loadedGroups()));
    }

    void aGroupTheListLacksShowsNoChoiceAndIsSavedUnchanged() {
        // Group 40 is not among the loaded ids 1 and 3. Neither those two options nor "Nenhum" may
        // then look chosen, because "Nenhum" would tell the user that the product has no group.
        // The loop covers all three options.
        Product p = meioAMeio();
        p.multiSaborFlavorGroupId = 40;
        MultiSaborProductEditor editor(p);
        for (int option = 0; option < 3; ++option)
            QVERIFY(!editor.isGroupOptionChosen(option, loadedGroups()));
        _backend->respond("PUT", editorUpdatePath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(MultiSaborProductEditor::save(
            &Get::find<ProductCommandController>(), 77, editor.pricingRule(),
            editor.chosenCategories(), editor.chosenGroupId())));
        // The id that could not be shown is still sent. Comparing the raw body also pins the order
        // of the keys and rules out extra ones.
        QCOMPARE(
            QString::fromUtf8(_backend->requestsTo(editorUpdatePath).first().body),
            QStringLiteral("{\"id\":77,\"pricing_rule\":\"average\",\"subcategory_ids\":[101,104],"
                           "\"flavor_group_id\":40}"));
    }

    void savingSendsTheConfigurationAndCloses() {
        MultiSaborProductEditor editor(meioAMeio());
        editor.setPricingRule("highest");
        // No value means that there is no new selection, so the current categories stay. A list,
        // even an empty one, replaces them.
        editor.replaceCategories(std::nullopt);
        QCOMPARE(editor.chosenCategories(), QList<qint64>({101, 104}));
        // Repeats are dropped here too: {2, 105, 2} is saved as [2, 105].
        editor.replaceCategories(QList<qint64>{2, 105, 2});
        editor.chooseGroupOption(0, loadedGroups());
        _backend->respond("PUT", editorUpdatePath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(MultiSaborProductEditor::save(
            &Get::find<ProductCommandController>(), 77, editor.pricingRule(),
            editor.chosenCategories(), editor.chosenGroupId())));
        // Having no group is sent as an explicit null; the key is not left out.
        QCOMPARE(
            QString::fromUtf8(_backend->requestsTo(editorUpdatePath).first().body),
            QStringLiteral("{\"id\":77,\"pricing_rule\":\"highest\",\"subcategory_ids\":[2,105],"
                           "\"flavor_group_id\":null}"));
        // Success has three effects, each checked: one step back, the success message, and one
        // reload of the product list.
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Configuração atualizada com sucesso."));
        QCOMPARE(_backend->requestCount(editorProductsPath), 1);
    }

    void aFailedSaveKeepsTheEditorOpen() {
        MultiSaborProductEditor editor(meioAMeio());
        // An empty list is a real choice, unlike a missing one, and must reach the server as [] in
        // place of the old 101 and 104.
        editor.replaceCategories(QList<qint64>{});
        _backend->respond("PUT", editorUpdatePath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(MultiSaborProductEditor::save(
            &Get::find<ProductCommandController>(), 77, editor.pricingRule(),
            editor.chosenCategories(), editor.chosenGroupId())));
        QCOMPARE(_backend->requestsTo(editorUpdatePath).first().json()["subcategory_ids"],
                 Json::array());
        // After a failure the page stays, so the user's changes are not lost, and the message asks
        // for another try.
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Não foi possível salvar. Tente novamente."));
    }

    void theLookupsLoadTheTreeAndTheGroupsOnce() {
        _backend->respond("GET", editorTreePath, ScriptedResponse::json(200, Json::array()));
        _backend->respond(
            "GET", groupsPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 1, \"name\": \"Grande\"}]")));
        CategoryController* categories = &Get::find<CategoryController>();
        FlavorGroupController* groups = &Get::find<FlavorGroupController>();
        // The second load starts after the first has ended, so the counts below show what is kept
        // between loads, not two overlapping ones. The tree is asked for again, giving two
        // requests, while the groups already held are not, giving one.
        awaitTask(ended(MultiSaborProductEditor::loadLookups(categories, groups)));
        awaitTask(ended(MultiSaborProductEditor::loadLookups(categories, groups)));
        QCOMPARE(_backend->requestCount(editorTreePath), 2);
        QCOMPARE(_backend->requestCount(groupsPath), 1);
        QCOMPARE(MultiSaborProductEditor::groupOptionLabels(groups->flavorGroupList()),
                 QStringList({"Nenhum", "Grande"}));
    }

    // A failed load must not break the picker: whatever the controller holds after the errors, the
    // labels come down to the one entry that needs no group.
    void unloadableGroupsLeaveOnlyNoGroup() {
        _backend->respond("GET", editorTreePath, ScriptedResponse::json(500, Json::object()));
        _backend->respond("GET", groupsPath, ScriptedResponse::json(500, Json::object()));
        FlavorGroupController* groups = &Get::find<FlavorGroupController>();
        awaitTask(
            ended(MultiSaborProductEditor::loadLookups(&Get::find<CategoryController>(), groups)));
        QCOMPARE(MultiSaborProductEditor::groupOptionLabels(groups->flavorGroupList()),
                 QStringList({"Nenhum"}));
    }
};

}  // namespace MultiSaborProductEditorTest

QTEST_GUILESS_MAIN(MultiSaborProductEditorTest::TestMultiSaborProductEditor)
#include "tst_multi_sabor_product_editor.moc"
