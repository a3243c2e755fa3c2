// The receipts typed in by hand and the product made on the spot during one.
#include "features/stock/domain/repositories/stock_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/double_text.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The 1 fills in for a response without a status, so the failure text always has a number to show.
int entryStatusOf(const Response& response) {
    return response.statusCode.value_or(1);
}

// A command the back end took (200, or 201 for what it made) answers none; anything else the
// back end's first message or the fallback with the status.
std::optional<QString> entryCommandResult(const Response& response, const QString& fallback) {
    if (response.isOkOrCreated()) return std::nullopt;
    return StockRepository::failureText(response.body, entryStatusOf(response), fallback);
}

// The body shared by a new batch and by an edited one. The items are taken by value and moved in,
// so a caller that moves its own list avoids a copy; they are sent exactly as given, with no check
// of their shape here.
Json entryItemsBody(qint64 supplierId, Json items) {
    Json body = Json::object();
    body["supplier_id"] = supplierId;
    body["items"] = std::move(items);
    return body;
}

// The id is appended as plain digits: base "/x" and id 12 give "/x/12". The base must not end in a
// slash, or the path gets two.
QString entryPath(const QString& base, qint64 id) {
    return base + u'/' + QString::number(id);
}

// One text for the single and the batch entry, so both fail with the same words.
const QString entrySaveFailure = QStringLiteral("Não foi possível registrar a entrada");

}  // namespace

// Each filter is independent, so a period may be open at either end. The dates arrive as ready
// text and are encoded without being parsed; an empty one is left out like an absent one, while a
// supplier id is sent whenever it is present, even 0.
QCoro::Task<std::optional<EntryBatchListModel>> StockRepository::getManualEntries(
    std::optional<QString> from, int page, std::optional<qint64> supplierId,
    std::optional<QString> to) {
    QString path = AppConstants::stockManualEntriesUri + QStringLiteral("?limit=") +
                   QString::number(pageSize) + QStringLiteral("&offset=") + QString::number(page);
    if (from && !from->isEmpty()) path += QStringLiteral("&from=") + encoded(*from);
    if (to && !to->isEmpty()) path += QStringLiteral("&to=") + encoded(*to);
    if (supplierId) path += QStringLiteral("&supplier_id=") + QString::number(*supplierId);
    const Response response = co_await _client.getData(path);
    // A failed status or a body that is no object gives none without a log line here; only an
    // object that does not read is logged.
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    try {
        co_return EntryBatchListModel::fromJson(response.body);
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QStringLiteral("manual entries"),
                                  QString::fromStdString(e.what()));
        co_return std::nullopt;
    }
}

// Passes false to the client and returns a text of its own, unlike the list above, because its
// result has room for an error.
QCoro::Task<StockResult<EntryBatchDetailModel>> StockRepository::getManualEntryDetail(qint64 id) {
    using Result = StockResult<EntryBatchDetailModel>;
    const Response response =
        co_await _client.getData(entryPath(AppConstants::stockManualEntriesUri, id), false);
    const Json& body = response.body;
    if (response.hasStatus(200) && body.is_object()) {
        const auto wrapped = body.find("entry");
        // The record may come wrapped in "entry" or as the body itself. Anything but an object
        // under "entry", null included, means that the body is read instead.
        const Json& detail = wrapped != body.end() && wrapped->is_object() ? *wrapped : body;
        try {
            co_return Result::success(EntryBatchDetailModel::fromJson(detail));
        } catch (const JsonReadError& e) {
            // There is no return in this handler: after logging, control goes on to the failure
            // below. An unreadable 200 therefore reports "(HTTP 200)." when the body holds no
            // message.
            RecordList::logUnreadable(QStringLiteral("manual entry"),
                                      QString::fromStdString(e.what()));
        }
    }
    co_return Result::failure(
        failureText(body, entryStatusOf(response),
                    QStringLiteral("Não foi possível carregar os detalhes da entrada")));
}

// Records a single product in one receipt with a flat body, where the batch call nests its lines
// under "items". Quantity and unit price go out as JSON numbers, not as text, and no range is
// checked here.
QCoro::Task<std::optional<QString>> StockRepository::manualEntry(qint64 productId, qint64 quantity,
                                                                 qint64 supplierId,
                                                                 double unitPrice) {
    Json body = Json::object();
    body["product_id"] = productId;
    body["supplier_id"] = supplierId;
    body["quantity"] = quantity;
    body["unit_price"] = unitPrice;
    const Response response =
        co_await _client.postData(AppConstants::stockManualEntryUri, body, std::nullopt, false);
    co_return entryCommandResult(response, entrySaveFailure);
}

// The supplier applies to the whole batch and is written once, beside the items. The list is moved
// into the body, so it must not be read after this call is built.
QCoro::Task<std::optional<QString>> StockRepository::manualEntryBatch(Json items,
                                                                      qint64 supplierId) {
    const Response response = co_await _client.postData(
        AppConstants::stockManualEntryBatchUri, entryItemsBody(supplierId, std::move(items)),
        std::nullopt, false);
    co_return entryCommandResult(response, entrySaveFailure);
}

// Sends the full list of items with the supplier, not just the changed lines. The path grows from
// the same base as the single entry and the delete, whereas the list and the detail read from
// another one.
QCoro::Task<std::optional<QString>> StockRepository::updateManualEntry(qint64 id, Json items,
                                                                       qint64 supplierId) {
    const Response response =
        co_await _client.putData(entryPath(AppConstants::stockManualEntryUri, id),
                                 entryItemsBody(supplierId, std::move(items)), false);
    co_return entryCommandResult(response, QStringLiteral("Não foi possível salvar as alterações"));
}

// The id in the path is all that is sent; the outcome is read as for the other commands, none for
// success.
QCoro::Task<std::optional<QString>> StockRepository::deleteManualEntry(qint64 id) {
    const Response response =
        co_await _client.deleteData(entryPath(AppConstants::stockManualEntryUri, id), false);
    co_return entryCommandResult(response, QStringLiteral("Não foi possível excluir a entrada"));
}

// Asks by POST although it only reads, because the product ids travel in a body. An empty list of
// ids is still sent, as an empty array.
QCoro::Task<StockResult<StockLastCosts>> StockRepository::getManualEntryLastCosts(
    std::optional<qint64> excludeBatchId, QList<qint64> productIds) {
    using Result = StockResult<StockLastCosts>;
    Json ids = Json::array();
    for (qint64 id : productIds) ids.push_back(id);
    Json body = Json::object();
    body["product_ids"] = std::move(ids);
    // The key is left out when there is no batch to exclude, rather than being sent as null.
    if (excludeBatchId) body["exclude_batch_id"] = *excludeBatchId;
    const Response response = co_await _client.postData(AppConstants::stockManualEntryLastCostsUri,
                                                        body, std::nullopt, false);
    // Two conditions lead to success: a 200 and a body that lastCosts can read. If either fails,
    // control drops to the single failure below, so an unreadable 200 gives that text too and is
    // not logged here.
    if (response.hasStatus(200))
        if (std::optional<StockLastCosts> costs = ManualEntryJson::lastCosts(response.body))
            co_return Result::success(std::move(*costs));
    co_return Result::failure(
        failureText(response.body, entryStatusOf(response),
                    QStringLiteral("Não foi possível carregar os custos anteriores")));
}

// Fills the product form from the few values the user gave and fixed values for the rest. Only the
// sub-category and the barcode can be missing from the result; the other fields are written on
// each call.
FormFields StockRepository::quickProductFields(const QuickProduct& product) {
    Json translations = Json::array();
    // The product's name serves as its description too. "Suco" gives two "en" entries, one with
    // the key "name" and one with "description", both with the value "Suco".
    for (const char* key : {"name", "description"})
        translations.push_back(
            Json{{"locale", "en"}, {"key", key}, {"value", json::toStd(product.name)}});
    FormFields fields;
    fields.insert({QStringLiteral("category_id"), QString::number(product.categoryId)});
    if (product.subCategoryId)
        fields.insert({QStringLiteral("sub_category_id"), QString::number(*product.subCategoryId)});
    fields.insert({QStringLiteral("price"), shortestDoubleText(product.salePrice)});
    fields.insert({QStringLiteral("discount"), QStringLiteral("0")});
    fields.insert({QStringLiteral("discount_type"), QStringLiteral("amount")});
    fields.insert({QStringLiteral("veg"), QStringLiteral("0")});
    fields.insert({QStringLiteral("stock_type"), product.stockType});
    // The product starts with no stock; quantities come from the receipt that is recorded
    // separately.
    fields.insert({QStringLiteral("item_stock"), QStringLiteral("0")});
    if (!product.barcode.isEmpty()) fields.insert({QStringLiteral("barcode"), product.barcode});
    // Form fields hold only text, so the array is written out as a JSON string inside one field.
    fields.insert({QStringLiteral("translations"), json::toText(translations)});
    fields.insert({QStringLiteral("available_time_starts"), QStringLiteral("00:00")});
    fields.insert({QStringLiteral("available_time_ends"), QStringLiteral("23:59")});
    fields.insert({QStringLiteral("maximum_cart_quantity"), QStringLiteral("0")});
    fields.insert({QStringLiteral("is_halal"), QStringLiteral("0")});
    fields.insert({QStringLiteral("options"), QStringLiteral("[]")});
    fields.insert({QStringLiteral("addon_ids"), QString()});
    return fields;
}

// The two empty lists mean that no files go along, yet the request is still multipart. Success
// answers none, so the new product's id is not passed back to the caller.
QCoro::Task<std::optional<QString>> StockRepository::createProduct(QuickProduct product) {
    // The catalogue's own creation path, through the one REST client.
    QCoro::Task<Response> posting =
        _client.postMultipartData(AppConstants::addProductUri, quickProductFields(product),
                                  QList<MultipartBody>(), QList<MultipartDocument>(), false);
    const Response response = co_await std::move(posting);
    co_return entryCommandResult(response, QStringLiteral("Não foi possível cadastrar o produto"));
}
