/*
 * Drives the product tile as a list row and as a grid cell, and checks its texts, discount,
 * availability veil, navigation, edit and delete. Each test runs against a wired container whose
 * backend is scripted and whose navigator and snackbars are recorded, so an action is judged by
 * the calls and requests it leaves behind. init() builds that container, registers the features,
 * sets the price and picture configuration and stops the clock at noon; cleanup() undoes it. Tests
 * start from one plain product and change the fields they are about. A profile has to be loaded
 * before the edit and delete are let through, which is why the tests of those paths begin with it.
 */
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/discount_tag_widget.h"
#include "common/widgets/not_available_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/widgets/product_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"

namespace ProductWidgetTest {

namespace {

// The neutral starting point: price 100, no discount of its own, rated, and on sale nearly all
// day. Passing std::nullopt gives a product without a picture, while an empty string is a picture
// name that is set but blank; the two are tested apart.
Product tileProduct(std::optional<QString> image = QStringLiteral("pizza.png")) {
    Product p;
    p.id = 7;
    p.name = QStringLiteral("Pizza de calabresa");
    p.image = std::move(image);
    p.price = 100;
    p.discount = 0;
    p.discountType = QStringLiteral("percent");
    // Both windows run from 00:01 to 23:59, so the noon set in init() falls inside them and no
    // veil appears until a test narrows one.
    p.availableTimeStarts = QStringLiteral("00:01");
    p.availableTimeEnds = QStringLiteral("23:59");
    p.restaurantOpeningTime = QStringLiteral("00:01");
    p.restaurantClosingTime = QStringLiteral("23:59");
    p.avgRating = 4.5;
    p.ratingCount = 12;
    p.status = 1;
    return p;
}

// With std::nullopt the food_section key is left out of the JSON instead of being written as false
// or null, so the tests can tell a flag that is absent from one that is off.
Json profileWithFoodSection(std::optional<bool> foodSection) {
    Json restaurant{{"id", 3}, {"name", "Cantina"}};
    if (foodSection) restaurant["food_section"] = *foodSection;
    return Json{{"id", 1},
                {"f_name", "Ana"},
                {"l_name", "Souza"},
                {"phone", "11999990000"},
                {"restaurants", Json::array({restaurant})}};
}

QString labelText(const QWidget& w, const char* name) {
    const auto* label = w.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class TestProductWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // The answer is scripted before getProfile() is awaited, so the controller already holds the
    // restaurant when this returns. A failing QVERIFY in here marks the test as failed but returns
    // from this helper alone; the caller carries on.
    void loadProfile(std::optional<bool> foodSection) {
        _wiring->backend().respond(
            "GET", AppConstants::profileUri,
            ScriptedResponse::json(200, profileWithFoodSection(foodSection)));
        awaitTask(Get::find<ProfileController>().getProfile());
        QVERIFY(Get::find<ProfileController>().currentRestaurant().has_value());
    }

    // The edit and delete as the catalogue's screens hand them over: the container's objects.
    static ProductTileActions actions() {
        return {Get::tryFind<AuthController>(), Get::tryFind<ProfileController>(),
                Get::tryFind<ProductActionsInterface>()};
    }

private Q_SLOTS:
    // The order matters: the container has to be ready before the features register in it, and the
    // splash feature has to be registered before its controller is looked up to receive the
    // configuration.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerProfile();
        registerSplash();
        registerRestaurant();
        ProgramAssets::installTexts();
        ConfigModel config;
        // The symbol turns up in the expected bracket text "(5.5R$de desconto)", so changing it
        // here means changing that row as well.
        config.currencySymbol = QStringLiteral("R$");
        config.digitAfterDecimalPoint = 2;
        BaseUrls urls;
        // Pictures are addressed at the backend double, not at a real server. pictureAddress() is
        // later expected to give this base followed by "/pizza.png".
        urls.productImageUrl = _wiring->backend().baseUrl() + QStringLiteral("/storage/product");
        config.baseUrls = urls;
        Get::find<SplashController>().setConfigModel(config);
        // Availability depends on the time of day, so it is fixed at 12:00; the rows of the veil
        // test are laid out around that hour.
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    }
    void cleanup() {
        // The clock is set through a static call and does not belong to the fixture, so dropping
        // the fixture would not put it back.
        Clock::reset();
        _wiring.reset();
    }

    // The price is 100 throughout, which makes the results easy to follow: 25 percent leaves 75,
    // an amount of 5 leaves 95.
    void shownDiscountAndPrice_data() {
        QTest::addColumn<double>("storeDiscount");
        QTest::addColumn<double>("ownDiscount");
        QTest::addColumn<QString>("ownType");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("shownType");
        QTest::addColumn<double>("priceAfter");
        // The two discounts disagree on purpose: the store's 10 percent leaves 90, while the
        // product's own amount of 5 would have left 95. The shown type must turn to "percent" too,
        // although the product says "amount".
        QTest::newRow("the store's discount wins as a percentage")
            << 10.0 << 5.0 << "amount" << 10.0 << "percent" << 90.0;
        QTest::newRow("own percentage") << 0.0 << 25.0 << "percent" << 25.0 << "percent" << 75.0;
        QTest::newRow("own amount") << 0.0 << 5.0 << "amount" << 5.0 << "amount" << 95.0;
        QTest::newRow("no discount") << 0.0 << 0.0 << "percent" << 0.0 << "percent" << 100.0;
    }
    void shownDiscountAndPrice() {
        QFETCH(double, storeDiscount);
        QFETCH(double, ownDiscount);
        QFETCH(QString, ownType);
        QFETCH(double, shown);
        QFETCH(QString, shownType);
        QFETCH(double, priceAfter);
        Product p = tileProduct();
        p.restaurantDiscount = storeDiscount;
        p.discount = ownDiscount;
        p.discountType = ownType;
        // The static rules are checked on their own first, so a wrong choice of discount is told
        // apart from a tile that displays the right one badly.
        QCOMPARE(ProductWidget::shownDiscount(p), shown);
        QCOMPARE(ProductWidget::shownDiscountType(p), shownType);
        for (const bool grid : {false, true}) {
            ProductWidget tile(p, std::nullopt, grid);
            QCOMPARE(labelText(tile, "productPrice"), PriceConverter::convertPrice(priceAfter));
            const auto* full = tile.findChild<QLabel*>(QStringLiteral("productFullPrice"));
            // The struck-out full price exists when there is something to compare it with.
            // Comparing presence with shown > 0 covers both directions: it must appear with a
            // discount and must be missing without one.
            QCOMPARE(full != nullptr, shown > 0);
            if (full) {
                QCOMPARE(full->text(), PriceConverter::convertPrice(100));
                QVERIFY(full->font().strikeOut());
            }
            // The tag widget is expected in every row, even without a discount; what changes is
            // whether it reports one.
            const auto* tag = tile.findChild<DiscountTagWidget*>();
            QVERIFY(tag);
            QCOMPARE(tag->hasDiscount(), shown > 0);
        }
        // A discount that is missing altogether counts as none.
        Product bare = tileProduct();
        bare.discount.reset();
        bare.restaurantDiscount.reset();
        QCOMPARE(ProductWidget::shownDiscount(bare), 0.0);
    }

    // The number is written with one decimal and followed directly by its unit, a percent sign or
    // the currency symbol from init(), with no blank before the words.
    void bracketTextOnlyWithoutPictureInTheList_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << 10.0 << "percent"
                                 << "(10.0%de desconto)";
        QTest::newRow("amount") << 5.5 << "amount"
                                << "(5.5R$de desconto)";
        // Without a discount the bracket is not left empty: it speaks of free delivery instead.
        QTest::newRow("no discount") << 0.0 << "percent"
                                     << "(Entrega grátis)";
    }
    void bracketTextOnlyWithoutPictureInTheList() {
        QFETCH(double, discount);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        Product p = tileProduct(std::nullopt);
        p.discount = discount;
        p.discountType = type;
        ProductWidget noPicture(p, std::nullopt, false);
        QCOMPARE(labelText(noPicture, "productBracket"), expected);
        QVERIFY(!noPicture.findChild<QWidget*>(QStringLiteral("productPicture")));

        // Nothing but the picture changes here, the discount stays, so the bracket's disappearance
        // can be put down to the picture alone.
        p.image = QStringLiteral("x.png");
        ProductWidget withPicture(p, std::nullopt, false);
        QVERIFY(!withPicture.findChild<QLabel*>(QStringLiteral("productBracket")));
        QVERIFY(withPicture.findChild<QWidget*>(QStringLiteral("productPicture")));

        // The grid has neither the bracket nor a rating, with or without a picture.
        p.image.reset();
        ProductWidget grid(p, std::nullopt, true);
        QVERIFY(!grid.findChild<QLabel*>(QStringLiteral("productBracket")));
        QVERIFY(!grid.findChild<RatingBarWidget*>());
        QVERIFY(grid.findChild<QWidget*>(QStringLiteral("productNoImage")));
    }

    // A tile is available when noon lies inside the product's own hours and inside the store's.
    // Each of the two middle rows breaks one of these conditions and keeps the other.
    void veilWhenOutsideEitherWindow_data() {
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("closes");
        QTest::addColumn<bool>("available");
        QTest::newRow("both open") << "08:00"
                                   << "22:00"
                                   << "10:00"
                                   << "23:00" << true;
        // The store is open from 10:00, but the product starts at 18:00, six hours after the fixed
        // noon.
        QTest::newRow("product outside its hours") << "18:00"
                                                   << "23:00"
                                                   << "10:00"
                                                   << "23:00" << false;
        // The product's 08:00 to 22:00 holds noon, but the store does not open before 18:00.
        QTest::newRow("store closed") << "08:00"
                                      << "22:00"
                                      << "18:00"
                                      << "23:30" << false;
        // A start later than the end means the window wraps: from 20:00 through midnight to 14:00
        // the next day, which includes noon. The empty store times stand for a store without
        // hours, and those must not make the product unavailable.
        QTest::newRow("across midnight") << "20:00"
                                         << "14:00"
                                         << ""
                                         << "" << true;
    }
    void veilWhenOutsideEitherWindow() {
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        QFETCH(QString, opens);
        QFETCH(QString, closes);
        QFETCH(bool, available);
        Product p = tileProduct();
        p.availableTimeStarts = starts;
        p.availableTimeEnds = ends;
        // The data columns are plain strings, so an empty one is turned into std::nullopt here to
        // reach the product as a missing time.
        p.restaurantOpeningTime = opens.isEmpty() ? std::nullopt : std::optional<QString>(opens);
        p.restaurantClosingTime = closes.isEmpty() ? std::nullopt : std::optional<QString>(closes);
        QCOMPARE(ProductWidget::isAvailableNow(p), available);
        for (const bool grid : {false, true}) {
            ProductWidget tile(p, std::nullopt, grid);
            // Presence is compared with the negated expectation, so the veil has to be missing
            // from available tiles just as it has to cover the others.
            QCOMPARE(tile.findChild<NotAvailableWidget*>() != nullptr, !available);
        }
        // Without a picture the list row has nothing to veil.
        p.image.reset();
        ProductWidget row(p, std::nullopt, false);
        QVERIFY(!row.findChild<NotAvailableWidget*>());
    }

    void textsAndPictureAddress() {
        Product p = tileProduct();
        // A product without a name must still get its name label, holding an empty text.
        p.name.reset();
        ProductWidget unnamed(p, QStringLiteral("Pizzas > Salgadas"), false);
        QCOMPARE(unnamed.findChild<QLabel*>(QStringLiteral("productName"))->property("fullText"),
                 QVariant(QString()));
        QCOMPARE(labelText(unnamed, "productCategory"), QStringLiteral("Pizzas > Salgadas"));
        ProductWidget noLabel(tileProduct(), std::nullopt, true);
        QVERIFY(!noLabel.findChild<QLabel*>(QStringLiteral("productCategory")));

        QCOMPARE(ProductWidget::pictureAddress(tileProduct()),
                 _wiring->backend().baseUrl() + QStringLiteral("/storage/product/pizza.png"));
        // An empty picture name counts as no picture. Joining it to the base would otherwise give
        // an address that points at the folder.
        QCOMPARE(ProductWidget::pictureAddress(tileProduct(QString())), std::nullopt);

        Product unrated = tileProduct();
        unrated.avgRating.reset();
        unrated.ratingCount.reset();
        ProductWidget row(unrated, std::nullopt, false);
        const auto* stars = row.findChild<RatingBarWidget*>();
        QVERIFY(stars);
        // Without a rating the row keeps its bar, with all five stars at zero tenths, instead of
        // dropping it.
        QCOMPARE(stars->filledTenths(), (std::array<int, 5>{0, 0, 0, 0, 0}));
    }

    void tapOpensTheDetails() {
        ProductWidget tile(tileProduct(), std::nullopt, false);
        // The tile is sized and exposed first so that the label has a real place on screen for the
        // click to land on.
        tile.resize(600, 120);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The click goes to the price label and not to the tile itself, so this also covers a
        // press on a child reaching the tile.
        QTest::mouseClick(tile.findChild<QLabel*>(QStringLiteral("productPrice")), Qt::LeftButton);
        const QStringList routes = _wiring->navigator().routesOf(QStringLiteral("toNamed"));
        // Comparing the whole list also shows that one click opens one route. The product travels
        // twice, in the route and as the navigation argument, and both are checked.
        QCOMPARE(routes, QStringList{RouteHelper::getProductDetailsRoute(tileProduct())});
        QCOMPARE(_wiring->navigator().calls.last().argument.value<Product>(), tileProduct());
    }

    // A flag that is off, a flag that is absent and a profile that was never loaded must all end
    // in the same refusal.
    void blockedFoodSectionRefusesBoth_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("foodSection");  // -1 no profile, -2 flag absent, 0 off
        QTest::newRow("list, off") << false << 0;
        QTest::newRow("grid, off") << true << 0;
        QTest::newRow("list, flag absent") << false << -2;
        QTest::newRow("grid, no profile") << true << -1;
    }
    void blockedFoodSectionRefusesBoth() {
        QFETCH(bool, grid);
        QFETCH(int, foodSection);
        // For -1 neither load runs, and the fixture is new for this row, so the profile controller
        // has been given no profile at all.
        if (foodSection == 0) loadProfile(false);
        if (foodSection == -2) loadProfile(std::nullopt);
        ProductWidget tile(tileProduct(), std::nullopt, grid, actions());
        // Loading the profile has already made a request in some rows, so the count is taken here
        // and compared afterwards, instead of expecting zero.
        const qsizetype before = _wiring->backend().requests().size();
        tile.editar();
        tile.excluir();
        QVERIFY(_wiring->settle());
        // One message for the edit and one for the delete: neither may be refused silently.
        QCOMPARE(_wiring->snackbars().custom.size(), 2);
        for (const auto& shown : _wiring->snackbars().custom) {
            QCOMPARE(shown.message,
                     QStringLiteral("Este recurso foi bloqueado pelo administrador"));
            QVERIFY(shown.isError);
        }
        QVERIFY(_wiring->navigator().calls.isEmpty());
        QCOMPARE(_wiring->backend().requests().size(), before);
    }

    void editLoadsTheProductThenOpensTheForm() {
        loadProfile(true);
        Json full = tileProduct().toJson();
        // The backend's name differs from the tile's "Pizza de calabresa", so the check at the end
        // shows that the form gets the loaded product and not the one the tile was built with.
        full["name"] = "Pizza completa";
        _wiring->backend().respond("GET", AppConstants::productDetailsUri + QStringLiteral("/7"),
                                   ScriptedResponse::json(200, full));
        ProductWidget tile(tileProduct(), std::nullopt, false, actions());
        QTest::mouseClick(tile.findChild<QToolButton*>(QStringLiteral("productEdit")),
                          Qt::LeftButton);
        // The details arrive after the click has returned, so the route is polled for.
        QTRY_COMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")).size(), 1);
        const QString route = _wiring->navigator().routesOf(QStringLiteral("toNamed")).first();
        QVERIFY(route.startsWith(QStringLiteral("/add-product?data=")));
        // The product is decoded back out of the route's data parameter, which is what the form
        // would be opened with.
        const auto sent =
            RouteHelper::readObjectAs<Product>(RouteHelper::parse(route).params, "data");
        QVERIFY(sent);
        QCOMPARE(sent->name, QStringLiteral("Pizza completa"));
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }

    void failedDetailsOpenNothing() {
        loadProfile(true);
        _wiring->backend().respond("GET", AppConstants::productDetailsUri + QStringLiteral("/7"),
                                   ScriptedResponse::json(500, Json::object()));
        ProductWidget tile(tileProduct(), std::nullopt, true, actions());
        tile.editar();
        // The request must be seen first and its answer settled after that. Checking the routes
        // straight away would pass just because nothing had happened yet.
        QTRY_VERIFY(!_wiring->backend()
                         .requestsTo(AppConstants::productDetailsUri + QStringLiteral("/7"))
                         .isEmpty());
        QVERIFY(_wiring->settle());
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("toNamed")).isEmpty());
    }

    void deleteAsksFirstAndTheGridMenuHoldsBoth() {
        loadProfile(true);
        ProductWidget tile(tileProduct(), std::nullopt, true, actions());
        tile.resize(220, 280);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The menu is opened by a direct call, and its entries are then read through their object
        // name, value property and label.
        QMenu* menu = tile.openMenu();
        QVERIFY(menu);
        QStringList values;
        QStringList texts;
        for (QWidget* entry : menu->findChildren<QWidget*>(QStringLiteral("productMenuEntry"))) {
            values.append(entry->property("menuValue").toString());
            texts.append(entry->findChild<QLabel*>()->text());
            QCOMPARE(entry->height(), 48);
        }
        QCOMPARE(values, (QStringList{"edit", "delete"}));
        QCOMPARE(texts, (QStringList{"Editar", "Excluir"}));
        // The values were just compared as edit, then delete, so the last entry is the delete.
        QTest::mouseClick(menu->findChildren<QWidget*>(QStringLiteral("productMenuEntry")).last(),
                          Qt::LeftButton);
        // The question is shown through the navigator's showView, and it must be the one
        // navigation call that the click causes.
        QTRY_COMPARE(_wiring->navigator().calls.size(), 1);
        QCOMPARE(_wiring->navigator().calls.first().method, QStringLiteral("showView"));
        // Nothing is deleted before the question is answered.
        QVERIFY(_wiring->backend().requestsTo(AppConstants::deleteProductUri).isEmpty());
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        // The flag is written before the controller is built on the same store, so the theme
        // applied next follows the data row.
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());

        Product discounted = tileProduct();
        discounted.discount = 10;
        Product unavailable = tileProduct();
        unavailable.name = QStringLiteral("Feijoada completa (só sábado)");
        // At the fixed noon this window has not begun, so the tile is drawn with its veil.
        unavailable.availableTimeStarts = QStringLiteral("18:00");
        unavailable.availableTimeEnds = QStringLiteral("23:00");
        Product noPicture = tileProduct(std::nullopt);
        noPicture.name = QStringLiteral("Guaraná lata 350 ml");
        noPicture.price = 6.5;
        noPicture.avgRating.reset();
        noPicture.ratingCount.reset();
        // Copied after the price and ratings were changed, so it shares them: 6.5 less an amount
        // of 1 gives 5.5.
        Product noPictureDiscount = noPicture;
        noPictureDiscount.name = QStringLiteral("Pão de queijo");
        noPictureDiscount.discount = 1;
        noPictureDiscount.discountType = QStringLiteral("amount");
        const QList<Product> products{discounted, unavailable, noPicture, noPictureDiscount};
        const QString label = QStringLiteral("Lanches > Salgados");

        QWidget list;
        list.setProperty("themeRole", QStringLiteral("scaffold"));
        // Lets a plain QWidget paint the background that the style sheet gives it.
        list.setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(&list);
        column->setContentsMargins(10, 10, 10, 10);
        // The layout hands the tiles to the widget as children, so they go when it leaves the
        // scope.
        for (const Product& p : products) column->addWidget(new ProductWidget(p, label, false));
        list.resize(620, 460);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Outstanding work is finished before the picture is taken, so the result does not depend
        // on how fast the product images arrive.
        QVERIFY(_wiring->settle());
        QVERIFY(
            Screenshot::save(list, dark ? "product_tile_list_dark" : "product_tile_list_light"));

        QWidget grid;
        grid.setProperty("themeRole", QStringLiteral("scaffold"));
        grid.setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(&grid);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        // Aligned to the top so that the cells keep their own height instead of being stretched to
        // the row's.
        for (const Product& p : products)
            row->addWidget(new ProductWidget(p, label, true), 0, Qt::AlignTop);
        grid.resize(820, 260);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(_wiring->settle());
        QVERIFY(
            Screenshot::save(grid, dark ? "product_tile_grid_dark" : "product_tile_grid_light"));
    }
};

}  // namespace ProductWidgetTest

QTEST_MAIN(ProductWidgetTest::TestProductWidget)
#include "tst_product_widget.moc"
