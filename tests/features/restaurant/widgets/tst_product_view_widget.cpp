/*
 * Checks how a store's product list pages while scrolling, labels categories, filters by type and
 * asks for missing categories. Each test places the view in a scroll area and loads page 1 through
 * the restaurant controller; the view follows the controller and asks for the next page itself
 * when the scroll bar reaches its end. The backend double cuts its answers from a catalogue kept
 * in the test object and holds back page 2 until it is released. Results are read from the view's
 * rows and child widgets and from the recorded requests.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "common/controller.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/product_shimmer_widget.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_view_widget.h"
#include "features/restaurant/widgets/product_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace ProductViewWidgetTest {

namespace {

// A category directory whose lists the test sets directly. Loading only counts the call and
// finishes at once, leaving the lists as they are, so a test can see that the view asked without
// any data arriving.
class StoreCategories final : public CategoryDirectory {
public:
    // No value means the list has not been loaded, which is different from a loaded list with
    // nothing in it.
    std::optional<QList<CategoryDirectoryEntry>> cats;
    std::optional<QList<CategoryDirectoryEntry>> flat;
    // Shared by loadCategories() and loadFlatCategories(), so a view that lacks both lists brings
    // it to 2.
    int loads = 0;

    std::optional<QList<CategoryDirectoryEntry>> categories() const override { return cats; }
    // The empty braces give an optional without a value, not an empty list.
    std::optional<QList<CategoryDirectoryEntry>> subCategories() const override { return {}; }
    std::optional<QList<CategoryDirectoryEntry>> flatCategories() const override { return flat; }
    // The co_return is what makes this a coroutine. A QCoro task starts running when called, so
    // the count rises even before anyone awaits it.
    QCoro::Task<> loadCategories() override {
        ++loads;
        co_return;
    }
    QCoro::Task<> loadSubCategories(qint64) override { co_return; }
    QCoro::Task<> loadFlatCategories() override {
        ++loads;
        co_return;
    }
    Controller& notifier() override { return _notifier; }

private:
    Controller _notifier;
};

// 150 plain products, the first with its category and sub-category, the second with a
// sub-category that has no name.
Json storeCatalogue(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        // Odd ids are marked veg, which makes 75 of 150 products; the filter test relies on that
        // number.
        Json p{{"id", i},
               {"name", "Produto " + std::to_string(i)},
               {"price", 10 + i},
               {"status", 1},
               {"veg", i % 2},
               {"available_time_starts", "00:00"},
               {"available_time_ends", "23:59"}};
        // The ids are strings here, while the directory entries hold the numbers 10 and 11.
        if (i == 1) p["category_ids"] = Json::array({Json{{"id", "10"}}, Json{{"id", "11"}}});
        // 99 is in neither list of the test directory, so no name can be found for it.
        if (i == 2) p["category_ids"] = Json::array({Json{{"id", "10"}}, Json{{"id", "99"}}});
        list.push_back(p);
    }
    return list;
}

// The type is taken by value because the coroutine can outlive its caller's string, as it may when
// started detached from the view's callback. The controller is not owned and must last until the
// task ends.
QCoro::Task<> reloadFirstPage(RestaurantController* restaurant, QString type) {
    co_await restaurant->getProductList(QStringLiteral("1"), std::move(type));
}

// Shortens a request to its page and filter, for example 1/all, so that a whole sequence of
// requests can be compared as a list.
QString pageOf(const RecordedRequest& r) {
    const QUrlQuery q(r.query);
    return q.queryItemValue("offset") + u'/' + q.queryItemValue("type");
}

// The products the view shows as cards now; none while placeholders or the empty text stand in
// their place.
int cards(const ProductViewWidget& view) {
    // A widget counts as visible only when its parents are shown too, so the page has to be on
    // screen before this gives anything but 0.
    return view.list()->isVisible() ? view.rows().rowCount() : 0;
}

}  // namespace

// Qt Test calls init() and cleanup() around each test, so the wiring, the directory and the
// catalogue are new every time.
class TestProductViewWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // The view is given this object by reference, so a page must be gone before cleanup() resets
    // it; the pages are locals of the tests, which end earlier.
    std::unique_ptr<StoreCategories> _categories;
    // Read by the backend handler at each request, so a change made during a test shows in the
    // next answer.
    Json _catalogue;
    // The types the view handed to its callback, in order; loads started by the test itself are
    // not recorded here.
    QStringList _types;

    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }

    // Called again in the middle of a test to switch the veg filter off; the page to be checked is
    // built after the call.
    void configure(bool vegToggle) {
        ConfigModel config;
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        config.toggleVegNonVeg = vegToggle;
        Get::find<SplashController>().setConfigModel(config);
    }

    // The store page: a scrolling area holding the view, its type callback reloading page 1.
    struct StorePage {
        // Owns the view through the scroll area. The raw pointer beside it stays valid when the
        // struct is moved, and for as long as the area lives.
        std::unique_ptr<QScrollArea> area;
        ProductViewWidget* view = nullptr;
    };
    // Building the page loads no products; a test starts page 1 itself with reloadFirstPage().
    StorePage storePage(const QString& type = QStringLiteral("all")) {
        StorePage page;
        page.area = std::make_unique<QScrollArea>();
        page.area->setWidgetResizable(true);
        page.view = new ProductViewWidget(
            page.area->verticalScrollBar(), type,
            [this](const QString& chosen) {
                _types.append(chosen);
                // The callback is an ordinary function and cannot await, so the reload runs
                // detached and the test has to wait for its effect.
                runDetached(reloadFirstPage(&restaurant(), chosen), QStringLiteral("teste"));
            },
            restaurant(), *_categories, ProductTileActions{});
        // The scroll area takes ownership of the view here.
        page.area->setWidget(page.view);
        page.area->resize(600, 700);
        page.area->show();
        return page;
    }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerSplash();
        registerRestaurant();
        ProgramAssets::installTexts();
        configure(true);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        _categories = std::make_unique<StoreCategories>();
        // Entry 11 is named only in the flat list, so a label with the sub-category needs both
        // lists.
        _categories->cats = QList<CategoryDirectoryEntry>{{10, QStringLiteral("Pizzas")}};
        _categories->flat = QList<CategoryDirectoryEntry>{{10, QStringLiteral("Pizzas")},
                                                          {11, QStringLiteral("Salgadas")}};
        _catalogue = storeCatalogue(150);
        _types.clear();
        // Answers from the query's own offset, limit and type, so the page size is the
        // controller's choice and not fixed here.
        _wiring->backend().on(
            "GET", AppConstants::productListUri, [this](const RecordedRequest& r) {
                const QUrlQuery q(r.query);
                ScriptedResponse answer = ScriptedResponse::json(
                    200, CatalogueFixture::page(_catalogue, q.queryItemValue("offset").toInt(),
                                                q.queryItemValue("limit").toInt(),
                                                q.queryItemValue("type")));
                // Holding page 2 keeps the loading state in place long enough to be observed.
                return q.queryItemValue("offset") == QLatin1String("2") ? answer.held() : answer;
            });
    }
    void cleanup() {
        _categories.reset();
        _wiring.reset();
    }

    void pagesOnlyAtTheEndOfTheScroll() {
        auto page = storePage();
        // Before any answer arrives, 20 placeholders stand where the cards will be.
        QCOMPARE(page.view->findChildren<ProductShimmerWidget*>().size(), 20);
        // Both lists are already set, so the view had nothing to ask for.
        QCOMPARE(_categories->loads, 0);
        awaitTask(reloadFirstPage(&restaurant(), QStringLiteral("all")));
        QTRY_COMPARE(cards(*page.view), 100);
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        QScrollBar* bar = page.area->verticalScrollBar();
        // The range is known only after layout. With a maximum of 0 the moves below would change
        // nothing and no scrolling would be noticed.
        QTRY_VERIFY(bar->maximum() > 0);
        // Halfway down must not ask for more: after settling, the request for page 1 is still the
        // only one.
        bar->setValue(bar->maximum() / 2);
        QVERIFY(_wiring->settle());
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::productListUri).size(), 1);
        bar->setValue(bar->maximum());
        // The loader shows under the list while the next page comes.
        QVERIFY(restaurant().isLoading());
        // The tiles of the first page are drawn on the double's thread meanwhile.
        QVERIFY(_wiring->backend().waitForHeld(1));
        QTRY_VERIFY(page.view->findChild<QWidget*>(QStringLiteral("productViewLoading")));
        _wiring->backend().releaseHeld();
        // The second page is added to the first: 100 cards plus the remaining 50.
        QTRY_COMPARE(cards(*page.view), 150);
        QVERIFY(!page.view->findChild<QWidget*>(QStringLiteral("productViewLoading")));
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // A scroll bar reports only changes of value, so it goes back to the top first and the
        // second arrival at the end is a new event.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(_wiring->settle());
        QStringList pages;
        for (const RecordedRequest& r : _wiring->backend().requestsTo(AppConstants::productListUri))
            pages.append(pageOf(r));
        // With all 150 products loaded, reaching the end again asks neither for a third page nor
        // for the second one again.
        QCOMPARE(pages, (QStringList{"1/all", "2/all"}));
    }

    void labelsAndMultiFlavour() {
        auto page = storePage();
        awaitTask(reloadFirstPage(&restaurant(), QStringLiteral("all")));
        QTRY_COMPARE(cards(*page.view), 100);
        QCOMPARE(page.view->categoryLabelFor(page.view->rows().product(0)),
                 QStringLiteral("Pizzas > Salgadas"));
        // The unknown sub-category 99 is dropped and the main category's name stays.
        QCOMPARE(page.view->categoryLabelFor(page.view->rows().product(1)),
                 QStringLiteral("Pizzas"));
        // A product without category ids has no label at all, rather than an empty one.
        QCOMPARE(page.view->categoryLabelFor(page.view->rows().product(2)), std::nullopt);
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::save(*page.area, "store_product_list"));

        // Every product is marked, so the reloaded page yields no card and the empty text has to
        // appear.
        for (auto& p : _catalogue) p["multi_sabor_slot"] = 2;
        awaitTask(reloadFirstPage(&restaurant(), QStringLiteral("all")));
        QTRY_VERIFY(page.view->findChild<QLabel*>(QStringLiteral("noFoodAvailable")));
        QCOMPARE(page.view->findChild<QLabel*>(QStringLiteral("noFoodAvailable"))->text(),
                 QStringLiteral("Nenhum produto disponível"));
        QCOMPARE(cards(*page.view), 0);
    }

    void vegFilterSegments() {
        auto page = storePage(QStringLiteral("veg"));
        awaitTask(reloadFirstPage(&restaurant(), QStringLiteral("veg")));
        // The 75 veg products fit on one page, so no scrolling is needed to see them all.
        QTRY_COMPARE(cards(*page.view), 75);
        QStringList labels;
        for (const char* key : {"all", "veg", "non_veg"}) {
            auto* segment = page.view->findChild<QPushButton*>(QStringLiteral("vegSegment_") +
                                                               QLatin1String(key));
            QVERIFY(segment);
            labels.append(segment->text());
            // Only the segment of the type the page was built with is marked as selected.
            QCOMPARE(segment->property("selected").toBool(), QLatin1String(key) == "veg");
        }
        QCOMPARE(labels, (QStringList{"Todos", "Vegetariano", "Não vegetariano"}));
        // The chosen segment again reloads from page 1.
        QTest::mouseClick(page.view->findChild<QPushButton*>(QStringLiteral("vegSegment_veg")),
                          Qt::LeftButton);
        // The callback runs within the click, and runs even though this segment was already the
        // chosen one.
        QCOMPARE(_types, QStringList{"veg"});
        // One request came from the test's own load and the other from the callback.
        QTRY_COMPARE(_wiring->backend().requestsTo(AppConstants::productListUri).size(), 2);
        QCOMPARE(pageOf(_wiring->backend().requestsTo(AppConstants::productListUri).last()),
                 QStringLiteral("1/veg"));
        // The click emptied the list; the picture is of the page that answered.
        QTRY_VERIFY(restaurant().productList().has_value());
        QTRY_COMPARE(cards(*page.view), 75);
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::save(*page.area, "store_product_list_veg"));

        // The toggle is off before the second page is built, and that page then has no segments.
        configure(false);
        auto hidden = storePage();
        QVERIFY(!hidden.view->findChild<QPushButton*>(QStringLiteral("vegSegment_all")));
    }

    void missingCategoriesAreAskedFor() {
        _categories->cats.reset();
        _categories->flat.reset();
        auto page = storePage();
        // One request for the categories and one for the flat list, both made by the time
        // storePage() returns.
        QCOMPARE(_categories->loads, 2);
    }
};

}  // namespace ProductViewWidgetTest

QTEST_MAIN(ProductViewWidgetTest::TestProductViewWidget)
#include "tst_product_view_widget.moc"
