/*
 * Declares the REST-backed implementation of the category repository, whose calls all go through
 * one ApiClient held by reference. It keeps no categories and no other state between calls, so
 * each read asks the back end again.
 */
#pragma once

#include "features/category/domain/repositories/category_repository_interface.h"

class ApiClient;

class CategoryRepository final : public CategoryRepositoryInterface {
public:
    explicit CategoryRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<CategoryModel>>> getCategoryList() override;
    QCoro::Task<std::optional<QList<CategoryModel>>> getArvore() override;
    QCoro::Task<std::optional<QList<CategoryModel>>> getSubCategoryList(qint64 categoryId) override;
    QCoro::Task<Response> addCategory(Json body) override;
    QCoro::Task<Response> updateCategory(Json body) override;
    QCoro::Task<Response> deleteCategory(qint64 id) override;
    QCoro::Task<Response> reorder(QList<qint64> ids) override;
    QCoro::Task<Response> aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                          QList<qint64> remover) override;
    QCoro::Task<QList<SugestaoCategoria>> getSugestoes(QString q,
                                                       std::optional<qint64> parentId) override;

    QCoro::Task<Json> getList(std::optional<int> offset) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

    // The suggestion path with its query: "q" percent-encoded, then "parent_id" when the parent
    // is given and not 0.
    static QString suggestUri(const QString& q, std::optional<qint64> parentId);

private:
    // Not owned. The client must outlive this object and every task started from it, since the
    // coroutines reach the client through this member when they run.
    ApiClient& _apiClient;
};
