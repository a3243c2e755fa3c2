/*
 * Tests the page that shows one product with its prices, variations, add-ons, tags and reviews.
 * setUp() loads a profile and a configuration that decide which parts appear, and scripts the
 * reviews. open() then builds and shows the page, so it has to come second. Labels are found by
 * object name and compared as lists, and the switches and the update button are clicked to see
 * which requests and navigations follow. Answers arrive later, hence the retrying checks and the
 * calls to settle().
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/product_details_screen.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/widgets/review_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace ProductDetailsScreenTest {

namespace {

const QString reviewsPath = QStringLiteral("/api/v1/products/reviews/7");

// The values cover both sides of several choices: status 0 against recommended 1, a required
// variation of type multi against an optional one of type single, and option prices given as
// strings. The discount is a percentage, and the rating of 4.25 needs rounding.
Json detailsProduct() {
    return Json::parse(
        "{\"id\": 7, \"name\": \"Pizza grande\", \"description\": \"Molho, queijo e calabresa.\","
        " \"image\": \"pizza.png\", \"price\": 25, \"discount\": 10, \"discount_type\": "
        "\"percent\", \"available_time_starts\": \"10:00\", \"available_time_ends\": \"23:00\","
        " \"status\": 0, \"recommended\": 1, \"avg_rating\": 4.25, \"rating_count\": 8,"
        " \"veg\": 0, \"variations\": [{\"name\": \"Tamanho\", \"type\": \"multi\", "
        "\"required\": \"on\", \"values\": [{\"label\": \"Broto\", \"optionPrice\": \"5\"}]},"
        " {\"name\": \"Borda\", \"type\": \"single\", \"required\": \"off\", \"values\": "
        "[{\"label\": \"Catupiry\", \"optionPrice\": \"7.5\"}]}],"
        " \"add_ons\": [{\"id\": 1, \"name\": \"Bacon\", \"price\": 4}],"
        " \"tags\": [{\"id\": 1, \"tag\": \"picante\"}]}");
}

// Collects the text of every label with this object name at any depth. Comparing the whole list
// checks number, order and wording at once, and an empty list means that the block is not shown.
QStringList texts(const QWidget& w, const char* name) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>(QLatin1String(name))) out.append(l->text());
    return out;
}

// Returns an empty list while the review widget does not exist yet, so that a retrying comparison
// can keep calling it until the reviews are in.
QStringList reviewNames(const QWidget& w) {
    QStringList out;
    if (const auto* list = w.findChild<ReviewListWidget*>()) {
        for (int i = 0; i < list->rows().rowCount(); ++i) out.append(list->rows().texts(i).name);
    }
    return out;
}

}  // namespace

class TestProductDetailsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // The two section flags come from the store in the profile, while the veg badge depends on the
    // configuration. A test that needs another answer for the reviews scripts it after this call
    // and before open().
    void setUp(bool reviewsSection, bool foodSection, bool vegToggle) {
        Json restaurant{{"id", 3},
                        {"name", "Cantina"},
                        {"food_section", foodSection},
                        {"reviews_section", reviewsSection}};
        _wiring->backend().respond(
            "GET", AppConstants::profileUri,
            ScriptedResponse::json(
                200,
                Json{{"id", 1}, {"f_name", "Ana"}, {"restaurants", Json::array({restaurant})}}));
        // Waits until the profile has been read, so that the store's section flags are in place
        // before the page is built.
        awaitTask(Get::find<ProfileController>().getProfile());
        ConfigModel config;
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        config.toggleVegNonVeg = vegToggle;
        config.timeformat = QStringLiteral("24");
        Get::find<SplashController>().setConfigModel(config);
        // The second review carries a customer_name but no customer object. That difference
        // decides which name its row shows.
        _wiring->backend().respond(
            "GET", reviewsPath,
            ScriptedResponse::json(
                200, Json::parse("[{\"id\": 4, \"rating\": 5, \"comment\": \"Muito boa!\","
                                 " \"customer\": {\"id\": 2, \"f_name\": \"Bruno\", \"l_name\":"
                                 " \"Lima\"}}, {\"id\": 5, \"rating\": 3, \"customer_name\":"
                                 " \"Carla\"}]")));
    }

    // Hands back null if the window never appears, so callers check the result first. The size is
    // fixed to keep the screenshots comparable.
    std::unique_ptr<ProductDetailsScreen> open() {
        auto screen = std::make_unique<ProductDetailsScreen>(Product::fromJson(detailsProduct()),
                                                             restaurantScreenDeps());
        screen->resize(700, 900);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
        return screen;
    }

private Q_SLOTS:
    // The fixture comes first, since the registrations build on it. Each test starts with new
    // controllers and no recorded requests.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerProfile();
        registerSplash();
        registerRestaurant();
        ProgramAssets::installTexts();
    }
    void cleanup() {
        RouteHelper::clearRoutes();
        _wiring.reset();
    }

    void blocksInOrderWithTheirTexts() {
        setUp(true, true, true);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        auto screen = open();
        QVERIFY(screen);
        // "status" 0 and "recommended" 1.
        QVERIFY(!screen->findChild<QCheckBox*>(QStringLiteral("availableSwitch"))->isChecked());
        QVERIFY(screen->findChild<QCheckBox*>(QStringLiteral("recommendedSwitch"))->isChecked());
        // Price and discount show one decimal, although the configuration asks for two digits
        // after the point.
        QCOMPARE(texts(*screen, "productPrice"), QStringList{"Preço: 25.0"});
        QCOMPARE(texts(*screen, "productDiscount"), QStringList{"Desconto: 10.0 %"});
        QCOMPARE(texts(*screen, "vegBadge"), QStringList{"Não vegetariano"});
        QCOMPARE(texts(*screen, "dailyTime"), QStringList{"10:00 - 23:00"});
        // One decimal again, rounded up at the half: 4.25 becomes 4.3.
        QCOMPARE(texts(*screen, "ratingAverage"), QStringList{"4.3"});
        QCOMPARE(texts(*screen, "ratingCount"), QStringList{"8 avaliações"});
        // Type multi reads "Seleção múltipla" and single "Seleção única". The required values "on"
        // and "off" become "Obrigatório" and "Opcional".
        QCOMPARE(texts(*screen, "variation"),
                 (QStringList{"Tamanho -  Seleção múltipla(Obrigatório)",
                              "Borda -  Seleção única(Opcional)"}));
        // The options of both variations land in one list, in the order of the variations. Their
        // prices appear as the strings that were received, so 5 gets no decimal.
        QCOMPARE(texts(*screen, "variationOption"), (QStringList{"Broto - 5", "Catupiry - 7.5"}));
        QCOMPARE(texts(*screen, "addonName"), QStringList{"Bacon:"});
        QCOMPARE(texts(*screen, "tag"), QStringList{"picante"});
        QCOMPARE(texts(*screen, "description"), QStringList{"Molho, queijo e calabresa."});
        // The reviews in their customer form: a review without a customer says so.
        QTRY_COMPARE(reviewNames(*screen),
                     (QStringList{"Bruno Lima", Messages::text("customer_not_found")}));
        // Lets the remaining work finish, so that the picture is not taken of a page still
        // changing.
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::save(*screen, "product_details_light"));
    }

    // The same discount of 10 ends in a percent sign or in the configured currency symbol,
    // depending on its type.
    void discountAndVariationTexts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << "percent"
                                 << "Desconto: 10.0 %";
        QTest::newRow("amount") << "amount"
                                << "Desconto: 10.0 R$";
    }
    void discountAndVariationTexts() {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        // No page is opened here, but the currency symbol comes from the configuration, so setUp()
        // is still needed.
        setUp(false, true, false);
        Product p = Product::fromJson(detailsProduct());
        p.discountType = type;
        QCOMPARE(ProductDetailsScreen::discountText(p), expected);
        Variation v;
        v.name = QStringLiteral("Molho");
        v.type = QStringLiteral("single");
        // The product above uses "on" for a required variation. The value "1" has to count as
        // required too.
        v.required = QStringLiteral("1");
        QCOMPARE(ProductDetailsScreen::variationTitle(v),
                 QStringLiteral("Molho -  Seleção única(Obrigatório)"));
    }

    // Reviews and the veg badge are switched off. Besides the missing heading, no request for the
    // reviews may go out, so the flag stops the loading and not just the display.
    void switchesOffShowNoReviewsNoBadge() {
        setUp(false, true, false);
        auto screen = open();
        QVERIFY(screen);
        // An absence can only be judged once nothing is pending. Checked too early, these lines
        // would pass even if the reviews were about to load.
        QVERIFY(_wiring->settle());
        QVERIFY(texts(*screen, "reviewsHeading").isEmpty());
        QVERIFY(_wiring->backend().requestsTo(reviewsPath).isEmpty());
        QVERIFY(texts(*screen, "vegBadge").isEmpty());
    }

    void emptyReviewsSayNoneFound() {
        setUp(true, true, false);
        // Takes the place of the two reviews that setUp() scripted for the same path, and so has
        // to come after it.
        _wiring->backend().respond("GET", reviewsPath, ScriptedResponse::json(200, Json::array()));
        auto screen = open();
        QVERIFY(screen);
        QTRY_COMPARE(texts(*screen, "noReviewFound"), QStringList{"Nenhuma avaliação encontrada"});
    }

    // Covers both outcomes of a switch: an accepted change shows the new state, a refused one
    // leaves the old state.
    void availabilitySwitchFollowsTheServer() {
        setUp(false, true, false);
        _wiring->backend().respond("GET", AppConstants::productStatusUri,
                                   ScriptedResponse::json(200, Json::object()));
        auto screen = open();
        QVERIFY(screen);
        auto* available = screen->findChild<QCheckBox*>(QStringLiteral("availableSwitch"));
        QTest::mouseClick(available, Qt::LeftButton);
        // The product starts with status 0, so the box is unchecked and becomes checked after the
        // server's answer.
        QTRY_VERIFY(available->isChecked());
        // The request carries the wanted state, not the present one: product 7 goes from 0 to
        // status=1.
        QCOMPARE(_wiring->backend().requestsTo(AppConstants::productStatusUri).first().query,
                 QStringLiteral("id=7&status=1"));
        // Refused: the switch keeps its state.
        _wiring->backend().respond("GET", AppConstants::productRecommendedUri,
                                   ScriptedResponse::json(403, Json::object()));
        auto* recommended = screen->findChild<QCheckBox*>(QStringLiteral("recommendedSwitch"));
        QTest::mouseClick(recommended, Qt::LeftButton);
        // Three waits in turn: the request has gone out, loading has ended, and nothing is left
        // pending. The box was checked from the start, so comparing before the 403 was handled
        // would prove nothing.
        QTRY_VERIFY(!_wiring->backend().requestsTo(AppConstants::productRecommendedUri).isEmpty());
        QTRY_VERIFY(!Get::find<RestaurantController>().isLoading());
        QVERIFY(_wiring->settle());
        QVERIFY(recommended->isChecked());
    }

    void updateButtonNeedsTheFoodSection_data() {
        QTest::addColumn<bool>("foodSection");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // With the food section on, the button reads the product again and opens the form. With it
    // off, a message appears and nothing is requested. The button and its label are there in both
    // cases.
    void updateButtonNeedsTheFoodSection() {
        QFETCH(bool, foodSection);
        setUp(false, foodSection, false);
        // Scripted for both rows, so a missing request in the "off" row is the page's doing and
        // not a lack of an answer.
        _wiring->backend().respond("GET", AppConstants::productDetailsUri + QStringLiteral("/7"),
                                   ScriptedResponse::json(200, detailsProduct()));
        auto screen = open();
        QVERIFY(screen);
        auto* button = screen->findChild<CustomButtonWidget*>(QStringLiteral("updateFoodButton"));
        QCOMPARE(button->label(), QStringLiteral("Atualizar produto"));
        QTest::mouseClick(button, Qt::LeftButton);
        if (foodSection) {
            // Navigation happens after the product has been fetched, so this has to retry. The row
            // with the section off settles instead, because there it looks for things that must
            // not happen.
            QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")).size(), 1);
            QVERIFY(_wiring->navigator()
                        .routesOf(QStringLiteral("toNamed"))
                        .first()
                        .startsWith(QStringLiteral("/add-product?data=")));
        } else {
            QVERIFY(_wiring->settle());
            QCOMPARE(_wiring->snackbars().custom.size(), 1);
            QCOMPARE(_wiring->snackbars().custom.first().message,
                     QStringLiteral("Este recurso foi bloqueado pelo administrador"));
            QVERIFY(_wiring->backend()
                        .requestsTo(AppConstants::productDetailsUri + QStringLiteral("/7"))
                        .isEmpty());
            QVERIFY(_wiring->navigator().calls.isEmpty());
        }
    }

    // Builds the page from nothing but its route, so the product must pass through the encoding
    // and come back with its name.
    void routeReadsTheProductFromItsData() {
        setUp(false, true, false);
        registerRestaurantRoutes();
        const QString route =
            RouteHelper::getProductDetailsRoute(Product::fromJson(detailsProduct()));
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::productDetails);
        QVERIFY(builder);
        std::unique_ptr<QWidget> page((*builder)(RouteHelper::parse(route).params, {}));
        auto* details = qobject_cast<ProductDetailsScreen*>(page.get());
        QVERIFY(details);
        QCOMPARE(details->product().name, QStringLiteral("Pizza grande"));
        // Unlike the add-product route, which accepts null for a new product, this page cannot
        // exist without one, and the builder throws.
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            (*builder)(RouteHelper::parse("/product-details?data=null").params, {}));
    }

    void darkScreenshot() {
        setUp(true, true, true);
        // The choice is stored before the controller is made, so that it is there when the
        // controller starts. The other order could leave the light theme in the picture.
        _wiring->store().setBool(AppConstants::themeKey, true);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        auto screen = open();
        QVERIFY(screen);
        // Waits for both rows, otherwise the picture might show the page without its reviews.
        QTRY_COMPARE(reviewNames(*screen).size(), 2);
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::save(*screen, "product_details_dark"));
    }
};

}  // namespace ProductDetailsScreenTest

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(ProductDetailsScreenTest::TestProductDetailsScreen)
#include "tst_product_details_screen.moc"
