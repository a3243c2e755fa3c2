/*
 * Checks the double's menu data through the program's own repositories: categories, products filed
 * under them, name suggestions, add-ons, add-on groups and flavour groups. Category commands go
 * through CategoryService, while most results are read back through the repositories, so a change
 * counts only once a new read shows it. The cases share one running double and use fixed ids and
 * counts, so those that create entries delete them again. The case that files products is the
 * exception: it leaves product 12 under another set of categories.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/addon/domain/repositories/addon_repository.h"
#include "features/addon_group/domain/repositories/addon_group_repository.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "features/flavor_group/domain/repositories/flavor_group_repository.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace BackendDoubleMenuTest {

namespace {

// Finds a category by its exact name and returns a copy. A failed read and a name that is not
// there both give an empty result, so a caller expecting absence cannot tell the two apart.
std::optional<CategoryModel> named(const std::optional<QList<CategoryModel>>& list,
                                   const QString& name) {
    if (list)
        for (const CategoryModel& c : *list)
            if (c.name == name) return c;
    return std::nullopt;
}

// Reduces a list to its names in the order received, so one comparison covers content, count and
// order. A missing list gives no names, and a missing name becomes a dash, so neither can pass for
// a real entry.
QStringList namesOf(const std::optional<QList<CategoryModel>>& list) {
    QStringList out;
    if (list)
        for (const CategoryModel& c : *list) out.append(c.name.value_or("-"));
    return out;
}

// Lists the category ids a product carries, as the texts they are sent as and in their order. The
// cases below rely on the parent coming before the sub-category.
QStringList categoryEntries(const Product& p) {
    QStringList out;
    if (p.categoryIds)
        for (const CategoryIds& e : *p.categoryIds) out.append(e.id.value_or("-"));
    return out;
}

}  // namespace

// The standalone double's menu-option fixtures, spoken to by the program's own repositories, so
// the fixtures stay readable by the program's rules and keep what they are sent. The cases build
// on each other in order.
class TestBackendDoubleMenu : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    std::unique_ptr<CategoryRepository> _categories;
    // Works on the category repository declared just above, so it is created after it and released
    // before it.
    std::unique_ptr<CategoryService> _categoryService;
    std::unique_ptr<AddonRepository> _addons;
    std::unique_ptr<AddonGroupRepository> _groups;
    std::unique_ptr<FlavorGroupRepository> _flavours;
    std::unique_ptr<RestaurantRepository> _products;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // Looks for a product page by page, since the list is the only source used here. At most three
    // pages of 500 are read, so a product beyond the first 1500 would not be found.
    std::optional<Product> productById(qint64 id) {
        for (int page = 1; page <= 3; ++page) {
            const auto model =
                awaitTask(_products->getProductList(QString::number(page), "all", 500));
            // A page that cannot be read ends the search. The caller then sees the same empty
            // result as for an unknown id.
            if (!model || !model->products) return std::nullopt;
            for (const Product& p : *model->products)
                if (p.id == id) return p;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() {
        // Its dates around the moment it starts, as a person running it sees them.
        _double.program().setStartTime(QDateTime());
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _categories = std::make_unique<CategoryRepository>(_double.client());
        _categoryService = std::make_unique<CategoryService>(*_categories);
        _addons = std::make_unique<AddonRepository>(_double.client());
        _groups = std::make_unique<AddonGroupRepository>(_double.client());
        _flavours = std::make_unique<FlavorGroupRepository>(_double.client());
        _products = std::make_unique<RestaurantRepository>(_double.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanupTestCase() {
        // Released in the reverse order of creation, which puts the service before the repository
        // it refers to. The double stops only after its users are gone.
        _products.reset();
        _flavours.reset();
        _groups.reset();
        _addons.reset();
        _categoryService.reset();
        _categories.reset();
        _double.stop();
        Get::reset();
    }

    void theTreeReads() {
        const auto top = awaitTask(_categories->getCategoryList());
        // The names are compared in order, and the positions used below rest on this: 0 is Pizzas
        // and 3 is Pratos.
        QCOMPARE(namesOf(top),
                 QStringList({"Pizzas", "Lanches", "Salgados", "Pratos", "Bebidas", "Sobremesas"}));
        // The plain list leaves sub-categories out, while the tree read below carries them for the
        // same entry.
        QVERIFY(!top->at(0).childes);
        QVERIFY(!top->at(3).visivelNoAppCliente);
        const auto tree = awaitTask(_categories->getArvore());
        QCOMPARE(namesOf(tree->at(0).childes), QStringList({"Tradicionais", "Especiais"}));
        // Asks for the children of category 5, which is Bebidas, as the reordering and filing
        // cases also show.
        QCOMPARE(namesOf(awaitTask(_categories->getSubCategoryList(5))),
                 QStringList({"Sucos", "Refrigerantes"}));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void categoriesAreCreatedRenamedShownReorderedAndDeleted() {
        // Without a parent the new category lands at the top level. The raw response is kept
        // because its body holds the id that the rest of the case works with.
        Response created = awaitTask(_categoryService->criar("Massas", std::nullopt));
        QCOMPARE(created.statusCode, std::optional<int>(200));
        const qint64 id = created.body["category"]["id"].get<qint64>();
        // A new category starts hidden from the customer's app, and the answer gives this as the
        // number 0 and not as false.
        QCOMPARE(created.body["category"]["visivel_no_app_cliente"], Json(0));

        // The same name in lower case is refused, so names are compared without regard to case.
        const Response repeated = awaitTask(_categoryService->criar("massas", std::nullopt));
        QCOMPARE(repeated.statusCode, std::optional<int>(403));

        // Renamed and then made visible in two separate commands; the list read afterwards must
        // show both changes on the same entry.
        QCOMPARE(awaitTask(_categoryService->renomear(id, "Massas frescas")).statusCode,
                 std::optional<int>(200));
        QCOMPARE(awaitTask(_categoryService->definirVitrine(id, true)).statusCode,
                 std::optional<int>(200));
        const auto top = awaitTask(_categories->getCategoryList());
        const auto massas = named(top, "Massas frescas");
        QVERIFY(massas);
        QVERIFY(massas->visivelNoAppCliente);

        // Gives the new category a child, which the deletion check needs. The answer must name the
        // parent as a number.
        const Response sub = awaitTask(_categoryService->criar("Recheadas", id));
        QCOMPARE(sub.body["category"]["parent_id"], Json(id));
        // A category with sub-categories stays; emptied, it goes.
        QCOMPARE(awaitTask(_categoryService->excluir(id)).statusCode, std::optional<int>(403));
        // The child's id comes from the answer that created it. Once it is gone, the parent no
        // longer has anything that would block its deletion.
        QCOMPARE(awaitTask(_categoryService->excluir(sub.body["category"]["id"].get<qint64>()))
                     .statusCode,
                 std::optional<int>(200));

        // The order is sent as the full list of top-level ids, including the new one. With 5 in
        // front, Bebidas must now lead the list.
        QCOMPARE(awaitTask(_categoryService->reordenar({5, 1, 2, 3, 4, 6, id})).statusCode,
                 std::optional<int>(200));
        QCOMPARE(namesOf(awaitTask(_categories->getCategoryList())).first(),
                 QStringLiteral("Bebidas"));
        // The same call was refused earlier with 403; with the child removed it now succeeds.
        QCOMPARE(awaitTask(_categoryService->excluir(id)).statusCode, std::optional<int>(200));
        QVERIFY(!named(awaitTask(_categories->getCategoryList()), "Massas frescas"));

        // A category that holds products is refused.
        QCOMPARE(awaitTask(_categoryService->excluir(100)).statusCode, std::optional<int>(403));
    }

    void productsAreFiledUnderACategory() {
        // Product 12 is followed through three moves, and each step starts from the state the one
        // before it left.
        const std::optional<Product> before = productById(12);
        QVERIFY(before);
        // The starting point: top-level category 1 and its sub-category 100.
        QCOMPARE(categoryEntries(*before), QStringList({"1", "100"}));
        // The first list holds the products to file under the category, the last one those to take
        // out of it.
        const Response moved = awaitTask(_categoryService->aplicarProdutos({12}, 110, {}));
        QCOMPARE(moved.statusCode, std::optional<int>(200));
        // Filing under sub-category 110 replaces both old entries: 1 and 100 give way to the
        // parent 5 and 110 itself.
        QCOMPARE(categoryEntries(*productById(12)), QStringList({"5", "110"}));
        // Now the product is in the removal list. Only 110 is taken away, so it stays under the
        // parent 5.
        QVERIFY(awaitTask(_categoryService->aplicarProdutos({}, 110, {12})).isOkOrCreated());
        QCOMPARE(categoryEntries(*productById(12)), QStringList({"5"}));
        // Filing under a top-level category leaves a single entry, and the 5 from the step before
        // is replaced by it.
        QVERIFY(awaitTask(_categoryService->aplicarProdutos({12}, 1, {})).isOkOrCreated());
        QCOMPARE(categoryEntries(*productById(12)), QStringList({"1"}));
    }

    void suggestionsNameOtherStoresCategories() {
        // The second argument is the parent to search under: 0 for the top level, 5 for the
        // children of Bebidas.
        const QList<SugestaoCategoria> top = awaitTask(_categoryService->getSugestoes("pizz", 0));
        // The store's own "Pizzas" is not offered back.
        QCOMPARE(top, (QList<SugestaoCategoria>{{"Pizzas Doces", 120}}));
        // The store already has Sucos under this parent, and no other name is offered for the
        // text.
        const QList<SugestaoCategoria> sub = awaitTask(_categoryService->getSugestoes("su", 5));
        QVERIFY(sub.isEmpty());
        QCOMPARE(awaitTask(_categoryService->getSugestoes("cerv", 5)),
                 (QList<SugestaoCategoria>{{"Cervejas", 310}}));
    }

    void addonsAreListedAddedEditedAndDeleted() {
        // Not const, because the same variable is filled again after the new add-on has been
        // saved.
        auto list = awaitTask(_addons->getAddonList());
        QVERIFY(list);
        QCOMPARE(list->size(), 12);
        QCOMPARE(list->at(1).stockType, std::optional<QString>("limited"));

        AddOns extra;
        extra.name = "Palmito";
        extra.price = 6.5;
        extra.translations = QList<Translation>{};
        // Zero is a real stock level here. It must come back as 0 and not as a missing value,
        // which the comparison with a filled optional checks.
        extra.addonStock = 0;
        extra.stockType = "limited";
        QVERIFY(awaitTask(_addons->addAddon(extra)));
        list = awaitTask(_addons->getAddonList());
        // Copied out of the list, so it can serve as the base for the edit below.
        const AddOns stored = list->last();
        // The twelve fixtures are followed by number 13, which the deletion at the end names
        // directly.
        QCOMPARE(stored.id, std::optional<qint64>(13));
        // No status was set on the new add-on, so the 1 was filled in by the double.
        QCOMPARE(stored.status, std::optional<qint64>(1));
        QCOMPARE(stored.addonStock, std::optional<qint64>(0));

        AddOns edited = stored;
        // The status is cleared before the update is sent. The later check for 1 shows that an
        // update without it leaves the stored value alone.
        edited.status.reset();
        edited.price = 7;
        QVERIFY(awaitTask(_addons->updateAddon(edited.toJson())));
        QCOMPARE(awaitTask(_addons->getAddonList())->last().price, std::optional<double>(7));
        QCOMPARE(awaitTask(_addons->getAddonList())->last().status, std::optional<qint64>(1));

        QVERIFY(awaitTask(_addons->deleteAddon(13)));
        QCOMPARE(awaitTask(_addons->getAddonList())->size(), 12);
        // A second deletion of the same id is refused, so the success above was not an answer
        // given to any id.
        QVERIFY(!awaitTask(_addons->deleteAddon(13)));
    }

    void addonGroupsReadByTheProgramsRules() {
        auto list = awaitTask(_groups->getAddonGroupList());
        QVERIFY(list);
        QCOMPARE(list->size(), 3);
        QCOMPARE(list->at(1).min, std::optional<qint64>(1));
        // This group is required and has a minimum of 1, while the next one has a minimum of 0, so
        // both sorts are read.
        QVERIFY(list->at(1).required_flag);
        QCOMPARE(list->at(1).addon_ids, QList<qint64>({1, 2, 4}));
        QCOMPARE(list->at(2).min, std::optional<qint64>(0));

        AddonGroup group;
        group.name = "Bordas";
        group.min = 1;
        group.max = 1;
        group.required_flag = true;
        // The group refers to its add-ons and categories by id only, and these ids have to exist
        // in the fixtures for the example to make sense.
        group.addon_ids = {6};
        group.category_ids = {100, 106};
        QVERIFY(awaitTask(_groups->addAddonGroup(group)));
        list = awaitTask(_groups->getAddonGroupList());
        QCOMPARE(list->last().name, std::optional<QString>("Bordas"));
        AddonGroup edited = list->last();
        // The ids are sent as 6 then 3, and the check expects them back in that order, so the
        // double must neither sort them nor merge them with the old list.
        edited.addon_ids = {6, 3};
        QVERIFY(awaitTask(_groups->updateAddonGroup(edited.toJson())));
        QCOMPARE(awaitTask(_groups->getAddonGroupList())->last().addon_ids, QList<qint64>({6, 3}));
        // Removes the group by the id it was given on creation, which brings the count back to the
        // three fixtures.
        QVERIFY(awaitTask(_groups->deleteAddonGroup(*edited.id)));
        QCOMPARE(awaitTask(_groups->getAddonGroupList())->size(), 3);
    }

    void flavourGroupsReadByTheProgramsRules() {
        auto list = awaitTask(_flavours->getFlavorGroupList());
        QVERIFY(list);
        QCOMPARE(list->size(), 3);
        // The second group names its products by id, in a fixed order.
        QCOMPARE(list->at(1).foodIds, QList<qint64>({13, 25}));
        // The group the multi-flavour products name, sent without limits.
        QCOMPARE(list->at(2).id, std::optional<qint64>(3));
        // The limits 1 and 2 are therefore what the program's reading puts in for the missing
        // ones.
        QCOMPARE(list->at(2).min, std::optional<qint64>(1));
        QCOMPARE(list->at(2).max, std::optional<qint64>(2));

        FlavorGroup group;
        group.name = "Pizza Média";
        group.pricingRule = "average";
        group.min = 1;
        group.max = 3;
        // Sent without products, the group is refused. The next call sends the same object with
        // two products added, so that list is the only difference.
        QVERIFY(!awaitTask(_flavours->addFlavorGroup(group)));
        group.foodIds = {1, 5};
        QVERIFY(awaitTask(_flavours->addFlavorGroup(group)));
        list = awaitTask(_flavours->getFlavorGroupList());
        FlavorGroup edited = list->last();
        // Only the pricing rule changes; the rest of the group goes back as it was read, including
        // the id that tells the double which one to update.
        edited.pricingRule = "highest";
        QVERIFY(awaitTask(_flavours->updateFlavorGroup(edited.toJson())));
        QCOMPARE(awaitTask(_flavours->getFlavorGroupList())->last().pricingRule,
                 std::optional<QString>("highest"));
        // The new group goes again, so the case ends with the three groups it began with.
        QVERIFY(awaitTask(_flavours->deleteFlavorGroup(*edited.id)));
        QCOMPARE(awaitTask(_flavours->getFlavorGroupList())->size(), 3);
    }
};

}  // namespace BackendDoubleMenuTest

QTEST_GUILESS_MAIN(BackendDoubleMenuTest::TestBackendDoubleMenu)
#include "tst_backend_double_menu.moc"
