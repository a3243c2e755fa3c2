/*
 * Each operation here becomes one HTTP request through the shared ApiClient, and its answer
 * becomes a model, an id or a plain success flag. Arguments are first turned into a query string,
 * a JSON body or a multipart form, then the request is awaited, and the status is checked before
 * the body is read. A refused status gives an empty optional or false, while a body of the wrong
 * shape raises JsonReadError from the reading step. The two form builders send every value as
 * text, so lists are packed into a single field. The class keeps no data between calls, so the
 * operations need no particular order.
 */
#include "features/restaurant/domain/repositories/restaurant_repository.h"

#include <QUrl>

#include <initializer_list>
#include <utility>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

using QueryItem = std::pair<QString, QString>;

// Every query value percent-encoded, so a barcode or a search text with blanks, "&" or "+" reaches
// the server whole as one value.
QString withQuery(const QString& path, std::initializer_list<QueryItem> items) {
    // The path must not carry a query of its own, because the first item is always introduced by
    // "?". Items "offset" = "1" and "limit" = "10" give path?offset=1&limit=10; an empty list
    // returns the path unchanged. Keys are appended without encoding, so they must be plain names.
    QString out = path;
    QChar separator = u'?';
    for (const auto& [key, value] : items) {
        out += separator;
        out += key;
        out += u'=';
        // The encoding works on the UTF-8 bytes and yields pure ASCII, so reading it back as
        // Latin-1 loses nothing: "a b&c" becomes "a%20b%26c".
        out += QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = u'&';
    }
    return out;
}

// QString::number ignores the locale, so no group separators get into a request.
QString number(qint64 value) {
    return QString::number(value);
}

// Ids 3 and 7 give "3,7"; an empty list gives an empty text, so the field is still sent.
QString joined(const QList<qint64>& ids) {
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids) texts.append(number(id));
    return texts.join(u',');
}

// Absent values travel as empty texts; the server's own validation then names what is missing.
QString textOrEmpty(const std::optional<QString>& value) {
    return value.value_or(QString());
}
// Absence is tested on the optional and not on the value, so a present zero is still formatted and
// only a missing number becomes empty.
QString decimalOrEmpty(const std::optional<double>& value) {
    return value ? shortestDecimalText(*value) : QString();
}
// A present 0 gives "0" and a missing value gives an empty text, which keeps the two apart for the
// server.
QString integerOrEmpty(const std::optional<qint64>& value) {
    return value ? number(*value) : QString();
}
// A missing flag is sent as "0", exactly like false; there is no third text for "not set".
QString flagText(const std::optional<bool>& value) {
    return value.value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
}

// Body for a request that travels as a POST but names the verb it stands for in "_method"; the two
// deletions use it.
Json methodBody(const char* method) {
    Json body = Json::object();
    body["_method"] = method;
    return body;
}

// Builds the one form shared by adding and updating a product. Absent texts and most absent
// numbers stay in the form as empty fields instead of being left out; isAdd affects only the two
// fields set at the end.
FormFields productFields(const Product& product, bool isAdd, const QString& tags,
                         const QList<qint64>& removedVariationIds,
                         const QList<qint64>& removedOptionIds) {
    // Position 0 is the category and position 1 the sub-category. The size is checked before at(),
    // which must not be called past the end; a missing list, a short list or an entry without an
    // id all give an empty text.
    const auto categoryIdAt = [&product](qsizetype position) {
        if (!product.categoryIds || product.categoryIds->size() <= position) return QString();
        return textOrEmpty(product.categoryIds->at(position).id);
    };
    QStringList addonIds;
    if (product.addOns) {
        // Add-ons without an id are skipped, so ids 5, none and 8 give "5,8" with no empty place
        // between the commas.
        for (const AddOns& addOn : *product.addOns) {
            if (addOn.id) addonIds.append(number(*addOn.id));
        }
    }

    FormFields fields;
    // Setting the same key again replaces its value, so a key occurs once in the form.
    const auto add = [&fields](const char* key, QString value) {
        fields.insert_or_assign(QString::fromLatin1(key), std::move(value));
    };
    add("price", decimalOrEmpty(product.price));
    add("discount", decimalOrEmpty(product.discount));
    add("discount_type", textOrEmpty(product.discountType));
    add("category_id", categoryIdAt(0));
    add("available_time_starts", textOrEmpty(product.availableTimeStarts));
    add("available_time_ends", textOrEmpty(product.availableTimeEnds));
    add("veg", integerOrEmpty(product.veg));
    add("removedVariationIDs", joined(removedVariationIds));
    add("removedVariationOptionIDs", joined(removedOptionIds));
    // The list travels as JSON text inside one form field; an absent list is sent as an empty JSON
    // array, not as an empty text.
    add("translations",
        json::toText(product.translations ? json::list(*product.translations) : Json::array()));
    add("tags", tags);
    add("maximum_cart_quantity", number(product.maximumCartQuantity));
    // The variations go under the key "options", each written by its own toJson with its options
    // under "values".
    add("options",
        json::toText(product.variations ? json::list(*product.variations) : Json::array()));
    // Unlike the optional numbers above, a missing stock is sent as "0".
    add("item_stock", number(product.itemStock.value_or(0)));
    add("stock_type", textOrEmpty(product.stockType));
    add("is_halal", integerOrEmpty(product.isHalal));
    add("barcode", textOrEmpty(product.barcode));
    add("ncm", textOrEmpty(product.ncm));
    add("cest", textOrEmpty(product.cest));
    add("cfop", textOrEmpty(product.cfop));
    add("unidade_fiscal", textOrEmpty(product.unidadeFiscal));
    add("origem_icms", textOrEmpty(product.origemIcms));
    add("csosn_cst", textOrEmpty(product.csosnCst));
    add("pis", textOrEmpty(product.pis));
    add("cofins", textOrEmpty(product.cofins));
    add("addon_ids", addonIds.join(u','));
    // Categories 4 and 9 give category_id "4" and sub_category_id "9". With a single category the
    // sub-category key is left out altogether, not sent empty.
    if (product.categoryIds && product.categoryIds->size() >= 2) {
        add("sub_category_id", categoryIdAt(1));
    }
    // An update is also sent as a POST form, so the verb and the id of the stored product have to
    // travel as fields. A product without an id would send an empty one.
    if (!isAdd) {
        add("_method", QStringLiteral("put"));
        add("id", integerOrEmpty(product.id));
    }
    return fields;
}

// Builds the store settings form, which is always an update. Optional flags are sent as "0" when
// unset, so the caller should pass a fully loaded restaurant and not only the changed values.
FormFields restaurantFields(const Restaurant& restaurant, const QStringList& cuisineIds,
                            const QList<Translation>& translations,
                            const QString& characteristics) {
    Json cuisines = Json::array();
    // The ids stay JSON strings: cuisines 1 and 4 are sent as the text ["1","4"], not as numbers.
    for (const QString& id : cuisineIds) cuisines.push_back(json::toStd(id));

    FormFields fields;
    const auto add = [&fields](const char* key, QString value) {
        fields.insert_or_assign(QString::fromLatin1(key), std::move(value));
    };
    add("_method", QStringLiteral("put"));
    add("name", textOrEmpty(restaurant.name));
    add("contact_number", textOrEmpty(restaurant.phone));
    add("schedule_order", flagText(restaurant.scheduleOrder));
    add("characteristics", characteristics);
    add("address", textOrEmpty(restaurant.address));
    add("minimum_order", decimalOrEmpty(restaurant.minimumOrder));
    add("delivery", flagText(restaurant.delivery));
    add("take_away", flagText(restaurant.takeAway));
    add("gst_status", flagText(restaurant.gstStatus));
    add("gst", textOrEmpty(restaurant.gstCode));
    // These two are numbers in the model, not flags, so a missing one falls back to 0 by hand
    // instead of going through flagText.
    add("veg", number(restaurant.veg.value_or(0)));
    add("non_veg", number(restaurant.nonVeg.value_or(0)));
    add("cuisine_ids", json::toText(cuisines));
    add("order_subscription_active", flagText(restaurant.orderSubscriptionActive));
    add("translations", json::toText(json::list(translations)));
    add("cutlery", flagText(restaurant.cutlery));
    add("instant_order", flagText(restaurant.instantOrder));
    add("extra_packaging_status", number(restaurant.extraPackagingStatus));
    add("extra_packaging_amount", decimalOrEmpty(restaurant.extraPackagingAmount));
    add("is_extra_packaging_active", flagText(restaurant.isExtraPackagingActive));
    // The three charges are sent together or not at all: if one is missing, none of the keys
    // appears in the form. The check also makes the dereferences below valid.
    if (restaurant.minimumShippingCharge && restaurant.maximumShippingCharge &&
        restaurant.perKmShippingCharge) {
        add("minimum_delivery_charge", shortestDecimalText(*restaurant.minimumShippingCharge));
        add("maximum_delivery_charge", shortestDecimalText(*restaurant.maximumShippingCharge));
        add("per_km_delivery_charge", shortestDecimalText(*restaurant.perKmShippingCharge));
    }
    return fields;
}

}  // namespace

// Only a reference is kept, so the client must outlive this object and every request still being
// awaited.
RestaurantRepository::RestaurantRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

// The texts are taken by value because the coroutine may be suspended while the caller's own
// strings go away.
QCoro::Task<std::optional<ProductModel>> RestaurantRepository::getProductList(QString offset,
                                                                              QString type,
                                                                              int limit) {
    // Built before the wait: a braced list inside a co_await expression trips GCC 12.
    const QString uri =
        withQuery(AppConstants::productListUri, {{QStringLiteral("offset"), offset},
                                                 {QStringLiteral("limit"), QString::number(limit)},
                                                 {QStringLiteral("type"), type}});
    const Response response = co_await _apiClient.getData(uri);
    // The status is tested before the body is parsed, so an error answer is never read as a
    // product page.
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return ProductModel::fromJson(response.body);
}

QCoro::Task<std::optional<Product>> RestaurantRepository::getProductDetails(qint64 id) {
    // The id is part of the path here, after a slash, and not a query value.
    const Response response =
        co_await _apiClient.getData(AppConstants::productDetailsUri + u'/' + number(id));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return Product::fromJson(response.body);
}

QCoro::Task<std::optional<Product>> RestaurantRepository::getByBarcode(QString code) {
    const QString uri =
        withQuery(AppConstants::productByBarcodeUri, {{QStringLiteral("code"), code}});
    const Response response = co_await _apiClient.getData(uri, /*handleError=*/false);
    // A 200 whose body is not an object, such as null, counts as "no such product" here; without
    // this check it would reach Product::fromJson.
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    co_return Product::fromJson(response.body);
}

// Sends the form and the optional picture to the add or the update address. The result is empty
// only when the status reports failure; once the product is stored, a value is returned even if
// its id is unknown.
QCoro::Task<std::optional<qint64>> RestaurantRepository::addProduct(
    Product product, std::optional<QString> image, bool isAdd, QString tags,
    QList<qint64> removedVariationIds, QList<qint64> removedOptionIds) {
    const FormFields fields =
        productFields(product, isAdd, tags, removedVariationIds, removedOptionIds);
    QList<MultipartBody> files;
    // Without a new picture the file list stays empty and the form is sent without an "image"
    // part.
    if (image) files.append(MultipartBody{QStringLiteral("image"), image});
    const Response response = co_await _apiClient.postMultipartData(
        isAdd ? AppConstants::addProductUri : AppConstants::updateProductUri, fields, files);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    // The fallback id: the product's own if it has one, otherwise -1.
    const qint64 givenId = product.id.value_or(-1);
    // An update already knows its id, so its answer body is not read at all.
    if (!isAdd) co_return givenId;
    // Only the reading of the answer is guarded. Letting JsonReadError out would make a stored
    // product look like a failed save, and a repeated save could add it twice.
    try {
        co_return Product::fromJson(response.body).id.value_or(-1);
    } catch (const JsonReadError& e) {
        // The product is stored; only its answer is of another shape.
        AppLogger::instance().log(LogCategory::api,
                                  QStringLiteral("Resposta do produto salvo ilegível"),
                                  QString::fromStdString(e.what()), LogLevel::warning);
        // For a new product, which normally has no id yet, this is -1.
        co_return givenId;
    }
}

QCoro::Task<bool> RestaurantRepository::deleteProduct(qint64 id) {
    // The id goes in the query, while the body only names the verb.
    const QString uri =
        withQuery(AppConstants::deleteProductUri, {{QStringLiteral("id"), number(id)}});
    const Response response = co_await _apiClient.postData(uri, methodBody("delete"));
    co_return response.isOkOrCreated();
}

// The change travels as a GET with both values in the query, but it is judged as a write, by
// isOkOrCreated and not by a strict 200.
QCoro::Task<bool> RestaurantRepository::updateProductStatus(qint64 id, int status) {
    const QString uri =
        withQuery(AppConstants::productStatusUri,
                  {{QStringLiteral("id"), number(id)}, {QStringLiteral("status"), number(status)}});
    const Response response = co_await _apiClient.getData(uri);
    co_return response.isOkOrCreated();
}

// Same form of request as updateProductStatus, sent to the address of the recommended mark.
QCoro::Task<bool> RestaurantRepository::updateRecommendedProductStatus(qint64 id, int status) {
    const QString uri =
        withQuery(AppConstants::productRecommendedUri,
                  {{QStringLiteral("id"), number(id)}, {QStringLiteral("status"), number(status)}});
    const Response response = co_await _apiClient.getData(uri);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> RestaurantRepository::addMultiSaborProduct(int slot) {
    Json body = Json::object();
    // The slot is sent as a JSON number and is not checked here, so the caller keeps it within the
    // range given in the interface.
    body["slot"] = slot;
    const Response response =
        co_await _apiClient.postData(AppConstants::multiSaborProductUri, body);
    co_return response.isOkOrCreated();
}

// Uses a real PUT, unlike the other updates here, so the body needs no "_method" key. It is sent
// as the caller built it.
QCoro::Task<bool> RestaurantRepository::updateMultiSaborProduct(Json body) {
    const Response response =
        co_await _apiClient.putData(AppConstants::multiSaborProductUpdateUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> RestaurantRepository::updateCatalogVisibility(QList<qint64> productIds) {
    Json ids = Json::array();
    // Ids 3 and 8 give {"product_ids":[3,8]}, as numbers; an empty list still sends an empty
    // array.
    for (qint64 id : productIds) ids.push_back(id);
    Json body = Json::object();
    body["product_ids"] = std::move(ids);
    const Response response =
        co_await _apiClient.postData(AppConstants::productCatalogVisibilityUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> RestaurantRepository::updateRestaurant(
    Restaurant restaurant, QStringList cuisineIds, std::optional<QString> logo,
    std::optional<QString> cover, QList<Translation> translations, QString characteristics) {
    const FormFields fields =
        restaurantFields(restaurant, cuisineIds, translations, characteristics);
    QList<MultipartBody> files;
    // Each picture is a part of its own and is added only when given, so the logo and the cover
    // can be sent separately or together.
    if (logo) files.append(MultipartBody{QStringLiteral("logo"), logo});
    if (cover) files.append(MultipartBody{QStringLiteral("cover_photo"), cover});
    const Response response =
        co_await _apiClient.postMultipartData(AppConstants::updateBusinessSetupUri, fields, files);
    co_return response.isOkOrCreated();
}

// The body is passed on unchanged; its keys are the caller's responsibility.
QCoro::Task<bool> RestaurantRepository::updateOrderOptions(Json body) {
    const Response response =
        co_await _apiClient.postData(AppConstants::updateOrderOptionsUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> RestaurantRepository::updateAnnouncement(int status, QString message) {
    Json body = Json::object();
    // The status is sent as a text, "1" and not 1, unlike the slot of addMultiSaborProduct.
    body["announcement_status"] = json::toStd(number(status));
    body["announcement_message"] = json::toStd(message);
    body["_method"] = "put";
    const Response response = co_await _apiClient.postData(AppConstants::announcementUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<qint64>> RestaurantRepository::addSchedule(Schedules schedule) {
    const Response response =
        co_await _apiClient.postData(AppConstants::addScheduleUri, schedule.toJson());
    if (!response.isOkOrCreated()) co_return std::nullopt;
    // An empty result can therefore mean a refused request or an accepted one whose answer gave no
    // id.
    co_return JsonReader(response.body).integerOrText("id");
}

QCoro::Task<bool> RestaurantRepository::deleteSchedule(qint64 id) {
    // The id is appended directly, with no slash added as in getProductDetails, so the constant
    // itself must end with the separator.
    const Response response = co_await _apiClient.postData(
        AppConstants::removeScheduleUri + number(id), methodBody("delete"));
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<CuisineModel>> RestaurantRepository::getCuisineList() {
    const Response response = co_await _apiClient.getData(AppConstants::cuisineUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return CuisineModel::fromJson(response.body);
}

// Reads a bare JSON list of texts. It is strict: an entry that is neither text nor null rejects
// the whole list instead of returning part of it, while "a", null, "b" gives two suggestions.
QCoro::Task<std::optional<QStringList>> RestaurantRepository::getCharacteristicSuggestionList() {
    const Response response =
        co_await _apiClient.getData(AppConstants::characteristicSuggestionUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    // Checked before the loop, because iterating a JSON object would quietly walk its values.
    if (!response.body.is_array()) {
        throw JsonReadError("characteristic suggestions", "expected a list");
    }
    QStringList out;
    for (const Json& entry : response.body) {
        // A null entry is a suggestion without a name: nothing to offer.
        if (entry.is_null()) continue;
        if (!entry.is_string()) {
            throw JsonReadError("characteristic suggestions", "expected a list of texts");
        }
        out.append(json::toQString(entry));
    }
    co_return out;
}

// The product id is part of the path, while getRestaurantReviewList passes its id in the query.
QCoro::Task<std::optional<QList<ReviewModel>>> RestaurantRepository::getProductReviewList(
    qint64 productId) {
    const Response response =
        co_await _apiClient.getData(AppConstants::productReviewUri + u'/' + number(productId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return RecordList::of<ReviewModel>(response.body, "product reviews");
}

QCoro::Task<std::optional<QList<ReviewModel>>> RestaurantRepository::getRestaurantReviewList(
    qint64 restaurantId, QString search) {
    // The search key is always present; an empty search is sent as "search=".
    const QString uri = withQuery(AppConstants::vendorProductReviewUri,
                                  {{QStringLiteral("restaurant_id"), number(restaurantId)},
                                   {QStringLiteral("search"), search}});
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return RecordList::of<ReviewModel>(response.body, "restaurant reviews");
}

QCoro::Task<bool> RestaurantRepository::updateReply(qint64 reviewId, QString reply) {
    Json body = Json::object();
    // The review id is sent as a text, and "_method" below marks the POST as an update.
    body["id"] = json::toStd(number(reviewId));
    body["reply"] = json::toStd(reply);
    body["_method"] = "put";
    const Response response =
        co_await _apiClient.postData(AppConstants::updateProductReplyUri, body);
    co_return response.isOkOrCreated();
}

// Not a coroutine on purpose of lifetime: the id is parsed before the task is returned, so the
// caller's string is not needed while the request is pending. "12" asks for product 12; "12a" or
// an empty text fails to parse and answers null.
QCoro::Task<Json> RestaurantRepository::get(const QString& id) {
    bool ok = false;
    const qint64 productId = id.toLongLong(&ok);
    return detailsAsJson(ok ? std::optional<qint64>(productId) : std::nullopt);
}

QCoro::Task<Json> RestaurantRepository::detailsAsJson(std::optional<qint64> id) {
    // No usable id means no request: the answer is JSON null, the same as for a product that could
    // not be fetched.
    if (!id) co_return Json();
    const std::optional<Product> product = co_await getProductDetails(*id);
    co_return product ? product->toJson() : Json();
}

QCoro::Task<Json> RestaurantRepository::deleteItem(qint64 id) {
    // The flag is wrapped as a JSON boolean, so a failed deletion answers false and not null.
    co_return Json(co_await deleteProduct(id));
}

// The offset is unnamed because the cuisine list is fetched whole.
QCoro::Task<Json> RestaurantRepository::getList(std::optional<int>) {
    const std::optional<CuisineModel> cuisines = co_await getCuisineList();
    co_return cuisines ? cuisines->toJson() : Json();
}
