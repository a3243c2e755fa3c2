/*
 * Tracks which products belong to one category by comparing two id lists: the one found at load
 * and the one as ticked now. carregar fills the controllers, aplicarCarga then takes the starting
 * state from the product list, and alternar edits only the ticked list. The changes to save, their
 * count and the button text are all computed from the difference between the two. carregar and
 * salvar are static and touch no form state, so after a reload aplicarCarga must be called again
 * to bring the form up to date.
 */
#include "features/category/helpers/category_products_form.h"

#include "features/category/controllers/category_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "util/text_normalize_helper.h"

namespace {

// Reads one position of the product's category list, whose ids are text. With ids "5" and " 12 ",
// position 0 gives 5 and position 1 gives 12. A missing list, a list too short, an absent id or
// text that is no whole number gives none.
std::optional<qint64> productCategoryEntry(const Product& product, qsizetype position) {
    if (!product.categoryIds || product.categoryIds->size() <= position) return std::nullopt;
    const std::optional<QString>& text = product.categoryIds->at(position).id;
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return id;
}

// The name of the first category of the flat tree with this id; none when the tree lacks it.
std::optional<QString> flatCategoryName(const CategoryController& categories,
                                        std::optional<qint64> id) {
    // A category found without a name yields "", which still counts as found, unlike none.
    if (!id || !categories.flatCategories()) return std::nullopt;
    for (const CategoryModel& c : *categories.flatCategories())
        if (c.id == id) return c.name.value_or(QString());
    return std::nullopt;
}

}  // namespace

CategoryProductsForm::CategoryProductsForm(CategoryModel category,
                                           std::optional<QString> parentName)
    : _category(std::move(category)), _parentName(std::move(parentName)) {}

bool CategoryProductsForm::ehSubcategoria() const {
    return _category.parentId && *_category.parentId != 0;
}

QString CategoryProductsForm::title() const {
    const QString name = _category.name.value_or(QString());
    if (_parentName && !_parentName->isEmpty()) return *_parentName + QStringLiteral(" > ") + name;
    return name;
}

std::optional<qint64> CategoryProductsForm::maeDoProduto(const Product& product) {
    return productCategoryEntry(product, 0);
}

std::optional<qint64> CategoryProductsForm::subDoProduto(const Product& product) {
    return productCategoryEntry(product, 1);
}

QCoro::Task<> CategoryProductsForm::carregar(RestaurantController* products,
                                             CategoryController* categories, bool forcar) {
    // The lists load one after the other, and a null controller is skipped.
    if (products) co_await products->loadAllProducts(forcar);
    if (categories && (!categories->flatCategories() || forcar))
        co_await categories->getAllSubCategoriesFlat();
}

bool CategoryProductsForm::belongs(const Product& product) const {
    // Two missing ids would compare equal below, so a category without an id must be ruled out
    // first.
    if (!product.id || !_category.id) return false;
    // A product with entries 5 and 12 belongs to main category 5 and to sub-category 12. A main
    // category therefore also holds the products filed under its sub-categories.
    const std::optional<qint64> where =
        ehSubcategoria() ? subDoProduto(product) : maeDoProduto(product);
    return where == _category.id;
}

// A product id that appears twice is kept once, so the counts stay right. belongs has already
// checked that the id is present. Without a product list both id lists become empty, yet the form
// still counts as loaded.
void CategoryProductsForm::aplicarCarga(const std::optional<QList<Product>>& products) {
    _loadedIds.clear();
    if (products)
        for (const Product& p : *products)
            if (belongs(p) && !_loadedIds.contains(*p.id)) _loadedIds.append(*p.id);
    _currentIds = _loadedIds;
    _loaded = true;
}

QString CategoryProductsForm::searchHint(const std::optional<QList<Product>>& products) {
    const qsizetype count = products ? products->size() : 0;
    return QStringLiteral("Buscar produto (") + QString::number(count) + QStringLiteral(")...");
}

void CategoryProductsForm::setQuery(const QString& typed) {
    // Stored in normalized form, so query() does not return the text exactly as typed.
    _query = TextNormalizeHelper::normalize(typed);
}

QString CategoryProductsForm::chipLabel(CategoryProductsFiltro filtro) const {
    switch (filtro) {
        case CategoryProductsFiltro::todos:
            return QStringLiteral("Todos");
        case CategoryProductsFiltro::nesta:
            // Counts the current ticks, so the number moves before anything is saved.
            return QStringLiteral("Nesta categoria (") + QString::number(_currentIds.size()) +
                   QStringLiteral(")");
        case CategoryProductsFiltro::semCategoria:
            return QStringLiteral("Sem categoria");
    }
    return QString();
}

QList<Product> CategoryProductsForm::listed(const std::optional<QList<Product>>& products) const {
    QList<Product> out;
    if (!products) return out;
    for (const Product& p : *products) {
        if (!p.id) continue;
        // Goes by the category stored in the product, not by the ticks, so a product ticked under
        // this filter stays listed until the catalogue is reloaded.
        if (_filtro == CategoryProductsFiltro::semCategoria && maeDoProduto(p)) continue;
        // Goes by the current ticks, so an unticked product leaves this list at once.
        if (_filtro == CategoryProductsFiltro::nesta && !_currentIds.contains(*p.id)) continue;
        if (!_query.isEmpty() && !TextNormalizeHelper::matches(p.name.value_or(QString()), _query))
            continue;
        out.append(p);
    }
    return out;
}

QString CategoryProductsForm::emptyText() const {
    if (_filtro == CategoryProductsFiltro::semCategoria && _query.isEmpty())
        return QStringLiteral("Todos os produtos já têm categoria.");
    return QStringLiteral("Nenhum produto encontrado.");
}

bool CategoryProductsForm::isTicked(const Product& product) const {
    return product.id && _currentIds.contains(*product.id);
}

bool CategoryProductsForm::isChanged(const Product& product) const {
    return product.id && _currentIds.contains(*product.id) != _loadedIds.contains(*product.id);
}

QString CategoryProductsForm::subtitle(const Product& product,
                                       const CategoryController& categories) const {
    // A product that was just unticked does not take this branch and still shows its stored
    // categories.
    if (isChanged(product) && isTicked(product)) return QStringLiteral("→ ") + title();
    const std::optional<QString> main = flatCategoryName(categories, maeDoProduto(product));
    const std::optional<QString> sub = flatCategoryName(categories, subDoProduto(product));
    if (main && sub) return *main + QStringLiteral(" > ") + *sub;
    if (main) return *main;
    if (sub) return *sub;
    return QStringLiteral("Sem categoria");
}

bool CategoryProductsForm::alternar(const Product& product, bool ticked) {
    if (!product.id) return false;
    const qint64 id = *product.id;
    // The check uses the loaded ids, so a product ticked during this visit can be unticked again.
    // Sub-categories are exempt: their products can be taken out freely.
    if (!ticked && !ehSubcategoria() && _loadedIds.contains(id)) {
        showCustomSnackBar(QStringLiteral("Todo produto precisa de uma categoria. Para tirar \"") +
                           product.name.value_or(QString()) +
                           QStringLiteral("\" daqui, marque-o em outra categoria."));
        return false;
    }
    if (ticked) {
        // Ticking twice must not add the id twice, or the chip's count and the saved list would be
        // wrong.
        if (!_currentIds.contains(id)) _currentIds.append(id);
    } else {
        _currentIds.removeAll(id);
    }
    return true;
}

// In a sub-category loaded with 1, 2, 3 and now ticked as 2, 3, 7, 9, this gives 7 and 9, remover
// gives 1, and alteracoes is 3. Unticking 9 again brings the count down to 2.
QList<qint64> CategoryProductsForm::adicionar() const {
    QList<qint64> out;
    for (qint64 id : _currentIds)
        if (!_loadedIds.contains(id)) out.append(id);
    return out;
}

// Stays empty for a main category, because alternar refuses to untick its loaded products.
QList<qint64> CategoryProductsForm::remover() const {
    QList<qint64> out;
    for (qint64 id : _loadedIds)
        if (!_currentIds.contains(id)) out.append(id);
    return out;
}

int CategoryProductsForm::alteracoes() const {
    return static_cast<int>(adicionar().size() + remover().size());
}

QString CategoryProductsForm::saveLabel() const {
    const int changes = alteracoes();
    if (changes > 0)
        return QStringLiteral("Salvar (") + QString::number(changes) + QStringLiteral(")");
    return QStringLiteral("Salvar");
}

QString CategoryProductsForm::discardMessage() const {
    return QString::number(alteracoes()) +
           QStringLiteral(" produto(s) foram marcados e ainda não foram salvos.");
}

QCoro::Task<bool> CategoryProductsForm::salvar(CategoryController* categories,
                                               RestaurantController* products,
                                               QList<qint64> adicionar, qint64 categoryId,
                                               QList<qint64> remover) {
    if (!categories) co_return false;
    const bool ok =
        co_await categories->aplicarProdutos(std::move(adicionar), categoryId, std::move(remover));
    // The reload is forced because the catalogue in memory still has the old categories. After a
    // failed save it is skipped, and the form's ticks are kept for another try.
    if (ok && products) co_await products->loadAllProducts(true);
    co_return ok;
}
