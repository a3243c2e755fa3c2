#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/category/domain/models/category_model.h"
#include "features/category/domain/models/sugestao_categoria.h"
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// The category tree on the back end. The three list reads leave failed answers to the REST
// client's own report and answer none for them; the commands and the suggestions report nothing,
// so the commands hand their answer, failed or not, to the caller, which judges and reports it. Of
// the generic operations, getList is the top-level list (its JSON, null on failure) and
// deleteItem the deletion (a JSON boolean); the single-record read is not served.
class CategoryRepositoryInterface : public RepositoryInterface {
public:
    ~CategoryRepositoryInterface() override = default;

    // The top-level categories, in the order received.
    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getCategoryList() = 0;
    // The whole tree: the top-level categories with their "childes".
    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getArvore() = 0;
    virtual QCoro::Task<std::optional<QList<CategoryModel>>> getSubCategoryList(
        qint64 categoryId) = 0;
    // The body as it is.
    virtual QCoro::Task<Response> addCategory(Json body) = 0;
    // The body's "id" (an integer) goes into the path and out of the body.
    virtual QCoro::Task<Response> updateCategory(Json body) = 0;
    virtual QCoro::Task<Response> deleteCategory(qint64 id) = 0;
    // The ids in their new order.
    virtual QCoro::Task<Response> reorder(QList<qint64> ids) = 0;
    // Files the products of `adicionar` under the category and takes those of `remover` out.
    virtual QCoro::Task<Response> aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                                  QList<qint64> remover) = 0;
    // Names used by other stores for a text; a parent id of none or 0 asks for top-level names.
    // Empty on any failure.
    virtual QCoro::Task<QList<SugestaoCategoria>> getSugestoes(QString q,
                                                               std::optional<qint64> parentId) = 0;
};
