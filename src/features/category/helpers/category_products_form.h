#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/category_model.h"
#include "features/restaurant/domain/models/product.h"

class CategoryController;
class RestaurantController;

// The filter chips of the category products screen, in their order.
enum class CategoryProductsFiltro { todos, nesta, semCategoria };

// The category products screen's state and rules, apart from its widgets: which products are in
// the category as loaded and as ticked now, which ticks are refused, the texts that follow them
// and the one request that saves every change. The products and the category names stay in their
// controllers; the screen hands their lists in.
class CategoryProductsForm final {
public:
    static inline const QString discardTitle = QStringLiteral("Descartar alterações?");
    static inline const QString keepEditingLabel = QStringLiteral("Continuar editando");
    static inline const QString discardLabel = QStringLiteral("Descartar");

    // parentName: the name of the category's parent when the screen shows a sub-category.
    CategoryProductsForm(CategoryModel category, std::optional<QString> parentName);

    const CategoryModel& category() const { return _category; }
    // The category is a sub-category: its parent id is present and not 0.
    bool ehSubcategoria() const;
    // "Pizzas > Especiais" inside a parent, else the category's name.
    QString title() const;

    // A product's main category (its first category entry) and sub-category (its second).
    static std::optional<qint64> maeDoProduto(const Product& product);
    static std::optional<qint64> subDoProduto(const Product& product);

    // The lists a load waits for: the whole catalogue, and the flat category tree when it was
    // never loaded or a refresh is forced.
    static QCoro::Task<> carregar(RestaurantController* products, CategoryController* categories,
                                  bool forcar);
    // Takes the products as they are in the category now as both the loaded and the ticked state;
    // unsaved ticks are dropped.
    void aplicarCarga(const std::optional<QList<Product>>& products);
    bool isLoaded() const { return _loaded; }

    // "Buscar produto (N)...", N every product of the restaurant.
    static QString searchHint(const std::optional<QList<Product>>& products);
    void setQuery(const QString& typed);
    const QString& query() const { return _query; }
    CategoryProductsFiltro filtro() const { return _filtro; }
    void setFiltro(CategoryProductsFiltro filtro) { _filtro = filtro; }
    QString chipLabel(CategoryProductsFiltro filtro) const;

    // The products listed for the filter and the query, in the catalogue's order.
    QList<Product> listed(const std::optional<QList<Product>>& products) const;
    // The text shown when nothing is listed.
    QString emptyText() const;

    bool isTicked(const Product& product) const;
    // Ticked now otherwise than as loaded.
    bool isChanged(const Product& product) const;
    // "→ " and the title for a product ticked during this visit; else where the product stands
    // now, its categories named from the flat tree, or "Sem categoria".
    QString subtitle(const Product& product, const CategoryController& categories) const;

    // Ticks or unticks; false when refused. A main category keeps the products it had: each
    // product needs one, so unticking one of them is refused with a snackbar that says where to
    // move it instead.
    bool alternar(const Product& product, bool ticked);

    // Ticked and not loaded, in the order ticked; loaded and not ticked, in the catalogue's order.
    QList<qint64> adicionar() const;
    QList<qint64> remover() const;
    int alteracoes() const;

    bool isSaving() const { return _saving; }
    void setSaving(bool saving) { _saving = saving; }
    bool canSave() const { return alteracoes() > 0 && !_saving; }
    // "Salvar (n)" with changes, else "Salvar"; the screen shows a spinner instead while saving.
    QString saveLabel() const;
    // "n produto(s) foram marcados e ainda não foram salvos."
    QString discardMessage() const;
    // Leaving asks first only with unsaved changes.
    bool mustConfirmLeaving() const { return alteracoes() > 0; }

    // Sends every change in one request; on success reloads the whole catalogue before it
    // answers, so the screen closes on the new state. The controller shows the outcome.
    static QCoro::Task<bool> salvar(CategoryController* categories, RestaurantController* products,
                                    QList<qint64> adicionar, qint64 categoryId,
                                    QList<qint64> remover);

private:
    bool belongs(const Product& product) const;

    CategoryModel _category;
    std::optional<QString> _parentName;
    QString _query;
    CategoryProductsFiltro _filtro = CategoryProductsFiltro::todos;
    // In the order the products were found, then ticked.
    QList<qint64> _loadedIds;
    QList<qint64> _currentIds;
    bool _loaded = false;
    bool _saving = false;
};
