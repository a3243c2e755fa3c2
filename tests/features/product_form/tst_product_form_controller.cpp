/*
 * Drives ProductFormController through its public calls and checks the form state it keeps, the
 * requests it sends and what the user sees after a save. Each test starts from fresh wiring built
 * in init, scripts the backend's answers, runs a step or awaits a task, then reads back the
 * recorded requests, routes, snackbars and print point assignments. Add-ons are picked by their
 * position in the loaded list, so the order of the sample data below is part of the expected
 * results. Functions ending in _data supply the rows that the test of the same name fetches.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/category_registration.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/product_form_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "helper/get_di.h"
#include "interface/print_point_assignment.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace ProductFormControllerTest {

namespace {

const QString addonPath = QStringLiteral("/api/v1/vendor/addon");
const QString groupPath = QStringLiteral("/api/v1/vendor/addon-group");

// The order matters because selections are positions in this list: id 4 is position 0, 5 is 1, 6
// is 2 and 7 is 3. Reordering or inserting an entry shifts the expected positions in the add-on
// tests.
Json addons() {
    return Json::parse(
        "[{\"id\": 4, \"name\": \"Bacon\", \"price\": 4, \"status\": 1},"
        " {\"id\": 5, \"name\": \"Cheddar\", \"price\": 3, \"status\": 1},"
        " {\"id\": 6, \"name\": \"Catupiry\", \"price\": 3, \"status\": 1},"
        " {\"id\": 7, \"name\": \"Borda\", \"price\": 6, \"status\": 1}]");
}

// Groups 1 and 2 share category 30 and add-on 6, which gives the overlap the duplicate checks
// need. Group 3 sits in category 31, so its add-on 4 would show up as position 0 if the category
// filter let it through.
Json groups() {
    return Json::parse(
        "[{\"id\": 1, \"name\": \"Queijos\", \"category_ids\": [30], \"addon_ids\": [5, 6]},"
        " {\"id\": 2, \"name\": \"Cremosos\", \"category_ids\": [30], \"addon_ids\": [6, 7]},"
        " {\"id\": 3, \"name\": \"Outra\", \"category_ids\": [31], \"addon_ids\": [4]}]");
}

// The least a group needs for applyAddonGroup and removeAddonGroup here. It holds add-on ids,
// while the controller's selection holds positions.
struct GroupOfIds {
    QList<qint64> addon_ids;
};

// The options of a variation as "name|price|extra" each.
QStringList optionsOf(const VariationModel& variation) {
    // The option's id and stock are not part of the text, so sizePresetOptions checks those in a
    // loop of its own.
    QStringList out;
    for (const Option& o : variation.options)
        out.append(o.labelController + u'|' + o.priceController + u'|' + o.extraInfoController);
    return out;
}

// Keeps the assignments a save asks for and can be told to fail. The two lookups find nothing.
class RecordingPrintPoints final : public PrintPointAssignment {
public:
    std::optional<QString> getPrintPointIdForProduct(qint64) const override { return {}; }
    std::optional<QString> printPointName(const QString&) const override { return {}; }
    QCoro::Task<> assignProductToPrintPoint(qint64 productId,
                                            std::optional<QString> printPointId) override {
        // Recorded before the throw, so a test that sets fail can still see which assignment was
        // tried. As this is a coroutine, the exception is held in the task and reaches whoever
        // awaits it.
        assigned.append({productId, printPointId});
        if (fail) throw std::runtime_error("ponto indisponível");
        co_return;
    }
    QList<std::pair<qint64, std::optional<QString>>> assigned;
    bool fail = false;
};

// A product with just enough set to be sent: one category, unlimited stock, and no id, add-ons,
// variations or fiscal codes. Tests add what they need on top, and the field lists they expect
// depend on these values.
Product formProduct() {
    Product p;
    p.price = 45.9;
    p.discount = 0;
    p.discountType = QStringLiteral("percent");
    p.categoryIds = QList<CategoryIds>{CategoryIds{QStringLiteral("3")}};
    p.availableTimeStarts = QStringLiteral("00:00");
    p.availableTimeEnds = QStringLiteral("23:59");
    p.veg = 0;
    p.maximumCartQuantity = 100;
    p.stockType = QStringLiteral("unlimited");
    p.isHalal = 0;
    return p;
}

}  // namespace

// Holds the wiring and the doubles for one test at a time. Qt Test calls init before and cleanup
// after every test function, and once per row for tests with data, so no state in the controller
// carries over between rows.
class TestProductFormController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These three point into objects owned by the wiring fixture, so they are valid only from init
    // until cleanup resets it.
    BackendDouble* _backend = nullptr;
    RecordingSnackbarSink* _snackbars = nullptr;
    FakeNavigator* _navigator = nullptr;
    std::unique_ptr<RecordingPrintPoints> _printPoints;
    // Declared after the recorder it lends so that, if the members are destroyed without cleanup,
    // the lease goes first and does not outlive the object it refers to.
    Get::Lease _printing;

    ProductFormController& controller() { return Get::find<ProductFormController>(); }
    RestaurantController& catalogue() { return Get::find<RestaurantController>(); }

    // Loads the add-ons and then the groups through their own controllers. The product form turns
    // add-on ids into positions with the loaded list, so tests that select by id or group call
    // this first.
    void loadAddons() {
        _backend->respond("GET", addonPath, ScriptedResponse::json(200, addons()));
        awaitTask(Get::find<AddonController>().getAddonList());
        _backend->respond("GET", groupPath, ScriptedResponse::json(200, groups()));
        QVERIFY(awaitTask(ended(Get::find<AddonGroupController>().getAddonGroupList())));
    }

    // The number of rebuilds the controller asks for while the events run.
    int rebuildsOf(const std::function<void()>& step) { return ::rebuildsOf(controller(), step); }

private Q_SLOTS:
    // Builds the state that the tests share. The features are registered on wiring that is ready
    // and signed in, and the default answers are scripted last, so a test can add its own before
    // it calls the controller.
    void init() {
        // The count is static and would otherwise carry over from the test before.
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        _snackbars = &_wiring->snackbars();
        _navigator = &_wiring->navigator();
        // The form lies on top of the root page, as when the user has opened it to add a product.
        _navigator->stack = {QStringLiteral("/"), QStringLiteral("/add-product?data=null")};
        registerRestaurant();
        registerCategory();
        registerAddon();
        registerAddonGroup();
        registerProductForm();
        _printPoints = std::make_unique<RecordingPrintPoints>();
        // Makes the recorder available under the interface type. One test gives this lease back
        // early to run without any printing service.
        _printing = Get::lend<PrintPointAssignment>(*_printPoints);
        // A successful save reloads the product list on its own, so an empty page is scripted for
        // every test, even those that do not look at it.
        _backend->respond("GET", listPath,
                          ScriptedResponse::json(200, Json{{"total_size", 0},
                                                           {"limit", "100"},
                                                           {"offset", "1"},
                                                           {"products", Json::array()}}));

        // Gives the snackbar checks fixed texts to compare with. The table is stored under the
        // fallback locale and that locale is then made current, so the lookup finds these entries.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"product_added_successfully", "Produto adicionado"},
            {"product_updated_successfully", "Produto atualizado"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reloads a successful command starts without waiting end before the wiring goes.
        if (_wiring) QVERIFY(_wiring->settle());
        // The message table is global, so it is emptied here to keep the texts out of whatever
        // runs next.
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
        // The lease is given back before the recorder is destroyed, so nothing can look up an
        // object that is gone.
        _printing.release();
        _printPoints.reset();
    }

    // --- The size preset ---

    void sizePresetOptions_data() {
        // The price goes to the last size only, and the slice counts appear when the product name
        // contains "pizza" in either case. With "45,90" and "Pizza Grande" the last option is
        // "Grande|45,90|8 Fatias", while "Lasanha" leaves the third part empty. A price or name of
        // blanks counts as none.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("pizza with a price")
            << "45,90"
            << "Pizza Grande"
            << QStringList{"Pequeno||4 Fatias", "Médio||6 Fatias", "Grande|45,90|8 Fatias"};
        QTest::newRow("no price") << "  "
                                  << "pizza calabresa"
                                  << QStringList{"Pequeno||4 Fatias", "Médio||6 Fatias",
                                                 "Grande||8 Fatias"};
        QTest::newRow("no slice defaults")
            << "1.234,50"
            << "Lasanha" << QStringList{"Pequeno||", "Médio||", "Grande|1.234,50|"};
        QTest::newRow("no name") << "10,00"
                                 << "   " << QStringList{"Pequeno||", "Médio||", "Grande|10,00|"};
    }

    void sizePresetOptions() {
        QFETCH(QString, price);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        controller().setEmptyVariationList();
        // An ordinary variation is added first so that finding the preset at the front shows it is
        // inserted before existing ones, not appended.
        controller().addVariation();
        controller().toggleTamanhoSizePreset(true, price, {}, name);
        const QList<VariationModel>& list = *controller().variationList();
        QCOMPARE(list.size(), 2);
        const VariationModel& preset = list.first();
        QCOMPARE(preset.nameController, QStringLiteral("Tamanho"));
        // Neither the preset nor its options have an id, since they have not been stored yet.
        QVERIFY(!preset.id);
        QVERIFY(preset.required);
        QVERIFY(preset.isSingle);
        QCOMPARE(preset.minController, QStringLiteral("0"));
        QCOMPARE(preset.maxController, QStringLiteral("0"));
        QCOMPARE(optionsOf(preset), options);
        for (const Option& o : preset.options) {
            QVERIFY(!o.id);
            QVERIFY(o.stockController.isEmpty());
        }
        // The brackets around the list stop the macro from splitting its arguments at the commas
        // inside the braces.
        QCOMPARE(ProductFormController::tamanhoSizeLabels(),
                 (QStringList{"Pequeno", "Médio", "Grande"}));
    }

    void sizePresetIsAddedOnceAndRemovedByName() {
        ProductFormController& c = controller();
        c.setEmptyVariationList();
        c.toggleTamanhoSizePreset(true, "", {}, "Pizza");
        // Switching on a preset that is already there must leave the list alone and ask for no
        // rebuild.
        QCOMPARE(rebuildsOf([&c] { c.toggleTamanhoSizePreset(true, "", {}, "Pizza"); }), 0);
        QCOMPARE(c.variationList()->size(), 1);

        // One written by hand counts as the preset.
        c.setEmptyVariationList();
        c.addVariation();
        // The name is matched without regard to case or outer blanks, so "  TAMANHO " is taken for
        // "Tamanho". Switching the preset on then adds no second one, and switching it off removes
        // this one.
        c.variationAt(0)->nameController = QStringLiteral("  TAMANHO ");
        QVERIFY(c.isTamanhoSizePresetActive());
        c.toggleTamanhoSizePreset(true, "5,00", {}, "Pizza");
        QCOMPARE(c.variationList()->size(), 1);
        QList<int> removed;
        c.toggleTamanhoSizePreset(
            false, "", [&removed](int id) { removed.append(id); }, "");
        QVERIFY(c.variationList()->isEmpty());
        // The callback hears only of variations that have a stored id. This one was made in the
        // form, so there is nothing to report.
        QVERIFY(removed.isEmpty());
        QVERIFY(!c.isTamanhoSizePresetActive());
    }

    // A stored variation carries its id as text, and the callback receives it as a number: "12"
    // arrives as 12. Only the variation with the preset's name goes; "Massa" stays and its id 13
    // is not reported.
    void disablingAStoredPresetReportsItsIdOnce() {
        Variation stored;
        stored.variationId = QStringLiteral("12");
        stored.name = QStringLiteral("Tamanho");
        stored.type = QStringLiteral("single");
        Variation other;
        other.variationId = QStringLiteral("13");
        other.name = QStringLiteral("Massa");
        controller().setExistingVariation(QList<Variation>{stored, other});
        QList<int> removed;
        controller().toggleTamanhoSizePreset(
            false, "", [&removed](int id) { removed.append(id); }, "");
        QCOMPARE(removed, QList<int>{12});
        QCOMPARE(controller().variationList()->size(), 1);
        QCOMPARE(controller().variationList()->first().nameController, QStringLiteral("Massa"));
    }

    // --- Editable copies of stored variations ---

    void storedVariationsBecomeFormRecords_data() {
        // Stored prices use a dot for decimals, while the form shows a comma, dots between
        // thousands and two decimals: "12.5" becomes "12,50" and "1234" becomes "1.234,00". Text
        // that is not a number, including the word "null", shows as zero.
        QTest::addColumn<QString>("storedPrice");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "7"
                               << "7,00";
        QTest::newRow("half") << "12.5"
                              << "12,50";
        QTest::newRow("thousands") << "1234"
                                   << "1.234,00";
        QTest::newRow("unreadable") << "abc"
                                    << "0,00";
        QTest::newRow("null text") << "null"
                                   << "0,00";
    }

    void storedVariationsBecomeFormRecords() {
        QFETCH(QString, storedPrice);
        QFETCH(QString, shown);
        VariationOption value;
        value.label = QStringLiteral("Grande");
        value.optionPrice = storedPrice;
        value.totalStock = QStringLiteral("8");
        value.extraInfo = QStringLiteral("8 Fatias");
        value.optionId = QStringLiteral("40");
        Variation stored;
        stored.variationId = QStringLiteral("12");
        stored.name = QStringLiteral("Tamanho");
        // "multi" must come out as isSingle false and "on" as required true.
        stored.type = QStringLiteral("multi");
        stored.required = QStringLiteral("on");
        stored.min = QStringLiteral("1");
        stored.max = QStringLiteral("2");
        // The second option has nothing set, to show the defaults: no id, empty texts and a price
        // of "0,00".
        stored.variationValues = QList<VariationOption>{value, VariationOption{}};
        controller().setExistingVariation(QList<Variation>{stored});

        const VariationModel& v = controller().variationList()->first();
        QCOMPARE(v.id, std::optional<QString>("12"));
        QVERIFY(v.required);
        QVERIFY(!v.isSingle);
        QCOMPARE(v.minController, QStringLiteral("1"));
        QCOMPARE(v.maxController, QStringLiteral("2"));
        QCOMPARE(v.options.size(), 2);
        // The arguments are id, label, price, stock and extra info, in that order.
        QCOMPARE(v.options.at(0), Option("40", "Grande", shown, "8", "8 Fatias"));
        QCOMPARE(v.options.at(1), Option(std::nullopt, "", "0,00", "", ""));

        // Having no variations gives an empty list, not a missing one, so callers can still
        // dereference it.
        controller().setExistingVariation(std::nullopt);
        QVERIFY(controller().variationList()->isEmpty());
    }

    void variationEditingOperations() {
        ProductFormController& c = controller();
        c.setEmptyVariationList();
        QCOMPARE(rebuildsOf([&c] { c.addVariation(); }), 1);
        // Used only until the next edit. The later checks fetch the variation again, because a
        // change to the list may leave this reference dangling.
        const VariationModel& added = c.variationList()->first();
        QVERIFY(!added.id);
        QVERIFY(added.isSingle);
        QVERIFY(!added.required);
        QCOMPARE(added.options.size(), 1);
        c.addOptionVariation(0);
        c.changeSelectVariationType(0);
        c.setVariationRequired(0);
        QCOMPARE(c.variationList()->first().options.size(), 2);
        QVERIFY(!c.variationList()->first().isSingle);
        QVERIFY(c.variationList()->first().required);
        // The variation's position comes first and the option's second, so this removes the second
        // option of the first variation.
        c.removeOptionVariation(0, 1);
        QCOMPARE(c.variationList()->first().options.size(), 1);
        c.removeVariation(0);
        QVERIFY(c.variationList()->isEmpty());
        // Positions that are not there change nothing.
        c.removeVariation(3);
        c.addOptionVariation(-1);
        QVERIFY(c.variationList()->isEmpty());
    }

    // --- Add-ons by position ---

    void addonSelectionByPosition() {
        loadAddons();
        ProductFormController& c = controller();
        // Id 7 is at position 3, id 4 at position 0, and 99 is in no loaded add-on, so it is
        // dropped. The result follows the order of the add-on list, not that of the ids passed in.
        c.setSelectedAddonsByIds({7, 4, 99});
        QCOMPARE(*c.selectedAddons(), (QList<int>{0, 3}));

        c.setSelectedAddonsByIds({});
        // The first group's ids 5 and 6 give positions 1 and 2, and the second group's 6 and 7
        // give 2 and 3.
        c.applyAddonGroup(GroupOfIds{{5, 6}});
        c.applyAddonGroup(GroupOfIds{{6, 7}});
        // The shared add-on is chosen once.
        QCOMPARE(*c.selectedAddons(), (QList<int>{1, 2, 3}));
        // Removing one group takes the shared add-on too.
        c.removeAddonGroup(GroupOfIds{{6, 7}});
        QCOMPARE(*c.selectedAddons(), (QList<int>{1}));
    }

    void groupsOfASubcategory() {
        loadAddons();
        ProductFormController& c = controller();
        c.setSelectedAddonsByIds({});
        // A subcategory of 0 is treated like none at all: nothing is selected and no rebuild is
        // asked for.
        QCOMPARE(rebuildsOf([&c] { c.applyAddonGroupsForSubcategory(0); }), 0);
        c.applyAddonGroupsForSubcategory(std::nullopt);
        QVERIFY(c.selectedAddons()->isEmpty());
        // Category 30 brings in groups 1 and 2, whose add-ons lie at positions 1, 2 and 3.
        // Position 0 belongs to group 3 in category 31 and stays out.
        c.applyAddonGroupsForSubcategory(30);
        QCOMPARE(*c.selectedAddons(), (QList<int>{1, 2, 3}));
    }

    // loadAddons is left out on purpose. With no list to look positions up in, the selection stays
    // null, which differs from the empty selection seen after a load.
    void groupsWithoutAnAddonListChangeNothing() {
        ProductFormController& c = controller();
        QCOMPARE(rebuildsOf([&c] { c.applyAddonGroup(GroupOfIds{{5}}); }), 0);
        QVERIFY(!c.selectedAddons());
    }

    void attributeListPreselectsTheProductsAddons() {
        _backend->respond("GET", addonPath, ScriptedResponse::json(200, addons()));
        _backend->respond("GET", groupPath, ScriptedResponse::json(200, groups()));
        _backend->respond("GET", QStringLiteral("/api/v1/vendor/category/list"),
                          ScriptedResponse::json(200, Json::parse("[{\"id\": 3, \"name\": "
                                                                  "\"Pizzas\"}]")));
        Product product = formProduct();
        AddOns bacon;
        bacon.id = 4;
        AddOns missing;
        missing.id = 99;
        AddOns borda;
        borda.id = 7;
        // Unordered, with one unknown id and one repeat. Ids 7, 99, 4, 7 become positions 3 and 0:
        // the unknown one and the repeat are dropped, and here the product's own order is kept,
        // unlike in setSelectedAddonsByIds.
        product.addOns = QList<AddOns>{borda, missing, bacon, borda};
        // Set to 1 beforehand so that the 0 checked below must come from getAttributeList and not
        // from the starting value.
        controller().setDiscountTypeIndex(1, false);
        QVERIFY(awaitTask(ended(controller().getAttributeList(product))));
        QCOMPARE(*controller().selectedAddons(), (QList<int>{3, 0}));
        QCOMPARE(controller().discountTypeIndex(), 0);
        QVERIFY(!controller().pickedLogo());
        QCOMPARE(_backend->requestsTo(groupPath).size(), 1);

        // A failed add-on load leaves the selection empty.
        _backend->respond("GET", addonPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(controller().getAttributeList(product))));
        // The earlier selection of 3 and 0 must not survive the failed load, since those positions
        // would refer to a list that did not arrive.
        QVERIFY(controller().selectedAddons()->isEmpty());
    }

    // --- Sending the product ---

    void tagsText_data() {
        // Blanks inside a tag are removed, and a comma is written only when some text already
        // stands before it. An empty last tag therefore leaves "WiFi,", while an empty first tag
        // leaves no trace.
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("sent");
        QTest::newRow("two") << QStringList{"Sem Glúten", "Vegano"} << "SemGlúten,Vegano";
        QTest::newRow("trailing empty") << QStringList{"Wi Fi", ""} << "WiFi,";
        QTest::newRow("leading empty") << QStringList{"", "Wi Fi"} << "WiFi";
        QTest::newRow("none") << QStringList{} << "";
    }

    void tagsText() {
        QFETCH(QStringList, tags);
        QFETCH(QString, sent);
        _backend->respond("POST", storePath, ScriptedResponse::json(200, Json{{"id", 501}}));
        controller().initializeTags();
        for (const QString& tag : tags) controller().setTag(tag);
        QVERIFY(awaitTask(ended(controller().addProduct(formProduct(), true, {}, {}, {}))));
        QCOMPARE(_backend->requestsTo(storePath).last().formField("tags"), sent);
    }

    void newProductIsStoredAndMovedToItsPrintPoint() {
        // The answer is held back so the test can look at the loading flag while the request is
        // still open.
        _backend->respond("POST", storePath, ScriptedResponse::json(200, Json{{"id", 501}}).held());
        controller().initializeTags();
        controller().setTag(QStringLiteral("Vegano"), false);
        Product product = formProduct();
        Variation size;
        size.name = QStringLiteral("Tamanho");
        size.type = QStringLiteral("single");
        size.min = QStringLiteral("0");
        size.max = QStringLiteral("0");
        size.required = QStringLiteral("on");
        VariationOption big;
        big.label = QStringLiteral("Grande");
        big.optionPrice = QStringLiteral("45.9");
        big.totalStock = QStringLiteral("0");
        size.variationValues = QList<VariationOption>{big};
        product.variations = QList<Variation>{size};
        Translation name;
        name.locale = QStringLiteral("pt-BR");
        name.key = QStringLiteral("name");
        name.value = QStringLiteral("Pizza Calabresa");
        product.translations = QList<Translation>{name};

        // Started without waiting, since awaiting it here would block on the held answer. The
        // steps are then: wait until the request is held, check the flag, release the answer and
        // wait for the task to end.
        auto sending =
            startTask(controller().addProduct(product, true, {}, {}, QStringLiteral("p-cozinha")));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(catalogue().isLoading());
        _backend->releaseHeld();
        QVERIFY(sending.wait());

        const RecordedRequest sent = _backend->requestsTo(storePath).last();
        // The whole form is compared, in order, so a new, missing or moved field fails here.
        // Numbers keep a decimal part, as in "0.0", and unset fiscal codes go out as empty fields.
        // The options entry is compared with itself, which checks only its place; its content is
        // looked at next.
        QCOMPARE(dump(sent),
                 (QStringList{"price=45.9",
                              "discount=0.0",
                              "discount_type=percent",
                              "category_id=3",
                              "available_time_starts=00:00",
                              "available_time_ends=23:59",
                              "veg=0",
                              "removedVariationIDs=",
                              "removedVariationOptionIDs=",
                              "translations=[{\"id\":null,\"locale\":\"pt-BR\",\"key\":\"name\","
                              "\"value\":\"Pizza Calabresa\"}]",
                              "tags=Vegano",
                              "maximum_cart_quantity=100",
                              "options=" + sent.formField("options"),
                              "item_stock=0",
                              "stock_type=unlimited",
                              "is_halal=0",
                              "barcode=",
                              "ncm=",
                              "cest=",
                              "cfop=",
                              "unidade_fiscal=",
                              "origem_icms=",
                              "csosn_cst=",
                              "pis=",
                              "cofins=",
                              "addon_ids="}));
        QVERIFY(sent.formField("options").contains("\"name\":\"Tamanho\""));
        QCOMPARE(_printPoints->assigned.size(), 1);
        // The id comes from the store answer, as a new product has none before it is saved.
        QCOMPARE(_printPoints->assigned.first().first, 501);
        QCOMPARE(_printPoints->assigned.first().second, std::optional<QString>("p-cozinha"));
        QCOMPARE(_navigator->routesOf("offAllNamed"), QStringList{"/main?page=cart"});
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Produto adicionado"));
        QVERIFY(!_snackbars->custom.first().isError);
        // The list reload is started by the save but not awaited by it, so its request may arrive
        // after the task has ended.
        QVERIFY(_backend->waitForRequestsTo(listPath, 1));
        QCOMPARE(_backend->requestsTo(listPath).first().query,
                 QStringLiteral("offset=1&limit=100&type=all"));
        // The reload raises the flag again for a while, so the check is retried while events run.
        QTRY_VERIFY(!catalogue().isLoading());
    }

    void editedProductNamesRemovedRecordsAndKeepsGoingWhenThePrintPointFails() {
        _backend->respond("POST", updatePath, ScriptedResponse::json(200, Json::object()));
        _printPoints->fail = true;
        controller().initializeTags();
        Product product = formProduct();
        product.id = 77;
        // The first category is sent as category_id and the second as sub_category_id.
        product.categoryIds =
            QList<CategoryIds>{CategoryIds{QStringLiteral("3")}, CategoryIds{QStringLiteral("30")}};
        AddOns bacon;
        bacon.id = 4;
        product.addOns = QList<AddOns>{bacon};
        product.itemStock = 12;
        product.stockType = QStringLiteral("limited");
        product.barcode = QStringLiteral("7891000100103");
        product.ncm = QStringLiteral("19059090");

        QVERIFY(awaitTask(
            ended(controller().addProduct(product, false, {12, 13}, {40}, std::nullopt))));
        const RecordedRequest sent = _backend->requestsTo(updatePath).last();
        const QStringList fields = dump(sent);
        // The removed ids are joined with commas, so 12 and 13 give "12,13".
        QCOMPARE(
            fields.mid(0, 9),
            (QStringList{"price=45.9", "discount=0.0", "discount_type=percent", "category_id=3",
                         "available_time_starts=00:00", "available_time_ends=23:59", "veg=0",
                         "removedVariationIDs=12,13", "removedVariationOptionIDs=40"}));
        QVERIFY(fields.contains("item_stock=12"));
        QVERIFY(fields.contains("stock_type=limited"));
        QVERIFY(fields.contains("barcode=7891000100103"));
        QVERIFY(fields.contains("ncm=19059090"));
        // An edit ends with fields a new product does not have. The request is a POST that carries
        // the intended method in _method, next to the product's id.
        QCOMPARE(fields.mid(fields.size() - 4),
                 (QStringList{"addon_ids=4", "sub_category_id=30", "_method=put", "id=77"}));
        // No point chosen takes the product off every point; its failure does not stop the rest.
        QCOMPARE(_printPoints->assigned.size(), 1);
        QCOMPARE(_printPoints->assigned.first().second, std::nullopt);
        QCOMPARE(_navigator->routesOf("offAllNamed"), QStringList{"/main?page=cart"});
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Produto atualizado"));
        QVERIFY(!catalogue().isLoading());
    }

    void aFailedStoreStaysOnTheForm() {
        _backend->respond("POST", storePath, ScriptedResponse::json(422, Json::object()));
        QVERIFY(awaitTask(ended(controller().addProduct(formProduct(), true, {}, {}, {}))));
        QVERIFY(_navigator->routesOf("offAllNamed").isEmpty());
        QVERIFY(_printPoints->assigned.isEmpty());
        QVERIFY(!catalogue().isLoading());
        // Lets pending work finish first; otherwise a reload that had only been started could slip
        // past the check that none was sent.
        QVERIFY(_wiring->settle());
        QVERIFY(_backend->requestsTo(listPath).isEmpty());
    }

    // Status 201 must lead off the form just as 200 does.
    void aCreatedAnswerCountsAsSuccess() {
        _backend->respond("POST", storePath, ScriptedResponse::json(201, Json{{"id", 9}}));
        QVERIFY(awaitTask(ended(controller().addProduct(formProduct(), true, {}, {}, {}))));
        QCOMPARE(_navigator->routesOf("offAllNamed").size(), 1);
    }

    void withoutPrintingTheProductIsStillSaved() {
        // With the lease given back, the lookup finds no printing service. A print point is still
        // passed below, to show that it is skipped without stopping the save.
        _printing.release();
        QVERIFY(!Get::tryFind<PrintPointAssignment>());
        _backend->respond("POST", storePath, ScriptedResponse::json(200, Json{{"id", 9}}));
        QVERIFY(awaitTask(
            ended(controller().addProduct(formProduct(), true, {}, {}, QStringLiteral("p1")))));
        QCOMPARE(_navigator->routesOf("offAllNamed").size(), 1);
    }

    void flagsAndIndexes() {
        ProductFormController& c = controller();
        c.initSetup();
        // With false as the last argument the value changes but no rebuild is asked for; setVeg
        // works the same way, and setStockTypeIndex with true asks for one.
        QCOMPARE(rebuildsOf([&c] { c.toggleHalal(false); }), 0);
        QVERIFY(c.isHalal());
        // initSetup clears the halal flag that was just switched on.
        c.initSetup();
        QVERIFY(!c.isHalal());
        QCOMPARE(rebuildsOf([&c] { c.setVeg(true, false); }), 0);
        QVERIFY(c.isVeg());
        QCOMPARE(rebuildsOf([&c] { c.setStockTypeIndex(2, true); }), 1);
        // Position 2 is "daily_stock" in the list checked next, so the order of stockTypes gives
        // the index its meaning.
        QCOMPARE(c.stockTypeIndex(), 2);
        QCOMPARE(c.stockTypes(), (QStringList{"unlimited_stock", "limited_stock", "daily_stock"}));
        c.setTag(QStringLiteral("a"));
        c.setTag(QStringLiteral("b"));
        // Tags are removed by position, not by text, so the first one goes and "b" moves up.
        c.removeTag(0);
        QCOMPARE(c.tagList(), QList<std::optional<QString>>{QStringLiteral("b")});
    }
};

}  // namespace ProductFormControllerTest

// Runs with a core application only, as no test here opens a window. The moc file is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(ProductFormControllerTest::TestProductFormController)
#include "tst_product_form_controller.moc"
