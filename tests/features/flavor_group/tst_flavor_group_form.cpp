/*
 * Checks the flavour-group form: its starting values, the choice of products, synchronising by
 * category, validation, saving and the right to edit. start builds the fixture, signs in a chosen
 * account, registers the features and scripts the product and category answers. A typical test
 * loads the lookups, builds a form, calls preselect with the loaded products, changes the choice,
 * and passes the result of prepare to save. The request body, the snackbars or the form's own
 * state then show the outcome. The message table is shared state, so init installs it and cleanup
 * empties it again.
 */
#include <QtTest>

#include <QUrlQuery>

#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "features/flavor_group/helpers/flavor_group_form.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "helper/text/price_converter.h"
#include "support/catalogue_fixture.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace FlavorGroupFormTest {

namespace {

const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");
const QString treePath = QStringLiteral("/api/v1/vendor/category/tree");
const QString flavorStorePath = QStringLiteral("/api/v1/vendor/flavor-group/store");
const QString flavorUpdatePath = QStringLiteral("/api/v1/vendor/flavor-group/update");

// Products 1 to 24 of the catalogue: product n is filed under category 1 + n % 6 and sub-category
// 100 + n % 12; 2, 6, 10, 14, 18 and 22 are multi-flavour products.
const Json& catalogue() {
    // Built once and shared by the tests, which is why it is handed out as const.
    static const Json products = CatalogueFixture::products(24);
    return products;
}

// The rule and limits (highest, 2, 3) differ from what a new form starts with (average, 1, 4), so
// a form that ignored the record would be noticed.
FlavorGroup grande(QList<qint64> foods) {
    FlavorGroup g;
    g.id = 5;
    g.name = "Pizza Grande";
    g.pricingRule = "highest";
    g.min = 2;
    g.max = 3;
    g.foodIds = std::move(foods);
    return g;
}

// Returns a reference into the given list, so the list must outlive its use. An unknown id aborts
// the whole run through qFatal, which does not return, so no value is needed after it.
const Product& productWithId(const QList<Product>& products, qint64 id) {
    for (const Product& p : products)
        if (p.id == id) return p;
    qFatal("no product %lld", id);
}

}  // namespace

class TestFlavorGroupForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into _wiring and is set again by start each time a new fixture is built.
    BackendDouble* _backend = nullptr;
    // The products of the first page the double answers; the second page fails when it is short.
    int _firstPageSize = 24;

    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }
    // Dereferences the controller's list, so the lookups must have been loaded first; before that
    // there is no list to refer to.
    const QList<Product>& products() { return *restaurant().productList(); }

    // Kept apart from init so that a test can start over with another account. The account type
    // and modules are stored before the features are registered, so they are in place when the
    // controllers are first looked up.
    void start(const QString& userType, const QStringList& modules) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"), userType);
        // Writes the modules as JSON text by hand: {"food"} becomes ["food"], and two names would
        // be joined by "," between the outer quotes. Names containing quotes would need escaping.
        _wiring->store().setString(AppConstants::employeeModulesKey,
                                   "[\"" + modules.join("\",\"") + "\"]");
        _wiring->navigator().stack = {"/flavor-groups", "form"};
        _backend = &_wiring->backend();
        registerAuth();
        registerRestaurant();
        registerCategory();
        registerFlavorGroup();
        // The handler reads _firstPageSize when a request arrives, not when it is registered, so a
        // test can still shorten the page after init has run.
        _backend->on("GET", productsPath, [this](const RecordedRequest& r) {
            // A missing or unreadable offset turns into 0 and gets the first page; only offsets
            // from 2 upwards fail.
            const int offset = QUrlQuery(r.query).queryItemValue("offset").toInt();
            if (offset > 1) return ScriptedResponse::json(500, Json::object());
            Json first = Json::array();
            for (int i = 0; i < _firstPageSize; ++i) first.push_back(catalogue().at(i));
            // total_size stays 24 even when fewer products are sent. With 12 products the answer
            // therefore says that more exist, and the request for them meets the 500 above.
            return ScriptedResponse::json(
                200, {{"total_size", 24}, {"limit", "500"}, {"offset", "1"}, {"products", first}});
        });
        _backend->respond(
            "GET", treePath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 2, \"name\": \"Lanches\"}]")));
    }

    void loadLookups() {
        awaitTask(
            ended(FlavorGroupForm::loadLookups(&restaurant(), &Get::find<CategoryController>())));
    }

private Q_SLOTS:
    void init() {
        _firstPageSize = 24;
        start(QStringLiteral("vendor"), {});
        TranslationTable table;
        // Only the two button labels are needed: a new group reads "submit" and an edited one
        // "update".
        table[Messages::fallbackLocale().key()] = {{"submit", "Enviar"}, {"update", "Atualizar"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        // The table outlives the fixture, so it is emptied here to keep it from reaching later
        // code.
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    // The form reports that it is loading until preselect has run, even though its text fields
    // already have their starting values.
    void aNewGroupStartsWithOneToFourAverage() {
        const FlavorGroupForm form(std::nullopt, true);
        QCOMPARE(form.initialName(), QString());
        QCOMPARE(form.initialMin(), QStringLiteral("1"));
        QCOMPARE(form.initialMax(), QStringLiteral("4"));
        QCOMPARE(form.pricingRule(), QStringLiteral("average"));
        QCOMPARE(form.buttonLabel(), QStringLiteral("Enviar"));
        QVERIFY(form.isLoading());
    }

    void anEditedGroupStartsFromItsRecord() {
        const FlavorGroupForm form(grande({}), true);
        QCOMPARE(form.initialName(), QStringLiteral("Pizza Grande"));
        QCOMPARE(form.initialMin(), QStringLiteral("2"));
        QCOMPARE(form.initialMax(), QStringLiteral("3"));
        QCOMPARE(form.pricingRule(), QStringLiteral("highest"));
        QCOMPARE(form.buttonLabel(), QStringLiteral("Atualizar"));
        // A group read without limits shows the record's own defaults.
        const FlavorGroup read =
            FlavorGroup::fromJson(Json::parse("{\"id\": 1, \"name\": \"Broto\"}"));
        const FlavorGroupForm defaults(read, true);
        QCOMPARE(defaults.initialMin(), QStringLiteral("1"));
        QCOMPARE(defaults.initialMax(), QStringLiteral("2"));
        QCOMPARE(defaults.pricingRule(), QStringLiteral("average"));
    }

    // The second call finds the products already there and skips them, but it asks for the
    // category tree again: one product request against two tree requests.
    void theLookupsLoadTheCatalogueOnlyWhenItIsMissing() {
        loadLookups();
        loadLookups();
        QCOMPARE(_backend->requestCount(productsPath), 1);
        QCOMPARE(_backend->requestCount(treePath), 2);
        QCOMPARE(products().size(), 24);
    }

    void thePickerOffersEveryProductButMultiFlavourOnes() {
        loadLookups();
        const QList<Product> options = FlavorGroupForm::pickerProducts(products());
        // Of the 24 products, the 6 multi-flavour ones are left out, which leaves 18.
        QCOMPARE(options.size(), 18);
        for (const Product& p : options) QVERIFY(!p.multiSaborSlot);
        QVERIFY(FlavorGroupForm::pickerProducts(std::nullopt).isEmpty());
        Product p = options.first();
        p.name = "Calabresa";
        p.price = 39.9;
        QCOMPARE(FlavorGroupForm::optionLabel(p),
                 QStringLiteral("Calabresa (") + PriceConverter::convertPrice(39.9) + ")");
        // A product without a name still gets a label: the name part is empty and the price in
        // brackets remains.
        p.name.reset();
        QVERIFY(FlavorGroupForm::optionLabel(p).startsWith(" ("));
    }

    void anEditedGroupsFlavoursArePreselected() {
        loadLookups();
        // 2 is a multi-flavour product: chosen although the picker does not list it.
        FlavorGroupForm form(grande({5, 2, 3, 5}), true);
        form.preselect(products());
        QVERIFY(!form.isLoading());
        // The record lists 5, 2, 3, 5. The result follows the order of the loaded products and
        // holds the repeated 5 once.
        QCOMPARE(form.foodIds(), QList<qint64>({2, 3, 5}));
        QVERIFY(form.isChosen(productWithId(products(), 2)));
        QVERIFY(!form.isChosen(productWithId(products(), 4)));
    }

    // Guards against losing data: a group may hold products that the failed second page never
    // delivered, and saving must send those back instead of dropping them.
    void aPartialLoadKeepsTheFlavoursItCouldNotShow() {
        _firstPageSize = 12;
        loadLookups();
        QCOMPARE(products().size(), 12);
        FlavorGroupForm form(grande({3, 20, 7, 23}), true);
        form.preselect(products());
        // The loaded products 3 and 7 come first, followed by 20 and 23, which are beyond the
        // twelve that arrived.
        QCOMPARE(form.foodIds(), QList<qint64>({3, 7, 20, 23}));

        // Only the product the user unticked leaves the group.
        form.setChosen(productWithId(products(), 7), false);
        form.setChosen(productWithId(products(), 9), true);
        _backend->respond("PUT", flavorUpdatePath, ScriptedResponse::json(200, Json::object()));
        // The successful save reloads the group list, so that request needs an answer too.
        _backend->respond("GET", "/api/v1/vendor/flavor-group",
                          ScriptedResponse::json(200, Json::array()));
        const FlavorGroupForm::Prepared p = form.prepare({"Pizza Grande", "2", "3"});
        QVERIFY(awaitTask(FlavorGroupForm::save(&Get::find<FlavorGroupController>(), p)));
        // From 3, 7, 20, 23 the 7 is removed and the 9 is appended at the end, which gives 3, 20,
        // 23, 9.
        QCOMPARE(QString::fromUtf8(_backend->requestsTo(flavorUpdatePath).first().body),
                 QStringLiteral("{\"id\":5,\"name\":\"Pizza Grande\",\"pricing_rule\":\"highest\","
                                "\"min\":2,\"max\":3,\"food_ids\":[3,20,23,9]}"));
    }

    void withoutAnyProductListTheGroupKeepsAllItsFlavours() {
        FlavorGroupForm form(grande({8, 4}), true);
        // With no list at all there is no product order to follow, so the record's own order 8, 4
        // is kept.
        form.preselect(std::nullopt);
        QCOMPARE(form.foodIds(), QList<qint64>({8, 4}));
        // Empty limits are not an error, and flavours kept from the record satisfy the check for
        // at least one flavour.
        const FlavorGroupForm::Prepared p = form.prepare({"Pizza Grande", "", ""});
        QVERIFY(!p.error);
        QCOMPARE(p.group.foodIds, QList<qint64>({8, 4}));
        // A new group with no product chosen is still refused.
        FlavorGroupForm fresh(std::nullopt, true);
        fresh.preselect(std::nullopt);
        QCOMPARE(fresh.prepare({"Pizza", "1", "2"}).error,
                 std::optional<QString>("Selecione ao menos um sabor"));
    }

    void choosingAppendsInTheOrderChosen() {
        loadLookups();
        FlavorGroupForm form(std::nullopt, true);
        form.preselect(products());
        // The second 9 is ignored and does not move the first one, so the choice is 9, 1, 3 before
        // the 1 is taken out.
        for (qint64 id : {9, 1, 9, 3}) form.setChosen(productWithId(products(), id), true);
        form.setChosen(productWithId(products(), 1), false);
        QCOMPARE(form.foodIds(), QList<qint64>({9, 3}));

        // The second constructor argument is the right to edit. Without it preselect still fills
        // in the flavours, but setChosen and setPricingRule leave the form as it is.
        FlavorGroupForm readOnly(grande({1}), false);
        readOnly.preselect(products());
        readOnly.setChosen(productWithId(products(), 3), true);
        readOnly.setChosen(productWithId(products(), 1), false);
        readOnly.setPricingRule("average");
        QCOMPARE(readOnly.foodIds(), QList<qint64>({1}));
        QCOMPARE(readOnly.pricingRule(), QStringLiteral("highest"));
    }

    // The return value has three meanings: a positive count when products were added, 0 when a
    // newly marked category brought nothing new, and nullopt when no category was newly marked or
    // the selector was left unconfirmed.
    void synchronisingByCategoryAddsTheirProductsOnce() {
        loadLookups();
        awaitTask(ended(Get::find<CategoryController>().getAllSubCategoriesFlat()));
        FlavorGroupForm form(std::nullopt, true);
        form.preselect(products());
        // Chosen beforehand so that one of the four matching products is already present, which
        // makes the expected count three instead of four.
        form.setChosen(productWithId(products(), 1), true);

        // Category 2 holds 1, 7, 13, 19; sub-category 101 holds 1 and 13. Each is added once.
        QCOMPARE(form.aplicarCategoriasSincronizadas(QList<qint64>{2, 101}, products()),
                 std::optional<int>(3));
        QCOMPARE(form.foodIds(), QList<qint64>({1, 7, 13, 19}));
        QCOMPARE(form.syncedCategories(), QList<qint64>({2, 101}));
        // The name for 2 comes from the scripted tree. The tree has no entry for 101, so the label
        // falls back to the number.
        QCOMPARE(form.syncedLabel(Get::find<CategoryController>()),
                 std::optional<QString>("Lanches • #101"));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("3 sabor(es) adicionado(s) das categorias escolhidas"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);

        // Unmarking removes no product and says nothing.
        QCOMPARE(form.aplicarCategoriasSincronizadas(QList<qint64>{101}, products()), std::nullopt);
        QCOMPARE(form.syncedCategories(), QList<qint64>({101}));
        QCOMPARE(form.foodIds().size(), 4);
        // Still one snackbar, the one from the first synchronisation.
        QCOMPARE(_wiring->snackbars().custom.size(), 1);

        // Marking again a category whose products are all chosen finds nothing new.
        QCOMPARE(form.aplicarCategoriasSincronizadas(QList<qint64>{101, 2}, products()),
                 std::optional<int>(0));
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Nenhum produto novo encontrado nas categorias escolhidas"));
        // Finding nothing new is shown in the error style, although the marked categories are
        // accepted.
        QVERIFY(_wiring->snackbars().custom.last().isError);

        // Leaving the selector without confirming changes nothing. Category 3 holds 2, 8, 14 and
        // 20, of which 2 and 14 are multi-flavour products.
        QCOMPARE(form.aplicarCategoriasSincronizadas(std::nullopt, products()), std::nullopt);
        QCOMPARE(form.aplicarCategoriasSincronizadas(QList<qint64>{101, 2, 3}, products()),
                 std::optional<int>(2));
        // New finds go to the end, after the products already chosen, and the multi-flavour 2 and
        // 14 are skipped as they are in the picker.
        QCOMPARE(form.foodIds(), QList<qint64>({1, 7, 13, 19, 8, 20}));
    }

    // An empty error column means the form is accepted. In the refused rows the two numbers are
    // placeholders, because the test returns before it compares them.
    void theSavesChecksAndFallbacks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withFlavour");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("sentMin");
        QTest::addColumn<qint64>("sentMax");
        QTest::newRow("blank name") << "  " << true << "1"
                                    << "2"
                                    << "Insira o nome do grupo" << qint64(0) << qint64(0);
        QTest::newRow("no flavour") << "Pizza" << false << "1"
                                    << "2"
                                    << "Selecione ao menos um sabor" << qint64(0) << qint64(0);
        QTest::newRow("limits as typed") << "Pizza" << true << " 2 "
                                         << "3"
                                         << "" << qint64(2) << qint64(3);
        // Limits must be whole numbers. "2.5" is not rounded to 2 or 3 but replaced by the new
        // group's starting value, so 2.5 and 3.5 become 1 and 4.
        QTest::newRow("fractions fall back") << "Pizza" << true << "2.5"
                                             << "3.5"
                                             << "" << qint64(1) << qint64(4);
        QTest::newRow("empty limits fall back") << "Pizza" << true << ""
                                                << ""
                                                << "" << qint64(1) << qint64(4);
        // The two limits are not checked against each other, so 4 and 2 are passed on unchanged.
        QTest::newRow("min above max is kept") << "Pizza" << true << "4"
                                               << "2"
                                               << "" << qint64(4) << qint64(2);
    }
    void theSavesChecksAndFallbacks() {
        QFETCH(QString, name);
        QFETCH(bool, withFlavour);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, error);
        QFETCH(qint64, sentMin);
        QFETCH(qint64, sentMax);
        FlavorGroupForm form(std::nullopt, true);
        form.preselect(std::nullopt);
        // Only the id is set: choosing a product does not require it to be in a loaded list.
        Product p;
        p.id = 42;
        if (withFlavour) form.setChosen(p, true);
        const FlavorGroupForm::Prepared prepared = form.prepare({name, min, max});
        QCOMPARE(prepared.error.value_or(QString()), error);
        if (!error.isEmpty()) return;
        QCOMPARE(prepared.group.min, std::optional<qint64>(sentMin));
        QCOMPARE(prepared.group.max, std::optional<qint64>(sentMax));
        QCOMPARE(prepared.group.pricingRule, std::optional<QString>("average"));
    }

    // The body shows three things at once: the spaces around the name are trimmed, the chosen rule
    // replaces "average", and the flavours keep the order of choice (4, 1) rather than catalogue
    // order.
    void aNewGroupIsStoredWithTheChosenRule() {
        _backend->respond("POST", flavorStorePath, ScriptedResponse::json(200, Json::object()));
        _backend->respond("GET", "/api/v1/vendor/flavor-group",
                          ScriptedResponse::json(200, Json::array()));
        loadLookups();
        FlavorGroupForm form(std::nullopt, true);
        form.preselect(products());
        form.setPricingRule("highest");
        form.setChosen(productWithId(products(), 4), true);
        form.setChosen(productWithId(products(), 1), true);
        QVERIFY(awaitTask(FlavorGroupForm::save(&Get::find<FlavorGroupController>(),
                                                form.prepare({" Broto ", "1", "2"}))));
        QCOMPARE(QString::fromUtf8(_backend->requestsTo(flavorStorePath).first().body),
                 QStringLiteral("{\"id\":null,\"name\":\"Broto\",\"pricing_rule\":\"highest\","
                                "\"min\":1,\"max\":2,\"food_ids\":[4,1]}"));
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        // A refused save sends nothing.
        QVERIFY(!awaitTask(FlavorGroupForm::save(&Get::find<FlavorGroupController>(),
                                                 form.prepare({"", "1", "2"}))));
        QCOMPARE(_backend->requestCount(flavorStorePath), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Insira o nome do grupo"));
    }

    // An owner may edit without any module listed, while an employee needs "food" among the
    // modules; another module such as "addon" is not enough.
    void theEditRightFollowsTheAccount_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("owner") << "vendor" << QStringList{} << true;
        QTest::newRow("employee with the module")
            << "vendor_employee" << QStringList{"food"} << true;
        QTest::newRow("employee without it") << "vendor_employee" << QStringList{"addon"} << false;
    }
    void theEditRightFollowsTheAccount() {
        QFETCH(QString, userType);
        QFETCH(QStringList, modules);
        QFETCH(bool, canEdit);
        // init has already built a fixture for the owner account. It is destroyed first because
        // the assignment in start creates the new fixture before it drops the old one, and both
        // would exist for a moment.
        _wiring.reset();
        start(userType, modules);
        QCOMPARE(FlavorGroupForm::editRight(Get::tryFind<AuthController>()), canEdit);
    }
};

}  // namespace FlavorGroupFormTest

// Runs the tests with a core application only, so nothing here may depend on a GUI application.
// The moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(FlavorGroupFormTest::TestFlavorGroupForm)
#include "tst_flavor_group_form.moc"
