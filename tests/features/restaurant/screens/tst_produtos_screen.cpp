/*
 * Drives the products screen as a user would, against scripted backend answers and a fake category
 * tree, and checks what it shows, which loads it asks for and where its actions lead. A test
 * normally scripts the product list with serve(), opens the screen, waits until the expected tiles
 * stand, then types, taps or sets filters and reads names, counter, routes or snackbars back. The
 * wiring and the fake directory are made anew before each test and shared through members. Answers
 * and profile have to be in place before the screen opens, because opening it starts the load.
 */
#include <QtTest>

#include <QBuffer>
#include <QScrollBar>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "common/controller.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/product_shimmer_widget.h"
#include "features/category/category_registration.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/helpers/product_category_label.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/produtos_screen.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/widgets/product_card_delegate.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/menu_direct_screens.h"
#include "helper/route_helper.h"
#include "interface/category_directory.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace ProdutosScreenTest {

namespace {

// The category tree as the screen reads it, with every load it asks for recorded.
class FakeCategoryDirectory final : public CategoryDirectory {
public:
    // An empty optional means the list was not loaded yet, which differs from a loaded list with
    // no entries. openingLoadsWhatIsMissing resets this one to make the screen ask for the
    // categories.
    std::optional<QList<CategoryDirectoryEntry>> cats;
    std::optional<QList<CategoryDirectoryEntry>> subs;
    std::optional<QList<CategoryDirectoryEntry>> flat;
    // One entry per call in call order: "categories", "flat", or "sub/" with the category id, such
    // as "sub/10". Tests compare it to prove that a load was, or was not, asked for.
    QStringList loads;
    // The children each category has, handed out by loadSubCategories.
    QHash<qint64, QList<CategoryDirectoryEntry>> children;

    std::optional<QList<CategoryDirectoryEntry>> categories() const override { return cats; }
    std::optional<QList<CategoryDirectoryEntry>> subCategories() const override { return subs; }
    std::optional<QList<CategoryDirectoryEntry>> flatCategories() const override { return flat; }
    // Records the call and leaves cats as it was, so a test that reset cats keeps seeing it as not
    // loaded. The co_return makes the body a coroutine, as the QCoro return type needs; a
    // QCoro::Task starts running at the call, so the entry is recorded at once.
    QCoro::Task<> loadCategories() override {
        loads.append(QStringLiteral("categories"));
        co_return;
    }
    QCoro::Task<> loadSubCategories(qint64 id) override {
        loads.append(QStringLiteral("sub/") + QString::number(id));
        // An id missing from children yields an empty list, so subs then counts as loaded but
        // without entries. The value stays until the next call; nothing in the fake resets it when
        // a category is deselected.
        subs = children.value(id);
        // Has to follow the assignment to subs, since a listener may read subCategories() from
        // inside the signal.
        Q_EMIT _notifier.changed();
        co_return;
    }
    QCoro::Task<> loadFlatCategories() override {
        loads.append(QStringLiteral("flat"));
        co_return;
    }
    Controller& notifier() override { return _notifier; }

private:
    // Emits changed() on behalf of the directory and is handed out by reference through
    // notifier(), so it must live as long as anything that listens to it.
    Controller _notifier;
};

// Builds one product as the backend would send it. The price is derived from the id (id 3 costs
// 13.0), and the hours run from 00:00 to 23:59, so that status is the field the tests vary for
// availability.
Json listProduct(int id, const char* name, int status, Json categoryIds = Json::array(),
                 std::optional<int> multiSabor = std::nullopt, const char* barcode = nullptr) {
    Json p{{"id", id},
           {"name", name},
           {"price", 10.0 + id},
           {"discount", 0},
           {"discount_type", "percent"},
           {"status", status},
           {"available_time_starts", "00:00"},
           {"available_time_ends", "23:59"},
           {"category_ids", std::move(categoryIds)},
           {"avg_rating", 4.0},
           {"rating_count", 3}};
    // The two optional keys are left out altogether when not given, rather than sent as null.
    if (multiSabor) p["multi_sabor_slot"] = *multiSabor;
    if (barcode) p["barcode"] = barcode;
    return p;
}

// One entry of a product's category_ids. The id travels as text and the position as a number; in
// the data below position 1 holds the category and position 2 its sub-category.
Json cat(const char* id, int position) {
    return Json{{"id", id}, {"position", position}};
}

// Twelve products: 1–6 in "Lanches" (10), of which 1–3 in its "Salgados" (11); 7–12 in "Bebidas"
// (20); 2, 5 and 8 unavailable; "Pão de queijo" and a barcode to find.
Json twelveProducts() {
    Json list = Json::array();
    // The first name is spelled without its accent on purpose for the search test: typing "pão"
    // finds it only if the typed text is folded to "pao".
    const char* names[] = {"Pao de queijo", "Coxinha",    "Esfiha", "Misto quente",
                           "Bauru",         "Hambúrguer", "Suco",   "Refrigerante",
                           "Água",          "Café",       "Chá",    "Cerveja"};
    for (int i = 1; i <= 12; ++i) {
        Json ids = i <= 3   ? Json::array({cat("10", 1), cat("11", 2)})
                   : i <= 6 ? Json::array({cat("10", 1)})
                            : Json::array({cat("20", 1)});
        // Status 0 marks a product unavailable. With three of these, the availability filters keep
        // 9 or 3 of the 12.
        const int status = (i == 2 || i == 5 || i == 8) ? 0 : 1;
        // Ids start at 1 and the array at 0, hence names[i - 1]. Product 7, "Suco", is the one
        // with a barcode.
        list.push_back(listProduct(i, names[i - 1], status, ids, std::nullopt,
                                   i == 7 ? "7891000100103" : nullptr));
    }
    return list;
}

// Wraps the products as a single page that holds them all: total_size is the number sent, so
// twelve products report 12. The limit and offset are sent as text.
Json pageOf(const Json& products) {
    return Json{
        {"total_size", products.size()}, {"limit", "500"}, {"offset", "1"}, {"products", products}};
}

// The products the list shows now, by name; none while it stands hidden behind an empty state
// or the placeholders.
QStringList tileNames(const ProdutosScreen& screen) {
    return screen.view()->isVisible() ? screen.rows().names() : QStringList();
}

// Gives 0 while the list is hidden, so waiting for tiles() to reach 12 waits both for the rows to
// load and for the view to replace the placeholders.
qsizetype tiles(const ProdutosScreen& screen) {
    return tileNames(screen).size();
}

QString counter(const QWidget& screen) {
    const auto* label = screen.findChild<QLabel*>(QStringLiteral("produtosCounter"));
    return label ? label->text() : QStringLiteral("<none>");
}

// The chips of a row share one object name, so the text tells them apart. Returns null when no
// chip has it, which lets a test wait for a chip that appears later.
QPushButton* chipNamed(const QWidget& screen, const char* objectName, const QString& text) {
    for (QPushButton* chip : screen.findChildren<QPushButton*>(QLatin1String(objectName)))
        if (chip->text() == text) return chip;
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows, with init() before and cleanup() after each run. The screens are local to
// the tests, so they are destroyed before cleanup() takes down the wiring they use.
class TestProdutosScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Owns the fake, while _cats is the plain pointer that tests and deps() use. Both are replaced
    // together in init(); cleanup() leaves them, so the pointer is valid throughout a test.
    std::unique_ptr<FakeCategoryDirectory> _categoriesOwner;
    FakeCategoryDirectory* _cats = nullptr;

    // Scripts the answer to the product list request. It must run before the request it is meant
    // for; a test calls it again to change what the next reload brings.
    void serve(const Json& products) {
        _wiring->backend().respond("GET", AppConstants::productListUri,
                                   ScriptedResponse::json(200, pageOf(products)));
    }
    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }
    // Collects what the screen works with, all as pointers that the screen does not receive
    // ownership of here. The profile is looked up with tryFind because it may be absent, whereas
    // the other controllers are required.
    RestaurantScreenDeps deps() {
        RestaurantScreenDeps deps;
        deps.catalogue = &restaurant();
        deps.products = &Get::find<ProductCommandController>();
        deps.categories = _cats;
        deps.profile = Get::tryFind<ProfileController>();
        return deps;
    }

    std::unique_ptr<ProdutosScreen> openScreen(bool embedded = true) {
        auto screen = std::make_unique<ProdutosScreen>(embedded, deps());
        screen->resize(900, 700);
        screen->show();
        // A plain null return is used since QVERIFY returns without a value and cannot be used in
        // a function that returns one. Callers therefore check the pointer with QVERIFY before
        // they touch the screen.
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }

    // Loads a profile with one restaurant whose food_section is on or off, and waits for it to
    // finish. Tests call it before opening the screen so that the permission is known by the first
    // click. Tests that skip it run without a loaded profile.
    void loadProfile(bool foodSection) {
        Json restaurant{{"id", 3}, {"name", "Cantina"}, {"food_section", foodSection}};
        _wiring->backend().respond(
            "GET", AppConstants::profileUri,
            ScriptedResponse::json(
                200,
                Json{{"id", 1}, {"f_name", "Ana"}, {"restaurants", Json::array({restaurant})}}));
        awaitTask(Get::find<ProfileController>().getProfile());
    }

private Q_SLOTS:
    void init() {
        // The fixture comes first: the registrations and the Get::find calls below depend on it.
        // If it is not ready, QVERIFY leaves init() and Qt Test does not run the test itself.
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerProfile();
        registerSplash();
        registerRestaurant();
        ProgramAssets::installTexts();
        ConfigModel config;
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        Get::find<SplashController>().setConfigModel(config);
        _categoriesOwner = std::make_unique<FakeCategoryDirectory>();
        _cats = _categoriesOwner.get();
        // Top-level categories only, so "Salgados" (11) is missing here. The flat list below holds
        // it too, and that is where its name is found for a card's label.
        _cats->cats = QList<CategoryDirectoryEntry>{{10, QStringLiteral("Lanches")},
                                                    {20, QStringLiteral("Bebidas")}};
        _cats->flat = QList<CategoryDirectoryEntry>{{10, QStringLiteral("Lanches")},
                                                    {11, QStringLiteral("Salgados")},
                                                    {20, QStringLiteral("Bebidas")}};
        // Tapping "Lanches" therefore brings one sub-category chip. "Bebidas" has no entry and
        // would load an empty list.
        _cats->children.insert(10, {{11, QStringLiteral("Salgados")}});
    }
    void cleanup() { _wiring.reset(); }

    void openingLoadsWhatIsMissing() {
        serve(twelveProducts());
        // Only the categories are made missing while the flat list stays filled, so the one load
        // expected below is "categories", with no "flat".
        _cats->cats.reset();
        auto screen = openScreen();
        QVERIFY(screen);
        // Eight placeholders until the list arrives, then the tiles.
        QCOMPARE(screen->findChildren<ProductShimmerWidget*>().size(), 8);
        // Retries while the event loop runs, because the list arrives asynchronously. The check on
        // the placeholders above is immediate for the opposite reason: it has to see the state
        // before the answer.
        QTRY_COMPARE(tiles(*screen), 12);
        QCOMPARE(_cats->loads, QStringList{"categories"});
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::productListUri).size(), 1);
        // Embedded in the slot there is no way back.
        QVERIFY(screen->findChild<QToolButton*>(QStringLiteral("backButton")) == nullptr ||
                !screen->findChild<QToolButton*>(QStringLiteral("backButton"))->isVisible());
        QCOMPARE(screen->findChild<QLineEdit*>()->placeholderText(),
                 QStringLiteral("Buscar por nome ou código de barras..."));
    }

    void counterTexts_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all twelve") << 12 << ""
                                    << "12 produtos";
        // The "c" only switches the search branch on; counterTexts() replaces it with "ca" once it
        // has renamed the products.
        QTest::newRow("a search keeps three") << 12 << "c"
                                              << "3 de 12";
        QTest::newRow("one product") << 1 << ""
                                     << "1 produto";
    }
    void counterTexts() {
        QFETCH(int, count);
        QFETCH(QString, search);
        QFETCH(QString, expected);
        Json products = twelveProducts();
        // Keeps the first count products. For 12 the range is empty and nothing goes; for 1 the
        // products from index 1 on are erased, which exercises the singular "1 produto".
        products.erase(products.begin() + count, products.end());
        if (!search.isEmpty()) {
            // Three names with "ca": Café, Coxinha... made exact by renaming.
            for (auto& p : products) p["name"] = "X" + std::to_string(p["id"].get<int>());
            products[0]["name"] = "Cachaça";
            products[4]["name"] = "Caldo";
            products[9]["name"] = "Casquinha";
            search = QStringLiteral("ca");
        }
        serve(products);
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_VERIFY(restaurant().productList().has_value());
        // With an empty search this types nothing, and the counter is expected to show the plain
        // total instead of "n de total".
        QTest::keyClicks(screen->findChild<QLineEdit*>(), search);
        QTRY_COMPARE(counter(*screen), expected);
    }

    void searchIgnoresAccentsAndFindsBarcodes() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        auto* search = screen->findChild<QLineEdit*>();
        // Typed as the keyboard would give it; the test keyboard knows no accented keys.
        search->insert(QStringLiteral("pão"));
        // The screen keeps the search term folded: the accent is gone from busca() even though the
        // field holds "pão".
        QCOMPARE(screen->busca(), QStringLiteral("pao"));
        QCOMPARE(tileNames(*screen), QStringList{"Pao de queijo"});
        auto* clear = screen->findChild<QToolButton*>(QStringLiteral("produtosSearchClear"));
        QVERIFY(clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(search->text().isEmpty());
        QVERIFY(!clear->isVisible());
        QCOMPARE(counter(*screen), QStringLiteral("12 produtos"));
        QTest::keyClicks(search, QStringLiteral("7891000100103"));
        QCOMPARE(tileNames(*screen), QStringList{"Suco"});
        // These keys are appended to the barcode still in the field, giving "7891000100103999",
        // which matches nothing and brings up the empty state for filters.
        QTest::keyClicks(search, QStringLiteral("999"));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("produtosEmptyFiltered")));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(),
                 QStringLiteral("Nenhum produto encontrado."));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("emptyHint"))->text(),
                 QStringLiteral("Tente outro termo de busca ou limpe os filtros."));
        QCOMPARE(counter(*screen), QStringLiteral("0 de 12"));
    }

    void filtersApplyInOrder() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        QVERIFY(!screen->findChild<QScrollArea*>(QStringLiteral("produtosSubCategoryRow")));

        QTest::mouseClick(chipNamed(*screen, "categoryChip", QStringLiteral("Lanches")),
                          Qt::LeftButton);
        QCOMPARE(screen->categoriaId(), 10);
        // Read right after the click, with no waiting: the tap itself must ask for the
        // sub-categories, and the fake records the call as soon as it is made.
        QCOMPARE(_cats->loads.last(), QStringLiteral("sub/10"));
        QCOMPARE(counter(*screen), QStringLiteral("6 de 12"));
        // The chip is waited for, since the row may be built only after the directory has
        // announced its change.
        QTRY_VERIFY(chipNamed(*screen, "subCategoryChip", QStringLiteral("Salgados")));
        QVERIFY(chipNamed(*screen, "categoryChip", QStringLiteral("Lanches"))
                    ->property("selected")
                    .toBool());

        QTest::mouseClick(chipNamed(*screen, "subCategoryChip", QStringLiteral("Salgados")),
                          Qt::LeftButton);
        QCOMPARE(screen->subCategoriaId(), 11);
        QCOMPARE(tileNames(*screen), (QStringList{"Pao de queijo", "Coxinha", "Esfiha"}));
        // The label names the category and its sub-category.
        QCOMPARE(screen->rows().categoryLabel(0).value_or(QString()),
                 QStringLiteral("Lanches > Salgados"));

        // The filters add up: of products 1, 2 and 3 in "Salgados", only 2 is unavailable, leaving
        // "Coxinha". Typing "esf" then leaves none, because "Esfiha" is available and so already
        // filtered out.
        screen->setFiltroDisponivel(false);
        QCOMPARE(tileNames(*screen), QStringList{"Coxinha"});
        QTest::keyClicks(screen->findChild<QLineEdit*>(), QStringLiteral("esf"));
        QCOMPARE(counter(*screen), QStringLiteral("0 de 12"));
        screen->findChild<QLineEdit*>()->clear();

        // "Todas" of the categories clears both and hides the sub-category row.
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("categoryChipAll")),
                          Qt::LeftButton);
        QCOMPARE(screen->categoriaId(), std::nullopt);
        QCOMPARE(screen->subCategoriaId(), std::nullopt);
        QVERIFY(!screen->findChild<QScrollArea*>(QStringLiteral("produtosSubCategoryRow")));
        // "Todas" clears the category choices but not the availability filter, so the unavailable
        // products of the whole list remain: 2, 5 and 8.
        QCOMPARE(tileNames(*screen), (QStringList{"Coxinha", "Bauru", "Refrigerante"}));
    }

    void tappingTheSelectedCategoryClearsWithoutLoading() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        screen->tapCategory(10);
        screen->tapSubCategory(11);
        // Taken after the two taps, so the load caused by selecting the category is already in it.
        // Deselecting must add nothing.
        const QStringList loadsBefore = _cats->loads;
        QTest::mouseClick(chipNamed(*screen, "categoryChip", QStringLiteral("Lanches")),
                          Qt::LeftButton);
        QCOMPARE(screen->categoriaId(), std::nullopt);
        QCOMPARE(screen->subCategoriaId(), std::nullopt);
        QCOMPARE(_cats->loads, loadsBefore);
        QCOMPARE(counter(*screen), QStringLiteral("12 produtos"));
        // The selected sub-category tapped again clears only itself.
        screen->tapCategory(10);
        screen->tapSubCategory(11);
        screen->tapSubCategory(11);
        QCOMPARE(screen->categoriaId(), 10);
        QCOMPARE(screen->subCategoriaId(), std::nullopt);
    }

    void availabilityFilterMenu() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        // Looks the button up again on each use, so the checks do not rely on a pointer, or on
        // menu actions, kept from before a filter change.
        const auto button = [&] {
            return screen->findChild<QToolButton*>(QStringLiteral("produtosAvailabilityFilter"));
        };
        QVERIFY(button()->text().startsWith(QStringLiteral("Todos os status")));
        QCOMPARE(button()->toolTip(), QStringLiteral("Filtrar por disponibilidade"));
        QVERIFY(!button()->property("selected").toBool());
        const QList<QAction*> actions = button()->menu()->actions();
        QStringList labels;
        for (QAction* a : actions) labels.append(a->text());
        QCOMPARE(labels, (QStringList{"Todos os status", "Só disponíveis", "Só indisponíveis"}));
        QVERIFY(actions[0]->isChecked());
        // The actions are in label order: 0 for all, 1 for available and 2 for unavailable.
        // Triggering the action avoids opening the popup; the filter is then waited for, as it may
        // change only on a later turn of the event loop.
        actions[2]->trigger();
        QTRY_COMPARE(screen->filtroDisponivel(), std::optional<bool>(false));
        QCOMPARE(tileNames(*screen), (QStringList{"Coxinha", "Bauru", "Refrigerante"}));
        QVERIFY(button()->property("selected").toBool());
        QVERIFY(button()->menu()->actions()[2]->isChecked());
        button()->menu()->actions()[1]->trigger();
        QTRY_COMPARE(screen->filtroDisponivel(), std::optional<bool>(true));
        QCOMPARE(counter(*screen), QStringLiteral("9 de 12"));
        button()->menu()->actions()[0]->trigger();
        QTRY_COMPARE(screen->filtroDisponivel(), std::nullopt);
        QCOMPARE(counter(*screen), QStringLiteral("12 produtos"));
    }

    // A product with a multi_sabor_slot is left out of both rows and totals. Two such products
    // alone therefore count as an empty catalogue with no counter, and adding one to the usual
    // twelve still gives "12 produtos", not 13.
    void multiFlavourProductsNeverShow() {
        Json only = Json::array({listProduct(1, "Pizza 2 sabores", 1, Json::array(), 2),
                                 listProduct(2, "Pizza 3 sabores", 1, Json::array(), 3)});
        serve(only);
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("produtosEmptyCatalogue")));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(),
                 QStringLiteral("Nenhum produto cadastrado."));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("emptyHint"))->text(),
                 QStringLiteral("Toque no + para cadastrar o primeiro item do cardápio."));
        QVERIFY(!screen->findChild<QLabel*>(QStringLiteral("produtosCounter")));

        Json mixed = twelveProducts();
        mixed.push_back(listProduct(13, "Pizza 4 sabores", 1, Json::array(), 4));
        serve(mixed);
        // The new answer is scripted first; this reload then replaces the list under the screen
        // that is already open.
        awaitTask(restaurant().loadAllProducts(true));
        QTRY_COMPARE(tiles(*screen), 12);
        QCOMPARE(counter(*screen), QStringLiteral("12 produtos"));
    }

    void reloadFromPageOneShowsPlaceholders() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        // Delays the answer so that the placeholders stand long enough to be seen. Without it the
        // reload could finish before the check for them looks.
        ScriptedResponse slow = ScriptedResponse::json(200, pageOf(twelveProducts()));
        slow.delayed(400);
        _wiring->backend().respond("GET", AppConstants::productListUri, slow);
        // Started without waiting, unlike awaitTask elsewhere, because the checks below must run
        // while the reload is still under way. reload.wait() then lets it finish before the tiles
        // are counted.
        auto reload = startTask(restaurant().loadAllProducts(true));
        QTRY_COMPARE(screen->findChildren<ProductShimmerWidget*>().size(), 8);
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("produtosEmptyCatalogue")));
        QVERIFY(reload.wait());
        QTRY_COMPARE(tiles(*screen), 12);
    }

    void labels_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("expected");
        QTest::newRow("category and sub-category")
            << QStringList{"10", "11"} << "Lanches > Salgados";
        QTest::newRow("sub-category not loaded") << QStringList{"10", "99"} << "Lanches";
        QTest::newRow("category alone") << QStringList{"20"} << "Bebidas";
        // The sub-category 11 is known, but a label needs its category first: with 99 unknown
        // there is no label at all, not "Salgados" alone.
        QTest::newRow("unknown category") << QStringList{"99", "11"} << "<none>";
        QTest::newRow("no entries") << QStringList{} << "<none>";
    }
    void labels() {
        QFETCH(QStringList, ids);
        QFETCH(QString, expected);
        Product p;
        QList<CategoryIds> entries;
        for (const QString& id : ids) entries.append(CategoryIds{id});
        p.categoryIds = entries;
        // Calls the label helper directly, without a screen. "Lanches" is in both lists, whereas
        // "Salgados" is only in the flat one, so the first row passes only if the flat list is
        // used.
        const std::optional<QString> label = rotuloCategoria(p, _cats->cats, _cats->flat);
        QCOMPARE(label.value_or(QStringLiteral("<none>")), expected);
    }

    void addButtonOpensTheEmptyFormOnlyWithTheFoodSection_data() {
        QTest::addColumn<int>("foodSection");  // -1 no profile
        QTest::addColumn<bool>("opens");
        QTest::newRow("on") << 1 << true;
        QTest::newRow("off") << 0 << false;
        QTest::newRow("no profile") << -1 << false;
    }
    void addButtonOpensTheEmptyFormOnlyWithTheFoodSection() {
        QFETCH(int, foodSection);
        QFETCH(bool, opens);
        // For -1 no profile is loaded, and the button must then behave as if the section were off.
        if (foodSection >= 0) loadProfile(foodSection == 1);
        serve(twelveProducts());
        auto screen = openScreen(false);
        QVERIFY(screen);
        QTRY_VERIFY(restaurant().productList().has_value());
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("produtosAdd")),
                          Qt::LeftButton);
        if (opens) {
            // The empty form is told by data=null in the route; an edit would carry a product
            // there.
            QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")),
                     QStringList{"/add-product?data=null"});
            QVERIFY(_wiring->snackbars().custom.isEmpty());
        } else {
            QVERIFY(_wiring->navigator().routesOf(QStringLiteral("toNamed")).isEmpty());
            QCOMPARE(_wiring->snackbars().custom.size(), 1);
            QCOMPARE(_wiring->snackbars().custom.first().message,
                     QStringLiteral("Este recurso foi bloqueado pelo administrador"));
        }
    }

    void theMenuEntryAndTheSlotReachTheList() {
        // The registrations fill the menu's and the dashboard's tables that the two lookups below
        // read, so they have to come first.
        registerCategory();
        registerRestaurantRoutes();
        const MenuDirectScreens::Factory fromMenu =
            MenuDirectScreens::factoryOf(MenuDirectScreen::produtos);
        QVERIFY(fromMenu);
        std::unique_ptr<QWidget> page(fromMenu());
        auto* menuScreen = qobject_cast<ProdutosScreen*>(page.get());
        QVERIFY(menuScreen);
        QVERIFY(!menuScreen->embedded());
        std::unique_ptr<QWidget> slot(DashboardSlotScreens::build(QStringLiteral("produtos")));
        auto* slotScreen = qobject_cast<ProdutosScreen*>(slot.get());
        QVERIFY(slotScreen);
        QVERIFY(slotScreen->embedded());
        // Other entries that open a screen directly still have none.
        QVERIFY(!MenuDirectScreens::factoryOf(MenuDirectScreen::paymentMethods));
        // These tables are reached through static calls and are not members of the test, and
        // cleanup() makes no call to empty them, so the test clears what it registered.
        MenuDirectScreens::clear();
        DashboardSlotScreens::clear();
        RouteHelper::clearRoutes();
    }

    // The cards' actions, reached through the list as a click on them would.
    void cardActions_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("foodSection");
        QTest::addColumn<QString>("route");
        // The number of snackbars expected. An empty route with 0 here means that the card has no
        // such action, which cardActions() checks by its empty rectangle.
        QTest::addColumn<int>("blocked");
        QTest::newRow("tap opens the details") << false << "" << false << "/product-details" << 0;
        QTest::newRow("grid tap opens the details")
            << true << "" << false << "/product-details" << 0;
        QTest::newRow("edit without the food section")
            << false << ProductCardDelegate::editAction << false << "" << 1;
        QTest::newRow("delete without the food section")
            << false << ProductCardDelegate::deleteAction << false << "" << 1;
        // The food section is on in this row, so a missing icon cannot be put down to a refused
        // permission.
        QTest::newRow("grid has no delete icon")
            << true << ProductCardDelegate::deleteAction << true << "" << 0;
    }
    void cardActions() {
        QFETCH(bool, grid);
        QFETCH(QString, action);
        QFETCH(bool, foodSection);
        QFETCH(QString, route);
        QFETCH(int, blocked);
        loadProfile(foodSection);
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        screen->setGrid(grid);
        EntityGridView* view = screen->view();
        // Row 3 is the fourth product, counting from 0. An empty action stands for the card
        // itself, and the rectangle is in viewport coordinates, which is why the click goes to the
        // viewport.
        const QRect where = view->actionRect(3, action);
        if (route.isEmpty() && blocked == 0) {
            QVERIFY(where.isEmpty());
            return;
        }
        QVERIFY(!where.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where.center());
        const QStringList routes = _wiring->navigator().routesOf(QStringLiteral("toNamed"));
        if (route.isEmpty()) {
            QVERIFY(routes.isEmpty());
        } else {
            QCOMPARE(routes.size(), 1);
            QVERIFY2(routes.first().startsWith(route), qPrintable(routes.first()));
            // The fourth product's details, not another's.
            QCOMPARE(screen->rows().product(3).name, QStringLiteral("Misto quente"));
            // The prefix check above gives a readable failure; this one compares the whole route,
            // so opening the details of another product would fail.
            QCOMPARE(routes.first(),
                     RouteHelper::getProductDetailsRoute(screen->rows().product(3)));
        }
        QCOMPARE(_wiring->snackbars().custom.size(), blocked);
    }

    void theGridMenuOffersEditAndDelete() {
        serve(twelveProducts());
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        screen->setGrid(true);
        QVERIFY(screen->view()->trigger(0, ProductCardDelegate::menuAction));
        // A QPointer, because the menu may delete itself once an entry is chosen; the pointer then
        // turns null and the check at the end skips the close.
        QPointer<QMenu> menu = screen->findChild<QMenu*>(QStringLiteral("productMenuPopup"));
        QVERIFY(menu);
        QStringList values;
        for (QWidget* entry : menu->findChildren<QWidget*>(QStringLiteral("productMenuEntry")))
            values.append(entry->property("menuValue").toString());
        QCOMPARE(values, (QStringList{"edit", "delete"}));
        // Without the food section the choice is refused, once the menu has gone.
        menu->actions().at(1)->trigger();
        QTRY_COMPARE(_wiring->snackbars().custom.size(), 1);
        if (menu) menu->close();
    }

    // Only the cards on screen ask for their pictures, and a picture is asked once however
    // often the filters change the rows.
    void filtersKeepTheListAndItsPictures() {
        const QString folder = QStringLiteral("/storage/app/public/product");
        // A copy of the current configuration, so the currency settings from init() survive when
        // only the picture address is added.
        ConfigModel config = *Get::find<SplashController>().configModel();
        BaseUrls urls;
        // Points the pictures at the scripted backend, which records the requests by path. Product
        // 3, for instance, asks for folder + "/p3.png".
        urls.productImageUrl = _wiring->backend().baseUrl() + folder;
        config.baseUrls = urls;
        Get::find<SplashController>().setConfigModel(config);
        Get::putNew<NetworkImageLoader>();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        Json products = twelveProducts();
        for (auto& p : products) {
            const std::string file = "p" + std::to_string(p["id"].get<int>()) + ".png";
            p["image"] = file;
            _wiring->backend().respond("GET", folder + u'/' + QString::fromStdString(file),
                                       ScriptedResponse::text(200, png, "image/png"));
        }
        serve(products);
        auto screen = openScreen();
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 12);
        EntityGridView* view = screen->view();
        const auto& images = Get::find<NetworkImageLoader>();
        // One request per visible row: were the rows off screen to ask too, the count would go
        // past this number.
        QTRY_COMPARE(images.requestsSent(), int(view->visibleRows().size()));
        QTRY_COMPARE(images.requestsRunning(), 0);
        // Guards against an empty pass: with no pictures asked for at the start, the loop at the
        // end would have nothing to check.
        const int opening = images.requestsSent();
        QVERIFY(opening > 0);
        auto* search = screen->findChild<QLineEdit*>();
        for (const QString& typed : {QStringLiteral("c"), QStringLiteral("ca"), QString()}) {
            search->setText(typed);
            // The rows left are painted, and ask, on the next turns.
            EventLoop::runQueued();
            QTRY_COMPARE(images.requestsRunning(), 0);
        }
        // Goes to the grid and back to the list, so cards are laid out again in both forms while
        // their pictures are already loaded.
        for (bool grid : {true, false}) {
            screen->setGrid(grid);
            EventLoop::runQueued();
            QTRY_COMPARE(images.requestsRunning(), 0);
        }
        // The rows shown at the start were asked once; only rows not seen before may ask now.
        for (const RecordedRequest& r : _wiring->backend().requests())
            if (r.path.startsWith(folder))
                QVERIFY2(_wiring->backend().requestCount(r.path) == 1, qPrintable(r.path));
    }

    void theAddButtonLeavesTheLastCardClear() {
        Json products = Json::array();
        // Forty rows are enough to make the list scroll, so the last card can end up under the add
        // button unless room is left for it.
        for (int i = 1; i <= 40; ++i) products.push_back(listProduct(i, "Produto", 1));
        serve(products);
        auto screen = openScreen(false);
        QVERIFY(screen);
        QTRY_COMPARE(tiles(*screen), 40);
        EntityGridView* view = screen->view();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        const QRect remove = view->actionRect(39, ProductCardDelegate::deleteAction);
        QVERIFY(!remove.isEmpty());
        const auto* add = screen->findChild<QToolButton*>(QStringLiteral("produtosAdd"));
        // The rectangle is in viewport coordinates; it is moved to the screen's so that it can be
        // compared with the button's geometry and with the screen's own area.
        const QRect onScreen(view->viewport()->mapTo(screen.get(), remove.topLeft()),
                             remove.size());
        QVERIFY(!onScreen.intersects(add->geometry()));
        QVERIFY(screen->rect().contains(onScreen));
    }

    void screenshots_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("dark");
        QTest::newRow("list light") << false << false;
        QTest::newRow("grid light") << true << false;
        QTest::newRow("list dark") << false << true;
        QTest::newRow("grid dark") << true << true;
    }
    void screenshots() {
        QFETCH(bool, grid);
        QFETCH(bool, dark);
        // Stored before the controller is created from the same store, and the theme is applied
        // before the screen is built, so the screen is dark or light from its first paint.
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        serve(twelveProducts());
        auto screen = std::make_unique<ProdutosScreen>(false, deps());
        screen->resize(1000, 760);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QTRY_COMPARE(tiles(*screen), 12);
        screen->tapCategory(10);
        if (grid) {
            QTest::mouseClick(screen->findChild<ListGridToggle*>()->gridButton(), Qt::LeftButton);
            QVERIFY(screen->isGrid());
        }
        // The tapped category's sub-categories arrive after the tap; the picture waits for them.
        QTRY_VERIFY([&] {
            const auto* row = screen->findChild<QWidget*>(QStringLiteral("produtosSubCategoryRow"));
            return row && row->isVisible();
        }());
        // Pending work and running animations are waited for so that the picture shows a finished
        // state, not a frame in between.
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(EventLoop::animationsStopped(*screen));
        QVERIFY(Screenshot::save(
            *screen,
            QStringLiteral("produtos_%1_%2").arg(grid ? "grid" : "list", dark ? "dark" : "light")));
    }
};

}  // namespace ProdutosScreenTest

QTEST_MAIN(ProdutosScreenTest::TestProdutosScreen)
#include "tst_produtos_screen.moc"
