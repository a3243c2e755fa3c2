/*
 * Declares the implementation of the category service on top of the repository interface, so it
 * depends on no HTTP type of its own beyond the Response it passes on. It holds a single reference
 * and no cached data, which makes its calls independent of each other.
 */
#pragma once

#include "features/category/domain/services/category_service_interface.h"

class CategoryRepositoryInterface;

// Builds the command bodies and hands every call to the repository.
class CategoryService final : public CategoryServiceInterface {
public:
    explicit CategoryService(CategoryRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<CategoryModel>>> getCategoryList() override;
    QCoro::Task<std::optional<QList<CategoryModel>>> getSubCategoryList(qint64 categoryId) override;
    QCoro::Task<std::optional<QList<CategoryModel>>> getArvore() override;
    QCoro::Task<Response> criar(QString name, std::optional<qint64> parentId) override;
    QCoro::Task<Response> renomear(qint64 id, QString name) override;
    QCoro::Task<Response> excluir(qint64 id) override;
    QCoro::Task<Response> definirVitrine(qint64 id, bool visivel) override;
    QCoro::Task<Response> reordenar(QList<qint64> ids) override;
    QCoro::Task<Response> aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                          QList<qint64> remover) override;
    QCoro::Task<QList<SugestaoCategoria>> getSugestoes(QString q,
                                                       std::optional<qint64> parentId) override;

private:
    // Not owned. The repository must live as long as this service and the tasks it has started,
    // because each method reaches it only through this reference.
    CategoryRepositoryInterface& _repository;
};
