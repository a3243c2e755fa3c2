/*
 * Fetches stock levels, stock history and suppliers, creates suppliers, and holds the path and
 * failure-text helpers that the other stock calls share. Each call builds a path, awaits the
 * client and turns the answer into a model. The paged reads answer with an optional that is empty
 * on failure, while the supplier calls return a StockResult that carries either the value or a
 * text for the user. The stock count repository uses failureText as well, so a change to its
 * wording shows there too.
 */
#include "features/stock/domain/repositories/stock_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "api/first_error_message.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Absent and empty mean the same to the callers, so a cleared search box adds no parameter to the
// query.
bool stockFilled(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

// A 200 that does not read as its page is a failed read, as any other status is; the user saw
// no message for it, so it goes to the log.
template <class T>
std::optional<T> stockPageOf(const Response& response, const char* what) {
    // Only the status is tested here; the shape of the body is left to fromJson, whose
    // JsonReadError is caught below.
    if (!response.hasStatus(200)) return std::nullopt;
    try {
        return T::fromJson(response.body);
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QString::fromLatin1(what), QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

int stockStatusOf(const Response& response) {
    return response.statusCode.value_or(1);
}

}  // namespace

// The options are copied in, but the client is only referenced and has to outlive this object and
// its unfinished tasks.
StockRepository::StockRepository(ApiClient& client, StockRepositoryOptions options)
    : _client(client), _options(options) {}

StockRepository::~StockRepository() = default;

// Without this an "&" or "=" typed by the user would split the query. "pão & café" becomes
// "p%C3%A3o%20%26%20caf%C3%A9": the UTF-8 bytes are escaped, so the result is plain ASCII and
// Latin-1 loses nothing. Encode once only, as a second pass turns "%" into "%25".
QString StockRepository::encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A message from the back end wins over the fallback and is returned unchanged, without the
// status. The fallback must come without a closing period, since the suffix brings its own: "Não
// foi possível salvar o balanço (HTTP 500).".
QString StockRepository::failureText(const Json& body, int status, const QString& fallback) {
    if (std::optional<QString> message = firstErrorMessage(body)) return *message;
    return fallback + QStringLiteral(" (HTTP ") + QString::number(status) + QStringLiteral(").");
}

// The filters are free text and so pass through encoded, while the numbers need no escaping. The
// page argument is written as the offset unchanged.
QString StockRepository::stockListPath(const std::optional<QString>& itemType, int page,
                                       const std::optional<QString>& search) {
    QString path = AppConstants::stockListUri + QStringLiteral("?limit=") +
                   QString::number(pageSize) + QStringLiteral("&offset=") + QString::number(page);
    if (stockFilled(itemType)) path += QStringLiteral("&item_type=") + encoded(*itemType);
    if (stockFilled(search)) path += QStringLiteral("&search=") + encoded(*search);
    return path;
}

QCoro::Task<std::optional<StockListModel>> StockRepository::getStockList(
    std::optional<QString> itemType, int page, std::optional<QString> search) {
    const Response response = co_await _client.getData(stockListPath(itemType, page, search));
    co_return stockPageOf<StockListModel>(response, "stock list");
}

QCoro::Task<std::optional<StockHistoryModel>> StockRepository::getStockHistory(int page) {
    const Response response = co_await _client.getData(
        AppConstants::stockHistoryUri + QStringLiteral("?limit=") + QString::number(pageSize) +
        QStringLiteral("&offset=") + QString::number(page));
    co_return stockPageOf<StockHistoryModel>(response, "stock history");
}

QCoro::Task<StockResult<QList<SupplierModel>>> StockRepository::getSuppliers(
    std::optional<QString> search) {
    using Result = StockResult<QList<SupplierModel>>;
    QString path = AppConstants::stockSuppliersUri;
    if (stockFilled(search)) path += QStringLiteral("&search=") + encoded(*search);
    const Response response = co_await _client.getData(path, false);
    const Json& body = response.body;
    // The end iterator stands for both a body that is no object and a missing key, so the one
    // comparison below covers the two cases.
    const auto list = body.is_object() ? body.find("suppliers") : body.end();
    if (response.hasStatus(200) && list != body.end() && list->is_array()) {
        QList<SupplierModel> suppliers;
        suppliers.reserve(static_cast<qsizetype>(list->size()));
        try {
            // One unreadable supplier fails the whole list. Those already appended are discarded
            // with the local list, so the caller gets no partial result.
            for (const Json& element : *list) suppliers.append(SupplierModel::fromJson(element));
        } catch (const JsonReadError& e) {
            RecordList::logUnreadable(QStringLiteral("suppliers"),
                                      QString::fromStdString(e.what()));
            // The status is 200 here, so a fixed text is used instead of one ending in a status
            // that reads like a success.
            co_return Result::failure(
                QStringLiteral("Não foi possível carregar os fornecedores (resposta inválida)."));
        }
        co_return Result::success(std::move(suppliers));
    }
    // Also reached by a 200 whose "suppliers" is missing or not an array; the text then ends in
    // "(HTTP 200)." unless the body has a message.
    co_return Result::failure(
        failureText(body, stockStatusOf(response),
                    QStringLiteral("Não foi possível carregar os fornecedores")));
}

QCoro::Task<StockResult<SupplierModel>> StockRepository::createSupplier(NewSupplier supplier) {
    using Result = StockResult<SupplierModel>;
    const Response response = co_await _client.postData(AppConstants::stockSuppliersStoreUri,
                                                        supplier.toJson(), std::nullopt, false);
    const Json& body = response.body;
    if (response.isOkOrCreated() && body.is_object()) {
        auto made = body.find("supplier");
        // "data" is tried only when "supplier" is absent or null. A "supplier" of another wrong
        // type, such as a string, does not fall through to it and ends in the general failure.
        if (made == body.end() || made->is_null()) made = body.find("data");
        if (made != body.end() && made->is_object()) {
            try {
                co_return Result::success(SupplierModel::fromJson(*made));
            } catch (const JsonReadError& e) {
                RecordList::logUnreadable(QStringLiteral("created supplier"),
                                          QString::fromStdString(e.what()));
                // The back end has already accepted the supplier at this point, so the text says
                // it was created; a plain failure would lead the user to enter it twice.
                co_return Result::failure(QStringLiteral(
                    "Fornecedor criado, mas a resposta do servidor veio num formato inesperado."));
            }
        }
    }
    // An accepted answer with no supplier object in it ends here as well, with its 200 or 201 in
    // the text when the body has no message.
    co_return Result::failure(failureText(
        body, stockStatusOf(response), QStringLiteral("Não foi possível cadastrar o fornecedor")));
}
