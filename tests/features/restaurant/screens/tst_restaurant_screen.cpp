/*
 * Drives the restaurant page against a scripted back end and checks the tabs, the store card, the
 * add button and the reviews, then saves pictures of the page. The tests share one fixture member,
 * which init rebuilds with the same default answers; a test that needs another store replaces the
 * profile answer first. Answers only take effect when something requests them, so the usual path
 * is to serve a profile, load it through the ProfileController, open the page and let the fixture
 * settle before checking. A profile loaded again while the page is open must reach that page too.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_image_widget.h"
#include "features/category/category_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/screens/restaurant_screen.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_view_widget.h"
#include "features/restaurant/widgets/review_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/answer_bodies.h"
#include "support/catalogue_fixture.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace RestaurantScreenTest {

namespace {

const QString reviewsPath = QStringLiteral("/api/v1/vendor/product/reviews");

// Expected labels are looked up through the same message table as the page's own, so the checks do
// not depend on the wording. The texts must be installed first, which initTestCase does.
QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// The store most tests start from, with both sections switched on. Tests that need a variant
// change their own copy, so an edit here shifts the expected values of several tests at once, such
// as the 4.3, the 10.0% and the announcement route of the store card.
Json storeJson() {
    return Json::parse(R"({
        "id": 10, "name": "Cantina da Maria", "address": "Rua das Flores, 120",
        "logo": "logo.png", "cover_photo": "capa.png", "avg_rating": 4.25, "rating_count ": 8,
        "delivery": true, "free_delivery": true, "food_section": true, "reviews_section": true,
        "announcement": 1, "announcement_message": "Fechado no feriado",
        "discount": {"discount": 10, "min_purchase": 0, "max_discount": 50}})");
}

// Builds reviews numbered from 1, so the review with id i stands in row i - 1. Ratings run 2, 3,
// 4, 5, 1 and repeat. Every third review has a null customer name: with count 3 that is id 3, row
// 2, which the reviews test uses for the missing customer.
Json reviews(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back(
            {{"id", i},
             {"comment", "Muito bom, chegou quente " + std::to_string(i)},
             {"rating", 1 + i % 5},
             {"food_name", "Pizza nº " + std::to_string(i)},
             {"food_image", "p.png"},
             {"customer_name", i % 3 == 0 ? Json() : Json("Cliente " + std::to_string(i))}});
    }
    return list;
}

// Collects the texts of all labels sharing an object name. Comparing the whole list also catches a
// label that is missing or shown twice, which a single findChild would not.
QStringList labelsOf(const QWidget& w, const char* name) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>(QLatin1String(name))) out.append(l->text());
    return out;
}

}  // namespace

class TestRestaurantScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into the fixture and owns nothing: it is valid only from init until cleanup resets
    // the fixture.
    BackendDouble* _backend = nullptr;

    // Changes only what the back end will answer; a page or controller sees it after the next
    // profile request. A null store leaves the "restaurants" key out altogether, which gives a
    // signed-in profile without a store.
    void serveProfile(const Json& store) {
        Json profile{{"id", 1}, {"f_name", "Maria"}};
        if (!store.is_null()) profile["restaurants"] = Json::array({store});
        _backend->respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, profile));
    }
    // Returns null when the window is not exposed in time, so callers verify the pointer before
    // using it. The window has to be really shown because several checks ask isVisible(), which is
    // false for children of a hidden window. The caller still has to let the fixture settle.
    std::unique_ptr<RestaurantScreen> open(QSize size = QSize(900, 800)) {
        auto screen = std::make_unique<RestaurantScreen>(restaurantScreenDeps());
        screen->resize(size);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }
    // Gives an empty string when nothing was shown, so a comparison fails cleanly instead of
    // calling last() on an empty list.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Runs before each test. The order matters: the fixture must exist before the registrations,
    // and the splash registration must come before its controller is looked up to receive the
    // configuration.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        _wiring->navigator().stack = {QStringLiteral("/")};
        registerSplash();
        registerProfile();
        registerCategory();
        registerRestaurant();
        registerTheme();
        ConfigModel config;
        // Symbol and digits decide how amounts read: a maximum discount of 50 becomes "R$ 50.00"
        // on the store card.
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        Get::find<SplashController>().setConfigModel(config);
        const Json products = CatalogueFixture::products(30);
        _backend->respond(
            "GET", AppConstants::productListUri,
            ScriptedResponse::json(200, CatalogueFixture::page(products, 1, 100, "all")));
        _backend->respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(3)));
        serveProfile(storeJson());
    }
    // The test's screen is a local and already gone here. Pending work is waited for while the
    // fixture still exists; the routes and the application style sheet are global, so they are
    // reset by hand or they would carry over into the next test.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _backend = nullptr;
        _wiring.reset();
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
    }

    // The profile arrives after the page opened: one tab, then two with their labels.
    void theTabsFollowTheReviewsFlag() {
        // The key is removed rather than set to false, so this also covers a store record that
        // says nothing about reviews.
        Json store = storeJson();
        store.erase("reviews_section");
        serveProfile(store);
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(screen->tabBar()->count(), 1);
        QCOMPARE(screen->tabBar()->tabText(0), key("all_foods"));
        serveProfile(storeJson());
        awaitTask(Get::find<ProfileController>().getProfile());
        // The open page has to pick up the reloaded profile by itself, hence the retrying
        // comparison. The pinned copy of the tab bar must grow along with the original.
        QTRY_COMPARE(screen->tabBar()->count(), 2);
        QCOMPARE(screen->tabBar()->tabText(1), key("reviews"));
        QCOMPARE(screen->pinnedTabBar()->count(), 2);
    }

    void withoutAProfileThePageWaits() {
        // No getProfile call here, unlike in the other tests: the one profile request counted
        // below can only come from the page.
        serveProfile(Json());
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(screen->showsPageSpinner());
        // The page asked for the profile it lacked, and for no reviews: it knows no store.
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), 1);
        QCOMPARE(_backend->requestCount(reviewsPath), 0);
    }

    void theStoreCard() {
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(labelsOf(*screen, "restaurantName"), QStringList{"Cantina da Maria"});
        // 4.25 lies exactly between two tenths, and the card is expected to round it up to 4.3,
        // not to the even digit 4.2.
        QCOMPARE(labelsOf(*screen, "restaurantAverage"), QStringList{"4.3"});
        QCOMPARE(labelsOf(*screen, "restaurantRatingCount"), QStringList{"8 " + key("ratings")});
        QCOMPARE(labelsOf(*screen, "restaurantDiscountLine"),
                 (QStringList{"10.0% " + key("off"),
                              key("enjoy") + " 10.0% " + key("off_on_all_categories"),
                              "[ " + key("maximum_discount") + ": R$ 50.00 ]"}));
        QCOMPARE(labelsOf(*screen, "restaurantFreeDelivery"), QStringList{key("free_delivery")});
        QTest::mouseClick(screen->findChild<QPushButton*>("restaurantEdit"), Qt::LeftButton);
        // Only the start of the route is compared, as the rest is the data handed to the settings
        // page.
        QVERIFY(_wiring->navigator().currentRoute().startsWith("/restaurant-settings?data="));
        QTest::mouseClick(screen->findChild<QPushButton*>("restaurantAnnouncement"),
                          Qt::LeftButton);
        QCOMPARE(_wiring->navigator().currentRoute(),
                 QStringLiteral("/announcement?announcement_status=1&announcement_message="
                                "Fechado+no+feriado"));
    }

    void theAddButtonOnTheProductsTabOnly() {
        Json store = storeJson();
        // With the food section off the button stays visible, but a click gives a message and
        // pushes no route.
        store["food_section"] = false;
        serveProfile(store);
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(screen->addButton()->isVisible());
        QTest::mouseClick(screen->addButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbar(), key("this_feature_is_blocked_by_admin"));
        QCOMPARE(_wiring->navigator().routesOf("toNamed").size(), 0);
        screen->tabBar()->setCurrentIndex(1);
        QTRY_VERIFY(!screen->addButton()->isVisible());
        QVERIFY(!screen->products()->isVisible());
        // The choice of tab must also arrive in the controller, not just in the widgets.
        QCOMPARE(Get::find<StoreSettingsController>().tabIndex(), 1);
        screen->tabBar()->setCurrentIndex(0);
        QTRY_VERIFY(screen->addButton()->isVisible());

        // The same open page is used on purpose: once the profile is reloaded with the food
        // section on, the add action leads on, with "null" standing for no existing product.
        serveProfile(storeJson());
        awaitTask(Get::find<ProfileController>().getProfile());
        screen->pressAdd();
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/add-product?data=null"));
    }

    void theReviewsTab() {
        awaitTask(Get::find<ProfileController>().getProfile());
        auto screen = open();
        QVERIFY(screen);
        QVERIFY(_wiring->settle(60'000));
        // The id 10 comes from the loaded store, and the search starts out empty.
        QCOMPARE(_backend->requestsTo(reviewsPath).first().query,
                 QStringLiteral("restaurant_id=10&search="));
        screen->tabBar()->setCurrentIndex(1);
        const ReviewListModel& rows = screen->reviews()->rows();
        QTRY_COMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.texts(0).name, QStringLiteral("Pizza nº 1"));
        QCOMPARE(rows.texts(0).secondLine, std::optional<QString>("Cliente 1"));
        QCOMPARE(rows.texts(2).secondLine, std::optional<QString>(key("customer_not_found")));

        // A failed reload leaves the tab waiting; the products are not touched.
        _backend->respond("GET", reviewsPath, ScriptedResponse::json(500, errorBody("x")));
        awaitTask(Get::find<StoreSettingsController>().getRestaurantReviewList(10, QString()));
        QTRY_VERIFY(screen->showsReviewsSpinner());
        QVERIFY(screen->products()->rows().rowCount() > 0);
    }

    void screenshots() {
        _backend->respond("GET", reviewsPath, ScriptedResponse::json(200, reviews(12)));
        awaitTask(Get::find<ProfileController>().getProfile());
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggles only when the theme differs from the wanted one, so the loop does not depend
            // on which theme the controller starts with.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            for (const QSize size : {QSize(700, 900), QSize(1280, 800)}) {
                auto screen = open(size);
                QVERIFY(screen);
                QVERIFY(_wiring->settle(60'000));
                const QString name = QStringLiteral("restaurant_panel_%1_%2")
                                         .arg(size.width())
                                         .arg(dark ? "dark" : "light");
                QVERIFY(Screenshot::save(*screen, name + "_products"));
                screen->tabBar()->setCurrentIndex(1);
                QVERIFY(_wiring->settle(60'000));
                QVERIFY(Screenshot::save(*screen, name + "_reviews"));
                // Scrolled past the tabs, the pinned copy stands at the top.
                screen->page()->verticalScrollBar()->setValue(screen->tabBar()->y() + 200);
                QTRY_VERIFY(screen->pinnedTabBar()->isVisible());
                QVERIFY(Screenshot::save(*screen, name + "_pinned"));
            }
        }
    }
};

}  // namespace RestaurantScreenTest

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(RestaurantScreenTest::TestRestaurantScreen)
#include "tst_restaurant_screen.moc"
