/*
 * Sits between the category callers and the repository: reads, deletion, reordering and product
 * changes pass straight through, while creating, renaming and switching visibility first build a
 * JSON body. The update bodies carry the id next to the changed field, because the repository
 * moves it from there into the path. Responses are returned without looking at their status.
 */
#include "features/category/domain/services/category_service.h"

#include "features/category/domain/repositories/category_repository_interface.h"
#include "util/json.h"
#include "util/json_reader.h"

CategoryService::CategoryService(CategoryRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryService::getCategoryList() {
    co_return co_await _repository.getCategoryList();
}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryService::getSubCategoryList(
    qint64 categoryId) {
    co_return co_await _repository.getSubCategoryList(categoryId);
}

QCoro::Task<std::optional<QList<CategoryModel>>> CategoryService::getArvore() {
    co_return co_await _repository.getArvore();
}

// criar("Bebidas", 0) sends {"name": "Bebidas", "visivel_no_app_cliente": false}; with parent 7
// the body also holds "parent_id": 7. The key is left out for a top-level category, not sent as 0.
QCoro::Task<Response> CategoryService::criar(QString name, std::optional<qint64> parentId) {
    Json body = Json::object();
    body["name"] = json::toStd(name);
    if (parentId && *parentId != 0) body["parent_id"] = *parentId;
    body["visivel_no_app_cliente"] = false;
    co_return co_await _repository.addCategory(std::move(body));
}

// Only the name reaches the back end in the body, since the repository takes "id" out; visibility
// and parent are not mentioned in the request.
QCoro::Task<Response> CategoryService::renomear(qint64 id, QString name) {
    Json body = Json::object();
    body["id"] = id;
    body["name"] = json::toStd(name);
    co_return co_await _repository.updateCategory(std::move(body));
}

QCoro::Task<Response> CategoryService::excluir(qint64 id) {
    co_return co_await _repository.deleteCategory(id);
}

QCoro::Task<Response> CategoryService::definirVitrine(qint64 id, bool visivel) {
    Json body = Json::object();
    // Without this integer id the repository would log a warning and send nothing.
    body["id"] = id;
    body["visivel_no_app_cliente"] = visivel;
    co_return co_await _repository.updateCategory(std::move(body));
}

QCoro::Task<Response> CategoryService::reordenar(QList<qint64> ids) {
    co_return co_await _repository.reorder(std::move(ids));
}

QCoro::Task<Response> CategoryService::aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                                       QList<qint64> remover) {
    co_return co_await _repository.aplicarProdutos(std::move(adicionar), categoryId,
                                                   std::move(remover));
}

QCoro::Task<QList<SugestaoCategoria>> CategoryService::getSugestoes(
    QString q, std::optional<qint64> parentId) {
    co_return co_await _repository.getSugestoes(std::move(q), parentId);
}
