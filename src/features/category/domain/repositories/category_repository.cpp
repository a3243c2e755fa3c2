/*
 * Turns category operations into REST calls through the shared ApiClient: a method takes a path
 * from AppConstants, adds ids or a query where needed, and awaits a GET or a POST. GET answers
 * pass through RecordList::read and become typed lists, while POST answers go back to the caller
 * untouched. An update without an integer id is the one call that ends before the network. getList
 * and deleteItem reuse getCategoryList and deleteCategory and only reshape their result as JSON.
 */
#include "features/category/domain/repositories/category_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Keeps the order of the ids, which reorder depends on. Starting from Json::array() makes an empty
// list go out as [] and not as null.
Json categoryIdList(const QList<qint64>& ids) {
    Json out = Json::array();
    for (qint64 id : ids) out.push_back(id);
    return out;
}

// The id an update names in its path, and the body without it; no id when the body holds no
// integer "id", since such an update has no category to go to.
struct CategoryUpdate {
    std::optional<qint64> id;
    Json body;
};

// For {"id": 5, "name": "Pizzas"} the result is id 5 and body {"name": "Pizzas"}. With "id": "5"
// the key is removed all the same, but no id is set, because a string is not an integer.
CategoryUpdate categoryUpdateOf(Json body) {
    CategoryUpdate update;
    // Erasing by key throws on JSON that is not an object, so such a body passes through unchanged
    // and without an id.
    if (body.is_object()) {
        const auto it = body.find("id");
        // The id is read before the erase below, which invalidates the iterator.
        if (it != body.end() && it->is_number_integer()) update.id = it->get<qint64>();
        body.erase("id");
    }
    update.body = std::move(body);
    return update;
}

}  // namespace

CategoryRepository::CategoryRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QString CategoryRepository::suggestUri(const QString& q, std::optional<qint64> parentId) {
    // Percent-encoding leaves only ASCII, so fromLatin1 loses nothing. "Pão & Vinho" with parent 7
    // becomes ?q=P%C3%A3o%20%26%20Vinho&parent_id=7; unencoded, the & would end the q value early.
    QString uri = AppConstants::categorySuggestUri + QStringLiteral("?q=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(q));
    if (parentId && *parentId != 0)
        uri += QStringLiteral("&parent_id=") + QString::number(*parentId);
    return uri;
}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryRepository::getCategoryList() {
    const Response response = co_await _apiClient.getData(AppConstants::categoryListUri);
    // RecordList::read decides between a list and none, so the status is not looked at here.
    co_return RecordList::read<CategoryModel>(response, QStringLiteral("lista de categorias"));
}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryRepository::getArvore() {
    const Response response = co_await _apiClient.getData(AppConstants::categoryTreeUri);
    co_return RecordList::read<CategoryModel>(response, QStringLiteral("árvore de categorias"));
}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryRepository::getSubCategoryList(
    qint64 categoryId) {
    const QString uri = AppConstants::subCategoryUri + QString::number(categoryId);
    const Response response = co_await _apiClient.getData(uri);
    co_return RecordList::read<CategoryModel>(response, QStringLiteral("subcategorias"));
}

QCoro::Task<Response> CategoryRepository::addCategory(Json body) {
    // The last argument is false in every command and in getSugestoes, the calls the interface
    // describes as reporting nothing themselves. A new command needs the same value to behave
    // alike.
    co_return co_await _apiClient.postData(AppConstants::categoryStoreUri, body, std::nullopt,
                                           false);
}

QCoro::Task<Response> CategoryRepository::updateCategory(Json body) {
    const CategoryUpdate update = categoryUpdateOf(std::move(body));
    // No request goes out in this case: the caller gets a default-constructed Response, and the
    // log entry says why.
    if (!update.id) {
        AppLogger::instance().log(LogCategory::api,
                                  QStringLiteral("Categoria sem id não pode ser atualizada"),
                                  std::nullopt, LogLevel::warning);
        co_return Response();
    }
    const QString uri = AppConstants::categoryUpdateUri + QString::number(*update.id);
    co_return co_await _apiClient.postData(uri, update.body, std::nullopt, false);
}

QCoro::Task<Response> CategoryRepository::deleteCategory(qint64 id) {
    const QString uri = AppConstants::categoryDeleteUri + QString::number(id);
    // The id travels in the path alone, and the POST carries an empty object.
    const Json body = Json::object();
    co_return co_await _apiClient.postData(uri, body, std::nullopt, false);
}

QCoro::Task<Response> CategoryRepository::reorder(QList<qint64> ids) {
    Json body = Json::object();
    body["ids"] = categoryIdList(ids);
    co_return co_await _apiClient.postData(AppConstants::categoryReorderUri, body, std::nullopt,
                                           false);
}

QCoro::Task<Response> CategoryRepository::aplicarProdutos(QList<qint64> adicionar,
                                                          qint64 categoryId,
                                                          QList<qint64> remover) {
    Json body = Json::object();
    // Both keys are sent even when one list is empty: adding 4 and 9 gives {"adicionar": [4, 9],
    // "remover": []}. The category itself is named by the path.
    body["adicionar"] = categoryIdList(adicionar);
    body["remover"] = categoryIdList(remover);
    const QString uri = AppConstants::categoryProductsUri(categoryId);
    co_return co_await _apiClient.postData(uri, body, std::nullopt, false);
}

// A failed read and a read without matches both end as an empty list, so callers cannot tell them
// apart.
QCoro::Task<QList<SugestaoCategoria>> CategoryRepository::getSugestoes(
    QString q, std::optional<qint64> parentId) {
    const Response response = co_await _apiClient.getData(suggestUri(q, parentId), false);
    co_return RecordList::read<SugestaoCategoria>(response,
                                                  QStringLiteral("sugestões de categoria"))
        .value_or(QList<SugestaoCategoria>());
}

// The offset is ignored: each call reads the full top-level list.
QCoro::Task<Json> CategoryRepository::getList(std::optional<int>) {
    const std::optional<QList<CategoryModel>> list = co_await getCategoryList();
    // A default Json is null and stays so when the read gave none.
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

QCoro::Task<Json> CategoryRepository::deleteItem(qint64 id) {
    const Response response = co_await deleteCategory(id);
    co_return Json(response.isOkOrCreated());
}
