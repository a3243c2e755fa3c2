#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/category/domain/models/category_model.h"
#include "features/category/domain/models/sugestao_categoria.h"

// The category commands as the controller and the stock screens use them. The reads answer none
// on failure; the commands answer the back end's answer, whatever its status.
class CategoryServiceInterface {
public:
    virtual ~CategoryServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getCategoryList() = 0;
    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getSubCategoryList(
        qint64 categoryId) = 0;
    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getArvore() = 0;
    // A new category is never shown to customers until it is switched on; a parent id of none or
    // 0 makes a top-level one.
    virtual QCoro::Task<Response> criar(QString name, std::optional<qint64> parentId) = 0;
    virtual QCoro::Task<Response> renomear(qint64 id, QString name) = 0;
    virtual QCoro::Task<Response> excluir(qint64 id) = 0;
    // Whether the customers see the category.
    virtual QCoro::Task<Response> definirVitrine(qint64 id, bool visivel) = 0;
    virtual QCoro::Task<Response> reordenar(QList<qint64> ids) = 0;
    virtual QCoro::Task<Response> aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                                  QList<qint64> remover) = 0;
    virtual QCoro::Task<QList<SugestaoCategoria>> getSugestoes(QString q,
                                                               std::optional<qint64> parentId) = 0;
};
