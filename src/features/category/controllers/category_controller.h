#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/category/domain/models/category_model.h"
#include "features/category/domain/models/sugestao_categoria.h"
#include "features/restaurant/domain/models/product.h"

class CategoryServiceInterface;
struct Response;

// The category tree for every screen of the process: the top-level categories, the sub-categories
// of the category last asked for, the positions chosen in both, the whole tree flattened and the
// name suggestions; and every category command, each reporting its outcome with a snackbar.
//
// Each pair of lists (a list and the ids or names beside it) is built from one answer in one step,
// so loads that overlap never leave a pair holding parts of two answers. Of overlapping
// sub-category loads only the one asked for last may fill the list, since each asks for another
// category's children; of suggestion requests only the latest, so chips never show names for a
// text the user has already changed.
class CategoryController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryController)

public:
    explicit CategoryController(CategoryServiceInterface& service, QObject* parent = nullptr);
    ~CategoryController() override;

    // None until the first successful load; a failed load leaves it as it was.
    const std::optional<QList<CategoryModel>>& categoryList() const { return _categoryList; }
    // 0, then the id of each entry of categoryList: position p > 0 stands for entry p - 1.
    const QList<std::optional<qint64>>& categoryIds() const { return _categoryIds; }
    // The chosen position in categoryIds; 0 is none.
    int categoryIndex() const { return _categoryIndex; }
    // Empty from the start of every sub-category load.
    const std::optional<QList<CategoryModel>>& subCategoryList() const { return _subCategoryList; }
    const QList<std::optional<qint64>>& subCategoryIds() const { return _subCategoryIds; }
    int subCategoryIndex() const { return _subCategoryIndex; }
    // Each top-level category followed by its children.
    const std::optional<QList<CategoryModel>>& flatCategories() const { return _flatCategories; }
    // Beside each entry of flatCategories: "" for a top-level category, the parent's name for a
    // child.
    const std::optional<QStringList>& flatParentNames() const { return _flatParentNames; }
    const QList<SugestaoCategoria>& sugestoes() const { return _sugestoes; }
    // A command is running: the shared dialogs hold their buttons back meanwhile.
    bool isBusy() const { return _commandsRunning > 0; }

    // The top-level categories; with a product, its category chosen and its sub-categories loaded.
    QCoro::Task<> getCategoryList(std::optional<Product> product = std::nullopt);
    // The children of a category (none for id 0); with a product, its sub-category chosen.
    QCoro::Task<> getSubCategoryList(qint64 categoryId,
                                     std::optional<Product> product = std::nullopt);
    void setCategoryIndex(int index, bool notify);
    void setSubCategoryIndex(int index, bool notify);
    QCoro::Task<> getAllSubCategoriesFlat();

    // The parent id given to a command is that of the category whose children the calling screen
    // shows (none at the top level): it chooses which list is reloaded after the command.
    // The new category's id, also none when the answer names none although it was created.
    QCoro::Task<std::optional<qint64>> criarCategoria(QString name, std::optional<qint64> parentId);
    QCoro::Task<bool> renomearCategoria(qint64 id, QString name, std::optional<qint64> parentId);
    QCoro::Task<bool> excluirCategoria(qint64 id, std::optional<qint64> parentId);
    QCoro::Task<bool> definirVitrine(qint64 id, std::optional<qint64> parentId, bool visivel);
    // Reloads in every case, so the screen shows the order the server kept.
    QCoro::Task<bool> reordenarCategorias(QList<qint64> ids, std::optional<qint64> parentId);
    // True at once, with no request, when both lists are empty.
    QCoro::Task<bool> aplicarProdutos(QList<qint64> adicionar, qint64 categoryId,
                                      QList<qint64> remover);

    // Asks the server only for a trimmed text of 2 characters or more; else empties the list.
    QCoro::Task<> buscarSugestoes(QString text, std::optional<qint64> parentId);
    void limparSugestoes();

    // The first error message of the back end's error body, or the fallback.
    static QString mensagemDeErro(const Response& response, const QString& fallback);

Q_SIGNALS:
    void busyChanged();

private:
    class CommandScope;

    QCoro::Task<> recarregar(std::optional<qint64> parentId);
    void commandStarted();
    void commandEnded();

    CategoryServiceInterface& _service;

    std::optional<QList<CategoryModel>> _categoryList;
    QList<std::optional<qint64>> _categoryIds;
    int _categoryIndex = 0;
    std::optional<QList<CategoryModel>> _subCategoryList;
    QList<std::optional<qint64>> _subCategoryIds;
    int _subCategoryIndex = 0;
    std::optional<QList<CategoryModel>> _flatCategories;
    std::optional<QStringList> _flatParentNames;
    QList<SugestaoCategoria> _sugestoes;

    int _commandsRunning = 0;
    quint64 _subCategoryLoads = 0;
    quint64 _suggestionRequests = 0;
};
