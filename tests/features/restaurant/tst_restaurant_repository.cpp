/*
 * Checks the restaurant repository against a scripted backend: what requests its calls send, and
 * what the caller gets for good, refused and malformed answers. A test scripts an answer for a
 * method and path with respond, runs the repository's task to its end with awaitTask, then
 * compares the recorded request and the result. Three outcomes recur: a value, an empty result
 * with the server's message on the snackbar, or a JsonReadError for an answer of the wrong shape.
 * The fixture, its client and the repository are built anew in init and dropped in cleanup, so the
 * requests and messages counted in a test are its own.
 */
#include <QtTest>

#include <QFile>

#include <functional>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace RestaurantRepositoryTest {

namespace {

// The product as the edit form fills it before an upload.
Product formProduct(int categories, bool withAddOns) {
    // Fields left unset here matter as much as the set ones: the upload test expects an unset text
    // such as cest or pis to be sent as an empty field, and the unset item stock to be sent as 0.
    Product p;
    p.id = 77;
    p.price = 12.5;
    p.discount = 10;
    p.discountType = QStringLiteral("percent");
    QList<CategoryIds> ids{CategoryIds{QStringLiteral("3")}};
    // The first id is sent as category_id and the second as sub_category_id, so the count given to
    // this function decides whether the upload carries a sub-category at all.
    if (categories > 1) ids.append(CategoryIds{QStringLiteral("104")});
    p.categoryIds = ids;
    p.availableTimeStarts = QStringLiteral("10:00:00");
    p.availableTimeEnds = QStringLiteral("23:00:00");
    p.veg = 0;
    Translation name;
    name.locale = QStringLiteral("pt-BR");
    name.key = QStringLiteral("name");
    name.value = QStringLiteral("Pizza Calabresa");
    Translation description;
    description.locale = QStringLiteral("pt-BR");
    description.key = QStringLiteral("description");
    // The ampersand and the accented letters must arrive unchanged in the form field, since the
    // expected translations text holds them unescaped.
    description.value = QStringLiteral("Molho, calabresa & cebola à moda");
    p.translations = QList<Translation>{name, description};
    p.maximumCartQuantity = 5;
    // The members not set on the option, such as its extra info and option id, appear as null in
    // the expected options text instead of being left out.
    VariationOption option;
    option.label = QStringLiteral("Grande");
    option.optionPrice = QStringLiteral("5.5");
    option.totalStock = QStringLiteral("10");
    Variation size;
    size.name = QStringLiteral("Tamanho");
    size.type = QStringLiteral("single");
    size.min = QStringLiteral("0");
    size.max = QStringLiteral("0");
    size.required = QStringLiteral("on");
    size.variationValues = QList<VariationOption>{option};
    p.variations = QList<Variation>{size};
    p.stockType = QStringLiteral("unlimited");
    p.isHalal = 0;
    p.barcode = QStringLiteral("7891000100103");
    p.ncm = QStringLiteral("21069090");
    p.cfop = QStringLiteral("5102");
    p.csosnCst = QStringLiteral("102");
    AddOns four;
    four.id = 4;
    AddOns nine;
    nine.id = 9;
    // Without add-ons the list is present but empty, and the request then still carries addon_ids
    // with an empty value.
    p.addOns = withAddOns ? QList<AddOns>{four, nine} : QList<AddOns>{};
    return p;
}

// Builds the record for the settings upload. Without charges it leaves the maximum unset but keeps
// the other two, which is the case where the request must carry none of the three delivery
// charges.
Restaurant storeRecord(bool withCharges) {
    Restaurant r;
    r.name = QStringLiteral("Cantina da Maria");
    r.phone = QStringLiteral("+551133334444");
    r.scheduleOrder = true;
    r.address = QStringLiteral("Rua das Flores, 120");
    r.minimumOrder = 25;
    r.delivery = true;
    r.takeAway = false;
    r.gstStatus = false;
    // A null text is still sent, as the empty field "gst=".
    r.gstCode = QString();
    r.veg = 1;
    r.nonVeg = 1;
    r.orderSubscriptionActive = false;
    r.cutlery = true;
    r.instantOrder = true;
    r.extraPackagingStatus = 1;
    r.extraPackagingAmount = 2.5;
    r.isExtraPackagingActive = true;
    if (withCharges) {
        r.minimumShippingCharge = 5;
        r.maximumShippingCharge = 15;
        r.perKmShippingCharge = 1.5;
    } else {
        r.minimumShippingCharge = 5;
        r.perKmShippingCharge = 1.5;
    }
    return r;
}

// Turns the expected exception into true, so a test can check it with QVERIFY. The task is taken
// by value, so this coroutine owns it until it is awaited. A task that ends normally gives false,
// and an exception of another type passes on to the caller.
QCoro::Task<bool> failsAsUnimplemented(QCoro::Task<Json> task) {
    try {
        co_await std::move(task);
    } catch (const UnimplementedError&) {
        co_return true;
    }
    co_return false;
}

using Command = std::function<QCoro::Task<bool>(RestaurantRepository&)>;

// The commands answered by a flag, by name, so one table can drive them.
const QHash<QString, Command>& commandTable() {
    // Built once, on the first call, and shared by the rows after that. The lambdas capture
    // nothing and take the repository as an argument, because init makes a new repository for each
    // row. The keys must match the command column of commands_data exactly.
    static const QHash<QString, Command> table{
        {"deleteProduct", [](RestaurantRepository& r) { return r.deleteProduct(7); }},
        {"status on", [](RestaurantRepository& r) { return r.updateProductStatus(7, 1); }},
        {"status off", [](RestaurantRepository& r) { return r.updateProductStatus(7, 0); }},
        {"recommended",
         [](RestaurantRepository& r) { return r.updateRecommendedProductStatus(8, 1); }},
        {"multi-flavour", [](RestaurantRepository& r) { return r.addMultiSaborProduct(3); }},
        {"multi-flavour config",
         [](RestaurantRepository& r) {
             // The sent body is compared as text, so the order of the keys here has to be the
             // order in the matching row of commands_data.
             return r.updateMultiSaborProduct(
                 Json::parse(R"({"id":5,"pricing_rule":"highest","subcategory_ids":[101],)"
                             R"("flavor_group_id":null})"));
         }},
        {"catalogue visibility",
         [](RestaurantRepository& r) {
             return r.updateCatalogVisibility({1, 2, 30});
         }},
        {"order options",
         [](RestaurantRepository& r) {
             return r.updateOrderOptions(Json::parse(
                 R"({"require_login_to_order":true,"new_order_sound_continuous":false})"));
         }},
        {"announcement on",
         [](RestaurantRepository& r) {
             // The status goes in as the number 1 and is expected in the body as the text "1".
             return r.updateAnnouncement(1, QStringLiteral("Fechado no feriado"));
         }},
        {"delete schedule", [](RestaurantRepository& r) { return r.deleteSchedule(5); }},
        {"reply",
         [](RestaurantRepository& r) {
             // Like the announcement's status, the review id is passed as a number and expected as
             // text, "12".
             return r.updateReply(12, QStringLiteral("Obrigado, João!"));
         }},
    };
    return table;
}

}  // namespace

// Qt Test runs init before and cleanup after each test function, and for a data-driven one around
// each row. Scripted answers and recorded requests therefore do not carry over from row to row.
class TestRestaurantRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Borrowed from the fixture, which owns the backend. It is valid from init until cleanup drops
    // the fixture.
    BackendDouble* _backend = nullptr;
    std::unique_ptr<RestaurantRepository> _repository;
    // Collects the messages shown to the user. The tests read its custom list to see both that a
    // refusal was reported and that a silent call reported nothing.
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    RestaurantRepository& repo() { return *_repository; }

    // Writes a small file into the fixture's folder and gives its path. The blank in the name is
    // deliberate input: the file name must reach the upload part whole, as "pizza calabresa.png".
    // The file is closed when f goes out of scope, so the bytes are written before an upload opens
    // it.
    QString imageFile() {
        const QString path = _api->folder() + "/pizza calabresa.png";
        QFile f(path);
        // The hex escape ends after 89 because P is not a hex digit, so the text begins with that
        // one byte followed by "PNG".
        if (f.open(QIODevice::WriteOnly)) f.write("\x89PNG-fake");
        return path;
    }

private Q_SLOTS:
    void init() {
        // These two calls clear static state, which would otherwise outlive the previous test
        // function, before anything new is built on it.
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken(QStringLiteral("token-da-maria"));
        _backend = &_api->backend();
        _repository = std::make_unique<RestaurantRepository>(_api->restartClient());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanup() {
        // The repository goes first because it was built on the client that came from the fixture.
        // The borrowed backend pointer is cleared before the fixture that owns its target is
        // destroyed.
        _repository.reset();
        _backend = nullptr;
        _api.reset();
        _snackbar.reset();
        Get::reset();
    }

    void productPageRequestAndAnswer() {
        // Here limit and offset are texts while total_size is a number, the mix that the page
        // record has to read. Asking for page 2 with a type other than "all" shows that the
        // arguments reach the query.
        _backend->respond(
            "GET", listPath,
            ScriptedResponse::json(
                200,
                Json::parse(
                    R"({"total_size":1200,"limit":"100","offset":"2","products":[{"id":101}]})")));
        const auto page = awaitTask(repo().getProductList("2", "non_veg", 100));
        QVERIFY(page);
        QCOMPARE(page->totalSize, 1200);
        QCOMPARE(page->products->first().id, 101);
        // The query is compared as one text, so the order offset, limit, type is part of the
        // check.
        QCOMPARE(_backend->requestsTo(listPath).first().query,
                 QStringLiteral("offset=2&limit=100&type=non_veg"));

        // A later respond for the same method and path replaces the earlier answer, which lets one
        // test walk through success, refusal and a malformed body.
        _backend->respond("GET", listPath, ScriptedResponse::json(403, errorBody("Sem acesso")));
        // A refused page is an empty result, not an exception, and the text shown to the user is
        // the one from the server's error body.
        QVERIFY(!awaitTask(repo().getProductList("1", "all", 100)));
        QCOMPARE(_snackbar->custom.last().message, QStringLiteral("Sem acesso"));

        // An answer of another shape reaches the caller as a format error.
        _backend->respond(
            "GET", listPath,
            ScriptedResponse::json(200, Json::parse(R"({"total_size":1,"limit":100})")));
        // The limit is a number in this answer but a text in the good one above. The status is
        // 200, so the fault lies in the body alone, and it is raised to the caller instead of
        // becoming an empty result.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(repo().getProductList("1", "all", 100)));
    }

    void detailsOfOneProduct() {
        _backend->respond("GET", "/api/v1/vendor/product/details/7",
                          ScriptedResponse::json(200, Json{{"id", 7}, {"name", "Coxinha"}}));
        const auto product = awaitTask(repo().getProductDetails(7));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Coxinha"));
        // The generic face answers the same request as the record's JSON.
        const Json generic = awaitTask(repo().get(QStringLiteral("7")));
        // The second argument of value is the default for a missing key, so an answer without a
        // name would fail the comparison instead of throwing.
        QCOMPARE(generic.value("name", ""), std::string("Coxinha"));
        // Both calls went to the server: the generic one did not reuse the product fetched just
        // before.
        QCOMPARE(_backend->requestCount("/api/v1/vendor/product/details/7"), 2);
    }

    void barcodeLookupIsSilent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        // The barcode is a JSON number here, and the test expects it back as text. 7891000100103
        // does not fit in 32 bits, so a narrower read on the way would change the digits.
        QTest::newRow("found") << 200 << QByteArray(R"({"id":9,"barcode":7891000100103})") << true;
        QTest::newRow("unknown code")
            << 404 << QByteArray(R"({"errors":[{"code":"x","message":"Produto não encontrado"}]})")
            << false;
        // A 200 answer of the wrong shape counts as not found in this lookup, whereas the product
        // list raises a JsonReadError for one.
        QTest::newRow("answer not an object") << 200 << QByteArray(R"([])") << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Erro"})") << false;
    }
    // In the three failing rows the caller gets an empty result and no message is shown, unlike
    // the other calls, which report a refusal on the snackbar.
    void barcodeLookupIsSilent() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        _backend->respond("GET", barcodePath,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        // The blank, the ampersand and the plus sign each need escaping, giving %20, %26 and %2B.
        // A bare ampersand would start a second parameter, and a bare plus is commonly read back
        // as a blank.
        const auto product = awaitTask(repo().getByBarcode(QStringLiteral("789 1&2+3")));
        QCOMPARE(product.has_value(), found);
        if (found) QCOMPARE(product->barcode, QStringLiteral("7891000100103"));
        QVERIFY(_snackbar->custom.isEmpty());
        // The code reaches the server whole, as one query value.
        QCOMPARE(_backend->requestsTo(barcodePath).first().query,
                 QStringLiteral("code=789%201%262%2B3"));
    }

    void productUpload_data() {
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<int>("categories");
        QTest::addColumn<bool>("withAddOns");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<QStringList>("expected");

        // The translations travel as JSON text inside one form field. The unset id is written as
        // null, and the key order is part of the comparison.
        const QString translations = QStringLiteral(
            R"(translations=[{"id":null,"locale":"pt-BR","key":"name","value":"Pizza Calabresa"},)"
            R"({"id":null,"locale":"pt-BR","key":"description","value":"Molho, calabresa & cebola à moda"}])");
        // Prices, stock and limits stay texts inside this JSON, "5.5" and "10", just as the form
        // product holds them.
        const QString options = QStringLiteral(
            R"(options=[{"variation_id":null,"name":"Tamanho","type":"single","min":"0","max":"0",)"
            R"("required":"on","values":[{"label":"Grande","optionPrice":"5.5","extra_info":null,)"
            R"("total_stock":"10","stock_type":null,"sell_count":null,"option_id":null,)"
            R"("current_stock":null}]}])");
        // Decimal values always show a fraction here: a discount of 10 is expected as "10.0" and
        // the price as "12.5". The veg flag, an integer, stays "0".
        const QStringList head{"price=12.5",
                               "discount=10.0",
                               "discount_type=percent",
                               "category_id=3",
                               "available_time_starts=10:00:00",
                               "available_time_ends=23:00:00",
                               "veg=0"};
        // Fiscal fields without a value are sent empty and not left out, so cest, unidade_fiscal,
        // origem_icms, pis and cofins are expected even though the product does not set them.
        const QStringList fiscal{"item_stock=0", "stock_type=unlimited",
                                 "is_halal=0",   "barcode=7891000100103",
                                 "ncm=21069090", "cest=",
                                 "cfop=5102",    "unidade_fiscal=",
                                 "origem_icms=", "csosn_cst=102",
                                 "pis=",         "cofins="};

        // The image part comes before the fields. The second category adds sub_category_id=104 at
        // the very end, after the add-on ids.
        QTest::newRow("store with a sub-category, add-ons and an image")
            << true << 2 << true << true
            << (QStringList{"image<pizza calabresa.png>"} + head +
                QStringList{"removedVariationIDs=12,13", "removedVariationOptionIDs=5",
                            translations, "tags=SemGlúten,Vegano", "maximum_cart_quantity=5",
                            options} +
                fiscal + QStringList{"addon_ids=4,9", "sub_category_id=104"});
        // An update is still a POST, marked by _method=put and followed by the product's own id.
        // With one category the sub_category_id field is missing altogether, while the empty
        // add-on list still sends its field.
        QTest::newRow("update with one category, no add-ons, no image")
            << false << 1 << false << false
            << (head +
                QStringList{"removedVariationIDs=12,13", "removedVariationOptionIDs=5",
                            translations, "tags=SemGlúten,Vegano", "maximum_cart_quantity=5",
                            options} +
                fiscal + QStringList{"addon_ids=", "_method=put", "id=77"});
    }
    void productUpload() {
        QFETCH(bool, isAdd);
        QFETCH(int, categories);
        QFETCH(bool, withAddOns);
        QFETCH(bool, withImage);
        QFETCH(QStringList, expected);
        const QString path = isAdd ? storePath : updatePath;
        // The answer's id, 78, differs on purpose from the product's own 77. The result then shows
        // its source: a store gives the answer's id, an update the id that was passed in.
        _backend->respond("POST", path, ScriptedResponse::json(200, Json{{"id", 78}}));
        // The file is written only for the row that uploads it. An empty optional means there is
        // no image part in the request.
        const std::optional<QString> image = withImage ? std::optional(imageFile()) : std::nullopt;
        const auto id =
            awaitTask(repo().addProduct(formProduct(categories, withAddOns), image, isAdd,
                                        QStringLiteral("SemGlúten,Vegano"), {12, 13}, {5}));
        QCOMPARE(id, isAdd ? 78 : 77);
        QCOMPARE(dump(_backend->requestsTo(path).first()), expected);
    }

    void productUploadResults_data() {
        // Separates two failures that are easy to mix up: -1 means the upload succeeded but no id
        // is known, while an empty result, marked -2 in the table, means the server refused it.
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<bool>("givenHasId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("expected");  // -2: no result
        QTest::newRow("store answers the stored product")
            << true << true << 200 << QByteArray(R"({"id":90})") << qint64(90);
        // A 201 is a success just like a 200.
        QTest::newRow("store created (201)")
            << true << true << 201 << QByteArray(R"({"id":91})") << qint64(91);
        // The answer is readable as a product, so its missing id decides and gives -1. The given
        // id 77 is not used as a stand-by here.
        QTest::newRow("store answer without id")
            << true << true << 200 << QByteArray(R"({"name":"x"})") << qint64(-1);
        // An id given as text makes the answer unreadable as a product. The upload itself
        // succeeded, so no exception is raised and the given id, 77, is used instead.
        QTest::newRow("store answer not a product, given id")
            << true << true << 200 << QByteArray(R"({"id":"90"})") << qint64(77);
        // With an unreadable answer and no id on the product passed in, nothing is left to fall
        // back on, hence -1.
        QTest::newRow("store answer not a product, no given id")
            << true << false << 200 << QByteArray(R"("ok")") << qint64(-1);
        // The answer's id of 1 must be ignored on an update.
        QTest::newRow("update answers the given id")
            << false << true << 200 << QByteArray(R"({"id":1})") << qint64(77);
        QTest::newRow("refused") << true << true << 403
                                 << QByteArray(
                                        R"({"errors":[{"code":"x","message":"Nome obrigatório"}]})")
                                 << qint64(-2);
    }
    void productUploadResults() {
        QFETCH(bool, isAdd);
        QFETCH(bool, givenHasId);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, expected);
        _backend->respond("POST", isAdd ? storePath : updatePath,
                          ScriptedResponse::json(status, Json::parse(body.toStdString())));
        Product product = formProduct(1, false);
        // Turns the form product, which has id 77, into one that was not stored before.
        if (!givenHasId) product.id.reset();
        const auto id =
            awaitTask(repo().addProduct(product, std::nullopt, isAdd, QString(), {}, {}));
        if (expected == -2) {
            // The marker -2 is not compared with the result, it selects this branch: the result
            // must be empty and the server's message must have been shown.
            QVERIFY(!id);
            QCOMPARE(_snackbar->custom.last().message, QStringLiteral("Nome obrigatório"));
        } else {
            QCOMPARE(id, expected);
        }
    }

    void storeSettingsUpload_data() {
        QTest::addColumn<bool>("withCharges");
        QTest::addColumn<bool>("withPictures");
        QTest::addColumn<QStringList>("expected");
        // Switches are sent as 1 or 0 and amounts with a fraction, so 25 becomes "25.0". The
        // cuisine ids form a JSON array of texts inside one field. The list is shared by both rows
        // because neither the charges nor the pictures may change these fields or their order.
        const QStringList fields{
            "_method=put",
            "name=Cantina da Maria",
            "contact_number=+551133334444",
            "schedule_order=1",
            "characteristics=WiFi,Estacionamento",
            "address=Rua das Flores, 120",
            "minimum_order=25.0",
            "delivery=1",
            "take_away=0",
            "gst_status=0",
            "gst=",
            "veg=1",
            "non_veg=1",
            R"(cuisine_ids=["2","5"])",
            "order_subscription_active=0",
            R"(translations=[{"id":null,"locale":"pt-BR","key":"name","value":"Cantina da Maria"}])",
            "cutlery=1",
            "instant_order=1",
            "extra_packaging_status=1",
            "extra_packaging_amount=2.5",
            "is_extra_packaging_active=1"};
        // The same file serves both pictures, so the part names logo and cover_photo are what
        // tells the two apart.
        QTest::newRow("all delivery charges and both pictures")
            << true << true
            << (QStringList{"logo<pizza calabresa.png>", "cover_photo<pizza calabresa.png>"} +
                fields +
                QStringList{"minimum_delivery_charge=5.0", "maximum_delivery_charge=15.0",
                            "per_km_delivery_charge=1.5"});
        // The record still has a minimum of 5 and 1.5 per kilometre, but without a maximum none of
        // the three charge fields is expected.
        QTest::newRow("a delivery charge missing, no pictures") << false << false << fields;
    }
    void storeSettingsUpload() {
        QFETCH(bool, withCharges);
        QFETCH(bool, withPictures);
        QFETCH(QStringList, expected);
        _backend->respond("POST", businessPath, ScriptedResponse::json(200, Json::object()));
        Translation name;
        name.locale = QStringLiteral("pt-BR");
        name.key = QStringLiteral("name");
        name.value = QStringLiteral("Cantina da Maria");
        const std::optional<QString> picture =
            withPictures ? std::optional(imageFile()) : std::nullopt;
        // The cuisines, translations and characteristics are arguments of their own and are not
        // taken from the store record, which sets none of them here.
        QVERIFY(awaitTask(repo().updateRestaurant(storeRecord(withCharges), {"2", "5"}, picture,
                                                  picture, {name},
                                                  QStringLiteral("WiFi,Estacionamento"))));
        QCOMPARE(dump(_backend->requestsTo(businessPath).first()), expected);
    }

    // Commands answered by a flag: their request, 200 and 201 as success, a refusal reported
    // by the client.
    void commands_data() {
        // The command column is a key of commandTable, and target is the path together with its
        // query. An empty body column means that the request must carry no body.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        // A deletion is a POST with "_method":"delete" in the body, while the id of the product
        // travels in the query.
        QTest::newRow("delete") << "deleteProduct" << QByteArray("POST")
                                << "/api/v1/vendor/product/delete?id=7"
                                << QByteArray(R"({"_method":"delete"})");
        // The status switches are GET requests with their values in the query, so they have no
        // body to compare.
        QTest::newRow("on sale") << "status on" << QByteArray("GET")
                                 << "/api/v1/vendor/product/status?id=7&status=1" << QByteArray();
        QTest::newRow("off sale") << "status off" << QByteArray("GET")
                                  << "/api/v1/vendor/product/status?id=7&status=0" << QByteArray();
        QTest::newRow("recommended")
            << "recommended" << QByteArray("GET")
            << "/api/v1/vendor/product/recommended?id=8&status=1" << QByteArray();
        QTest::newRow("multi-flavour product")
            << "multi-flavour" << QByteArray("POST") << "/api/v1/vendor/multi-sabor-product"
            << QByteArray(R"({"slot":3})");
        QTest::newRow("multi-flavour config")
            << "multi-flavour config" << QByteArray("PUT")
            << "/api/v1/vendor/multi-sabor-product/update"
            << QByteArray(
                   R"({"id":5,"pricing_rule":"highest","subcategory_ids":[101],"flavor_group_id":null})");
        QTest::newRow("catalogue visibility") << "catalogue visibility" << QByteArray("POST")
                                              << "/api/v1/vendor/product/update-catalog-visibility"
                                              << QByteArray(R"({"product_ids":[1,2,30]})");
        QTest::newRow("order options")
            << "order options" << QByteArray("POST") << "/api/v1/vendor/update-order-options"
            << QByteArray(R"({"require_login_to_order":true,"new_order_sound_continuous":false})");
        QTest::newRow("announcement")
            << "announcement on" << QByteArray("POST") << "/api/v1/vendor/update-announcment"
            << QByteArray(
                   R"({"announcement_status":"1","announcement_message":"Fechado no feriado","_method":"put"})");
        // Unlike a product, a schedule is named by the last segment of the path, with no query.
        QTest::newRow("delete schedule")
            << "delete schedule" << QByteArray("POST") << "/api/v1/vendor/schedule/5"
            << QByteArray(R"({"_method":"delete"})");
        QTest::newRow("reply") << "reply" << QByteArray("POST")
                               << "/api/v1/vendor/product/reply-update"
                               << QByteArray(
                                      R"({"id":"12","reply":"Obrigado, João!","_method":"put"})");
    }
    void commands() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        const Command run = commandTable().value(command);
        // A name missing from the table gives an empty function. Checking it here fails the row
        // with a clear cause before the empty function is called.
        QVERIFY(run);
        // Answers are scripted and requests looked up by path alone, so the query is cut off. The
        // whole target is compared further down.
        const QString path = target.section(u'?', 0, 0);

        _backend->respond(method, path, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(run(repo())));
        const RecordedRequest sent = _backend->requestsTo(path).first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        // An empty body is not valid JSON, so it is compared as empty text. Other bodies are
        // parsed and written again, which removes differences in spacing but keeps the key order.
        QCOMPARE(
            QByteArray::fromStdString(sent.body.isEmpty() ? std::string() : sent.json().dump()),
            body);

        _backend->respond(method, path, ScriptedResponse::json(201, Json::object()));
        QVERIFY(awaitTask(run(repo())));

        _backend->respond(method, path, ScriptedResponse::json(403, errorBody("Recusado")));
        QVERIFY(!awaitTask(run(repo())));
        // One message after three runs shows that the two successes before the refusal reported
        // nothing.
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QStringLiteral("Recusado"));
    }

    void scheduleStoreAnswersTheNewId_data() {
        // The answer's id may be a number or its text. An id that is missing or cannot be read as
        // a number gives an empty result and no exception.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("expected");  // 0: none
        QTest::newRow("number") << QByteArray(R"({"id":31})") << qint64(31);
        QTest::newRow("text") << QByteArray(R"({"id":"32"})") << qint64(32);
        QTest::newRow("no id") << QByteArray(R"({"message":"ok"})") << qint64(0);
        QTest::newRow("unreadable id") << QByteArray(R"({"id":"x"})") << qint64(0);
    }
    void scheduleStoreAnswersTheNewId() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, expected);
        _backend->respond("POST", "/api/v1/vendor/schedule/store",
                          ScriptedResponse::json(200, Json::parse(answer.toStdString())));
        // The period has no id yet, and the expected body still names it, as null. The times are
        // passed on exactly as given.
        Schedules period;
        period.restaurantId = 10;
        period.day = 1;
        period.openingTime = QStringLiteral("08:00:00");
        period.closingTime = QStringLiteral("12:00:00");
        const auto id = awaitTask(repo().addSchedule(period));
        // Maps the empty result to the 0 used in the table, so one comparison serves the rows with
        // and without an id.
        QCOMPARE(id.value_or(0), expected);
        QCOMPARE(_backend->requestsTo("/api/v1/vendor/schedule/store").first().json().dump(),
                 std::string(R"({"id":null,"restaurant_id":10,"day":1,"opening_time":"08:00:00",)"
                             R"("closing_time":"12:00:00"})"));
    }

    void listsOfTheStore() {
        _backend->respond("GET", "/api/v1/cuisine",
                          ScriptedResponse::json(
                              200, Json::parse(R"({"Cuisines":[{"id":2,"name":"Italiana"}]})")));
        const auto cuisines = awaitTask(repo().getCuisineList());
        QCOMPARE(cuisines->cuisines->first().name, QStringLiteral("Italiana"));
        // The generic getList gives the cuisine record written back as JSON, not the server's
        // text. Members absent from the answer, such as image and slug, therefore appear as null.
        QCOMPARE(awaitTask(repo().getList()).dump(),
                 std::string(R"({"Cuisines":[{"id":2,"name":"Italiana","image":null,"status":null,)"
                             R"("slug":null,"created_at":null,"updated_at":null}]})"));

        const QString suggestions = QStringLiteral("/api/v1/vendor/get-characteristic-suggestion");
        // A null among the suggestions is skipped, so three entries give two texts.
        _backend->respond(
            "GET", suggestions,
            ScriptedResponse::json(200, Json::parse(R"(["Wi-Fi",null,"Estacionamento"])")));
        QCOMPARE(awaitTask(repo().getCharacteristicSuggestionList()),
                 QStringList({"Wi-Fi", "Estacionamento"}));
        // A number, unlike a null, is not skipped: one wrong entry makes the whole list a format
        // error.
        _backend->respond("GET", suggestions,
                          ScriptedResponse::json(200, Json::parse(R"(["Wi-Fi",3])")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 awaitTask(repo().getCharacteristicSuggestionList()));
    }

    void reviews() {
        const Json two = Json::parse(R"([{"id":1,"rating":5},{"id":2,"rating":3}])");
        _backend->respond("GET", "/api/v1/products/reviews/7", ScriptedResponse::json(200, two));
        QCOMPARE(awaitTask(repo().getProductReviewList(7))->size(), 2);

        const QString storeReviews = QStringLiteral("/api/v1/vendor/product/reviews");
        _backend->respond("GET", storeReviews, ScriptedResponse::json(200, two));
        // The caller gets the plain list of reviews. The search text is optional in use: the calls
        // further down pass a null one.
        QCOMPARE(
            awaitTask(repo().getRestaurantReviewList(10, QStringLiteral("pizza & vinho")))->size(),
            2);
        // A search with blanks and an ampersand stays one query value.
        QCOMPARE(_backend->requestsTo(storeReviews).first().query,
                 QStringLiteral("restaurant_id=10&search=pizza%20%26%20vinho"));

        // The answer is a list, as expected, but its element is a number and not a review object.
        _backend->respond("GET", storeReviews, ScriptedResponse::json(200, Json::parse(R"([1])")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 awaitTask(repo().getRestaurantReviewList(10, QString())));
        _backend->respond("GET", storeReviews, ScriptedResponse::json(500, errorBody("Falhou")));
        // A server error gives no list at all, which a caller can tell from a store without
        // reviews.
        QVERIFY(!awaitTask(repo().getRestaurantReviewList(10, QString())));
    }

    void genericOperationsItDoesNotServe() {
        // The exception has to come out when the task is awaited, which is where the helper
        // catches it. The request count of 0 shows that both calls give up before anything is
        // sent.
        QVERIFY(awaitTask(failsAsUnimplemented(repo().add(Json::object()))));
        QVERIFY(awaitTask(failsAsUnimplemented(repo().update(Json::object(), 1))));
        QCOMPARE(_backend->requestCount(), 0);
    }
};

}  // namespace RestaurantRepositoryTest

// Supplies a main function with a core application and no GUI. The class with Q_OBJECT is declared
// in this source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(RestaurantRepositoryTest::TestRestaurantRepository)
#include "tst_restaurant_repository.moc"
