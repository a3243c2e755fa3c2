/*
 * Checks the form that ticks products in and out of one category, together with its static load
 * and save. The form takes its starting ticks from a catalogue through aplicarCarga(), alternar()
 * changes them, and adicionar() and remover() give the difference that salvar() sends. The form is
 * handed the catalogue again for each listing, so most cases need no request. Only the subtitles,
 * the save and the load go through the controllers to the scripted backend.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_products_form.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "support/catalogue_fixture.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace CategoryProductsFormTest {

namespace {

const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");
const QString productsTreePath = QStringLiteral("/api/v1/vendor/category/tree");

// The entries become categoryIds in the order given, and that order matters: the form reads the
// first as the main category and the second as the sub-category.
Product product(std::optional<qint64> id, const char* name, QStringList entries) {
    Product p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    QList<CategoryIds> list;
    for (const QString& e : entries) list.append(CategoryIds{e});
    p.categoryIds = list;
    return p;
}

// The cases pick products by index, which for those with an id is the id less one. Beyond the
// ordinary ones there is a product with no entries (index 3), one with only a main category (4),
// one without an id (5) and one whose first entry is not a number (6). Changing an entry here
// shifts the expected lists and counts in many cases.
QList<Product> catalogue() {
    return {product(1, "Pizza Calabresa", {"1", "100"}),
            product(2, "Pizza Doce", {"1", "106"}),
            product(3, "Coca-Cola", {"5", "110"}),
            product(4, "Água", {}),
            product(5, "Suco de Laranja", {"5"}),
            product(std::nullopt, "Sem id", {"1"}),
            product(7, "Xis", {"x", "106"})};
}

CategoryModel pizzas() {
    CategoryModel c;
    c.id = 1;
    c.name = "Pizzas";
    c.parentId = 0;
    return c;
}

CategoryModel especiais() {
    CategoryModel c;
    c.id = 106;
    c.name = "Especiais";
    c.parentId = 1;
    return c;
}

// A missing id becomes -1 rather than being skipped, so a product without id that found its way
// into a list would fail the comparison.
QList<qint64> idsOf(const QList<Product>& products) {
    QList<qint64> out;
    for (const Product& p : products) out.append(p.id.value_or(-1));
    return out;
}

}  // namespace

class TestCategoryProductsForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    BackendDouble* _backend = nullptr;

    CategoryController& categories() { return Get::find<CategoryController>(); }
    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }

    // aplicarCarga() sets the starting ticks, so changes are counted from this catalogue onwards.
    CategoryProductsForm loaded(CategoryModel category, std::optional<QString> parent) {
        CategoryProductsForm form(std::move(category), std::move(parent));
        form.aplicarCarga(catalogue());
        return form;
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        registerRestaurant();
        registerCategory();
        // The tree lacks id 110, the second entry of "Coca-Cola", so that a product with an
        // unknown sub-category can be tested as well.
        _backend->respond("GET", productsTreePath,
                          ScriptedResponse::json(
                              200, Json::parse("[{\"id\": 1, \"name\": \"Pizzas\", \"childes\": ["
                                               "{\"id\": 100, \"name\": \"Tradicionais\"},"
                                               " {\"id\": 106, \"name\": \"Especiais\"}]},"
                                               " {\"id\": 5, \"name\": \"Bebidas\"}]")));
    }

    void cleanup() {
        _backend = nullptr;
        _wiring.reset();
    }

    void aMainCategoryHoldsTheProductsOfItsFirstEntry() {
        CategoryProductsForm form = loaded(pizzas(), std::nullopt);
        QVERIFY(form.isLoaded());
        QVERIFY(!form.ehSubcategoria());
        QCOMPARE(form.title(), QStringLiteral("Pizzas"));
        // Six of the seven products are listed, as the one without an id is left out. Its first
        // entry is "1" too, yet the chip below counts 2 and not 3.
        QCOMPARE(idsOf(form.listed(catalogue())), QList<qint64>({1, 2, 3, 4, 5, 7}));
        form.setFiltro(CategoryProductsFiltro::nesta);
        QCOMPARE(idsOf(form.listed(catalogue())), QList<qint64>({1, 2}));
        QCOMPARE(form.chipLabel(CategoryProductsFiltro::nesta),
                 QStringLiteral("Nesta categoria (2)"));
        QCOMPARE(form.saveLabel(), QStringLiteral("Salvar"));
        QVERIFY(!form.canSave());
        QVERIFY(!form.mustConfirmLeaving());
    }

    void aSubCategoryHoldsTheProductsOfItsSecondEntryOnly() {
        CategoryProductsForm form = loaded(especiais(), QString("Pizzas"));
        QVERIFY(form.ehSubcategoria());
        QCOMPARE(form.title(), QStringLiteral("Pizzas > Especiais"));
        form.setFiltro(CategoryProductsFiltro::nesta);
        // "Xis" is filed under 106 by its second entry although its first does not read.
        QCOMPARE(idsOf(form.listed(catalogue())), QList<qint64>({2, 7}));
        CategoryModel nameless = especiais();
        nameless.name.reset();
        // With neither name to show, the title is empty rather than a lone separator.
        QCOMPARE(CategoryProductsForm(nameless, QString()).title(), QString());
    }

    // Unticking a product already saved in a main category would leave it without any, so
    // alternar() returns false, keeps the tick and shows an error. "Coca-Cola" was ticked only in
    // this visit and still has its saved category, so unticking it just takes the change back.
    void aMainCategoryRefusesToLetGoOfItsProducts() {
        CategoryProductsForm form = loaded(pizzas(), std::nullopt);
        const Product calabresa = catalogue().at(0);
        QVERIFY(!form.alternar(calabresa, false));
        QVERIFY(form.isTicked(calabresa));
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(
            _wiring->snackbars().custom.first().message,
            QStringLiteral("Todo produto precisa de uma categoria. Para tirar \"Pizza Calabresa\" "
                           "daqui, marque-o em outra categoria."));
        QVERIFY(_wiring->snackbars().custom.first().isError);

        // A product ticked during this visit may be unticked again, leaving no change.
        const Product coca = catalogue().at(2);
        QVERIFY(form.alternar(coca, true));
        QCOMPARE(form.saveLabel(), QStringLiteral("Salvar (1)"));
        QVERIFY(form.canSave());
        QVERIFY(form.alternar(coca, false));
        QCOMPARE(form.alteracoes(), 0);
        QCOMPARE(form.saveLabel(), QStringLiteral("Salvar"));
        QVERIFY(!form.mustConfirmLeaving());
        // Still the one message from the refusal: unticking "Coca-Cola" was allowed without a
        // word.
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
    }

    // A product taken out of a sub-category still has its main one, so nothing is refused here.
    // The form starts with 2 and 7 ticked; dropping 2 and ticking 1 and 5 makes three changes.
    void aSubCategoryLetsEveryProductGo() {
        CategoryProductsForm form = loaded(especiais(), QString("Pizzas"));
        QVERIFY(form.alternar(catalogue().at(1), false));
        QVERIFY(form.alternar(catalogue().at(0), true));
        QVERIFY(form.alternar(catalogue().at(4), true));
        QCOMPARE(form.adicionar(), QList<qint64>({1, 5}));
        QCOMPARE(form.remover(), QList<qint64>({2}));
        QCOMPARE(form.saveLabel(), QStringLiteral("Salvar (3)"));
        QVERIFY(form.mustConfirmLeaving());
        QCOMPARE(form.discardMessage(),
                 QStringLiteral("3 produto(s) foram marcados e ainda não foram salvos."));
        // The chip counts the ticks, saved or not; the filter drops an unticked product at once.
        QCOMPARE(form.chipLabel(CategoryProductsFiltro::nesta),
                 QStringLiteral("Nesta categoria (3)"));
        form.setFiltro(CategoryProductsFiltro::nesta);
        QCOMPARE(idsOf(form.listed(catalogue())), QList<qint64>({1, 5, 7}));
        QVERIFY(form.alternar(catalogue().at(6), false));
        QCOMPARE(idsOf(form.listed(catalogue())), QList<qint64>({1, 5}));
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }

    // The product's first entry is "1", the category of this form, so by its entries it would
    // belong. Without an id there is nothing to send in a save, and alternar() refuses it.
    void aProductWithoutIdIsNeitherListedNorTicked() {
        CategoryProductsForm form = loaded(pizzas(), std::nullopt);
        const Product nameless = catalogue().at(5);
        QVERIFY(!form.alternar(nameless, true));
        QVERIFY(!form.isTicked(nameless));
        QCOMPARE(form.alteracoes(), 0);
    }

    // QtTest pairs this with the case of the same name and runs that once per line, with init()
    // and cleanup() around each. The row column is an index into catalogue(), not a product id.
    void rowsSayWhereEachProductStands_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("both names found") << 0 << false << "Pizzas > Tradicionais";
        // "Coca-Cola" has the entries 5 and 110. The tree knows only 5, so the main category is
        // shown alone.
        QTest::newRow("sub-category not in the tree") << 2 << false << "Bebidas";
        QTest::newRow("no category") << 3 << false << "Sem categoria";
        QTest::newRow("main category alone") << 4 << false << "Bebidas";
        // "Xis" is the reverse: its first entry cannot be read, but 106 is found, so the
        // sub-category stands without a parent in front.
        QTest::newRow("only the sub-category found") << 6 << false << "Especiais";
        QTest::newRow("newly ticked") << 3 << true << "→ Pizzas > Especiais";
        QTest::newRow("ticked before this visit") << 1 << true << "Pizzas > Especiais";
    }
    void rowsSayWhereEachProductStands() {
        QFETCH(int, row);
        QFETCH(bool, tick);
        QFETCH(QString, subtitle);
        // The names in the subtitles come from the controller's tree, which has to be loaded
        // before subtitle() is asked.
        awaitTask(ended(categories().getAllSubCategoriesFlat()));
        CategoryProductsForm form = loaded(especiais(), QString("Pizzas"));
        const Product p = catalogue().at(row);
        if (tick) QVERIFY(form.alternar(p, true));
        QCOMPARE(form.subtitle(p, categories()), subtitle);
        // Row 1 is ticked as well, but it was already in the category, so alternar() accepts the
        // tick without counting a change. Only row 3 really changes, which is why it alone gets
        // the arrow and the new category.
        QCOMPARE(form.isChanged(p), tick && row == 3);
    }

    // The filter travels as an int and is turned back into the enum in the case. The expected
    // lists are for the form of the main category "Pizzas".
    void theQueryAndTheFilterNarrowTheList_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<QString>("empty");
        QTest::newRow("all") << int(CategoryProductsFiltro::todos) << ""
                             << QList<qint64>{1, 2, 3, 4, 5, 7} << "Nenhum produto encontrado.";
        QTest::newRow("accents and case do not matter")
            << int(CategoryProductsFiltro::todos) << "  PIZZA " << QList<qint64>{1, 2}
            << "Nenhum produto encontrado.";
        QTest::newRow("across a hyphen") << int(CategoryProductsFiltro::todos) << "cocacola"
                                         << QList<qint64>{3} << "Nenhum produto encontrado.";
        // "Xis" counts as having no category because its first entry is not a number, even though
        // its second is a known sub-category.
        QTest::newRow("without a category")
            << int(CategoryProductsFiltro::semCategoria) << "" << QList<qint64>{4, 7}
            << "Todos os produtos já têm categoria.";
        // The same filter as above gives another text for an empty list once something is typed:
        // the list may then be empty only because of the search, so "all have a category" would
        // not be true.
        QTest::newRow("without a category, searched")
            << int(CategoryProductsFiltro::semCategoria) << "agua" << QList<qint64>{4}
            << "Nenhum produto encontrado.";
        QTest::newRow("in this category, searched")
            << int(CategoryProductsFiltro::nesta) << "doce" << QList<qint64>{2}
            << "Nenhum produto encontrado.";
    }
    void theQueryAndTheFilterNarrowTheList() {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, listed);
        QFETCH(QString, empty);
        CategoryProductsForm form = loaded(pizzas(), std::nullopt);
        form.setFiltro(CategoryProductsFiltro(filter));
        form.setQuery(typed);
        QCOMPARE(idsOf(form.listed(catalogue())), listed);
        QCOMPARE(form.emptyText(), empty);
    }

    void theHeaderCountsEveryProduct() {
        // The hint counts all 7 products, the one without an id included, although only 6 are
        // listed. A catalogue not loaded yet counts as 0.
        QCOMPARE(CategoryProductsForm::searchHint(catalogue()),
                 QStringLiteral("Buscar produto (7)..."));
        QCOMPARE(CategoryProductsForm::searchHint(std::nullopt),
                 QStringLiteral("Buscar produto (0)..."));
        // These two chips show no number, unlike the one for the category itself.
        CategoryProductsForm form(pizzas(), std::nullopt);
        QCOMPARE(form.chipLabel(CategoryProductsFiltro::todos), QStringLiteral("Todos"));
        QCOMPARE(form.chipLabel(CategoryProductsFiltro::semCategoria),
                 QStringLiteral("Sem categoria"));
    }

    void aReloadStartsTheEditingOver() {
        CategoryProductsForm form = loaded(especiais(), QString("Pizzas"));
        QVERIFY(form.alternar(catalogue().at(0), true));
        // The catalogue still has product 1 filed under 100, so loading it again drops the unsaved
        // tick instead of merging it in.
        form.aplicarCarga(catalogue());
        QCOMPARE(form.alteracoes(), 0);
        QVERIFY(!form.isTicked(catalogue().at(0)));
    }

    // The bodies are compared as text, which fixes two things: the ids go out in the order given
    // (5 before 1), and a side without changes is sent as an empty list rather than left out.
    void savingSendsEveryChangeInOneRequestThenReloadsTheCatalogue_data() {
        QTest::addColumn<QList<qint64>>("add");
        QTest::addColumn<QList<qint64>>("remove");
        QTest::addColumn<QString>("body");
        QTest::newRow("both") << QList<qint64>{5, 1} << QList<qint64>{2}
                              << "{\"adicionar\":[5,1],\"remover\":[2]}";
        QTest::newRow("only removed")
            << QList<qint64>{} << QList<qint64>{2} << "{\"adicionar\":[],\"remover\":[2]}";
        QTest::newRow("only added")
            << QList<qint64>{3} << QList<qint64>{} << "{\"adicionar\":[3],\"remover\":[]}";
    }
    void savingSendsEveryChangeInOneRequestThenReloadsTheCatalogue() {
        QFETCH(QList<qint64>, add);
        QFETCH(QList<qint64>, remove);
        QFETCH(QString, body);
        const Json products = CatalogueFixture::products(30);
        // The handler keeps its own copy of the products and cuts out the page that offset and
        // limit ask for, so the size of the reloaded list shows that the paging was followed to
        // the end.
        _backend->on("GET", productsPath, [products](const RecordedRequest& r) {
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(products, q.queryItemValue("offset").toInt(),
                                            q.queryItemValue("limit").toInt(), "all"));
        });
        _backend->respond("POST", "/api/v1/vendor/category/106/products",
                          ScriptedResponse::json(200, {{"message", "Produtos movidos"}}));
        QVERIFY(awaitTask(
            CategoryProductsForm::salvar(&categories(), &restaurant(), add, 106, remove)));
        const QList<RecordedRequest> sent = _backend->requests();
        // One POST with both lists, then one GET for the catalogue. The order counts: a reload
        // ahead of the save would bring back the old categories.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(QString::fromUtf8(sent.at(0).body), body);
        QCOMPARE(sent.at(1).path, productsPath);
        QCOMPARE(restaurant().productList()->size(), 30);
        QCOMPARE(_wiring->snackbars().custom.first().message, QStringLiteral("Produtos movidos"));
    }

    void aFailedSaveKeepsTheTicksAndReloadsNothing() {
        // The empty body carries no message from the server, so the text shown has to be the
        // controller's own.
        _backend->respond("POST", "/api/v1/vendor/category/1/products",
                          ScriptedResponse::json(500, Json::object()));
        CategoryProductsForm form = loaded(pizzas(), std::nullopt);
        QVERIFY(form.alternar(catalogue().at(2), true));
        QVERIFY(!awaitTask(CategoryProductsForm::salvar(&categories(), &restaurant(),
                                                        form.adicionar(), 1, form.remover())));
        // The single request is the failed POST; no reload followed it. salvar() is static and
        // gets only the lists of ids, so the form still holds its change and the save can be tried
        // again.
        QCOMPARE(_backend->requestCount(), 1);
        QCOMPARE(form.alteracoes(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Não foi possível aplicar a categoria aos produtos."));
    }

    // The last argument of carregar() asks for a refresh. The product path ends at two requests
    // over three loads: one for the first, none for the second and one for the refresh.
    void theLoadWaitsForTheCatalogueAndTheTree() {
        const Json products = CatalogueFixture::products(12);
        _backend->on("GET", productsPath, [products](const RecordedRequest& r) {
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(products, q.queryItemValue("offset").toInt(),
                                            q.queryItemValue("limit").toInt(), "all"));
        });
        awaitTask(ended(CategoryProductsForm::carregar(&restaurant(), &categories(), false)));
        QCOMPARE(_backend->requestCount(productsTreePath), 1);
        QCOMPARE(restaurant().productList()->size(), 12);
        // The tree is loaded once; a refresh asks again for both.
        awaitTask(ended(CategoryProductsForm::carregar(&restaurant(), &categories(), false)));
        QCOMPARE(_backend->requestCount(productsTreePath), 1);
        awaitTask(ended(CategoryProductsForm::carregar(&restaurant(), &categories(), true)));
        QCOMPARE(_backend->requestCount(productsTreePath), 2);
        QCOMPARE(_backend->requestCount(productsPath), 2);
    }
};

}  // namespace CategoryProductsFormTest

QTEST_GUILESS_MAIN(CategoryProductsFormTest::TestCategoryProductsForm)
#include "tst_category_products_form.moc"
