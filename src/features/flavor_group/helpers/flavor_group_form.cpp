/*
 * Turns a flavour group, or none for a new one, into editable state and back into the group to
 * send. The caller awaits loadLookups and then calls preselect, which fills the chosen ids and
 * ends loading; ticking products and synchronising categories change those ids afterwards. prepare
 * checks and copies the state without altering it, and save works on that copy alone, so sending
 * does not depend on the form object.
 */
#include "features/flavor_group/helpers/flavor_group_form.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/text/price_converter.h"
#include "util/messages.h"

namespace {

// The trimmed field as a whole number, or the fallback when it is not one ("2.5" included).
qint64 flavorCountOr(const QString& text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : fallback;
}

// The product stores its category ids as text, so the number is converted once and compared as a
// string: 12 matches an entry "12". A product without category ids belongs to no category.
bool filedUnder(const Product& product, qint64 categoryId) {
    if (!product.categoryIds) return false;
    const QString text = QString::number(categoryId);
    for (const CategoryIds& entry : *product.categoryIds)
        if (entry.id == text) return true;
    return false;
}

}  // namespace

FlavorGroupForm::FlavorGroupForm(std::optional<FlavorGroup> group, bool canEdit)
    : _group(std::move(group)), _canEdit(canEdit) {
    // Reads _group, not the parameter, which has already been moved from. A new group and a group
    // without a rule both start with the average rule.
    _pricingRule =
        _group ? _group->pricingRule.value_or(FlavorGroup::averageRule) : FlavorGroup::averageRule;
}

bool FlavorGroupForm::editRight(const AuthController* auth) {
    return auth && auth->canAccess(QStringLiteral("food"));
}

QString FlavorGroupForm::initialName() const {
    return _group ? _group->name.value_or(QString()) : QString();
}

QString FlavorGroupForm::initialMin() const {
    return QString::number(_group ? _group->min.value_or(1) : 1);
}

QString FlavorGroupForm::initialMax() const {
    return QString::number(_group ? _group->max.value_or(4) : 4);
}

QString FlavorGroupForm::buttonLabel() const {
    return Messages::text(isUpdate() ? QStringLiteral("update") : QStringLiteral("submit"));
}

void FlavorGroupForm::setPricingRule(const QString& rule) {
    if (_canEdit) _pricingRule = rule;
}

// Static, so a form destroyed while this is suspended is not touched; the controllers must last
// until it ends. An existing product list is reused, but the categories are requested on each
// call.
QCoro::Task<> FlavorGroupForm::loadLookups(RestaurantController* products,
                                           CategoryController* categories) {
    if (products && !products->productList()) co_await products->loadAllProducts();
    if (categories) co_await categories->getAllSubCategoriesFlat();
}

void FlavorGroupForm::preselect(const std::optional<QList<Product>>& products) {
    // Starts afresh, so any choice made before this call is replaced by the group's own flavours.
    _chosenIds.clear();
    if (_group) {
        QList<qint64> shown;
        if (products) {
            for (const Product& p : *products) {
                if (!p.id) continue;
                // Records every listed id, chosen or not, so the second loop can tell which
                // flavours the list lacks. With foodIds 7, 3, 9 and a list of 3, 5, 7, this loop
                // chooses 3 and 7 and the next appends 9.
                shown.append(*p.id);
                if (_group->foodIds.contains(*p.id) && !_chosenIds.contains(*p.id))
                    _chosenIds.append(*p.id);
            }
        }
        for (qint64 id : _group->foodIds)
            if (!shown.contains(id) && !_chosenIds.contains(id)) _chosenIds.append(id);
    }
    // Reached for a new group and for a missing product list too, so loading ends in those cases
    // as well.
    _loading = false;
}

QList<Product> FlavorGroupForm::pickerProducts(const std::optional<QList<Product>>& products) {
    QList<Product> out;
    if (!products) return out;
    for (const Product& p : *products)
        if (!p.multiSaborSlot) out.append(p);
    return out;
}

QString FlavorGroupForm::optionLabel(const Product& product) {
    return product.name.value_or(QString()) + QStringLiteral(" (") +
           PriceConverter::convertPrice(product.price.value_or(0)) + QStringLiteral(")");
}

bool FlavorGroupForm::isChosen(const Product& product) const {
    return product.id && _chosenIds.contains(*product.id);
}

void FlavorGroupForm::setChosen(const Product& product, bool chosen) {
    if (!_canEdit || !product.id) return;
    if (chosen) {
        if (!_chosenIds.contains(*product.id)) _chosenIds.append(*product.id);
    } else {
        _chosenIds.removeAll(*product.id);
    }
}

std::optional<QString> FlavorGroupForm::syncedLabel(const CategoryController& categories) const {
    return rotuloDeCategorias(categories, _syncedCategories);
}

// Returns how many ids were appended. A product filed under two newly marked categories counts
// once, because the second pass finds it already chosen.
int FlavorGroupForm::addProductsOfCategory(qint64 categoryId, const QList<Product>& products) {
    int added = 0;
    for (const Product& p : products) {
        if (!p.id || p.multiSaborSlot || _chosenIds.contains(*p.id)) continue;
        if (!filedUnder(p, categoryId)) continue;
        _chosenIds.append(*p.id);
        ++added;
    }
    return added;
}

std::optional<int> FlavorGroupForm::aplicarCategoriasSincronizadas(
    const std::optional<QList<qint64>>& answer, const std::optional<QList<Product>>& products) {
    if (!answer || !_canEdit) return std::nullopt;
    // Must be worked out before the stored set is overwritten below. With 4 and 6 stored and an
    // answer of 6, 8, 8, only 8 is newly marked and the stored set becomes 6, 8. Products that
    // came in through 4 stay chosen: unmarking a category removes none.
    QList<qint64> newlyMarked;
    for (qint64 id : *answer)
        if (!_syncedCategories.contains(id) && !newlyMarked.contains(id)) newlyMarked.append(id);
    _syncedCategories.clear();
    for (qint64 id : *answer)
        if (!_syncedCategories.contains(id)) _syncedCategories.append(id);
    if (newlyMarked.isEmpty()) return std::nullopt;

    int added = 0;
    // A missing product list counts as an empty catalogue, so nothing is added and the message for
    // no new products appears.
    const QList<Product> catalogue = products.value_or(QList<Product>());
    for (qint64 id : newlyMarked) added += addProductsOfCategory(id, catalogue);
    if (added == 0) {
        showCustomSnackBar(
            QStringLiteral("Nenhum produto novo encontrado nas categorias escolhidas"));
    } else {
        showCustomSnackBar(QString::number(added) +
                               QStringLiteral(" sabor(es) adicionado(s) das categorias escolhidas"),
                           false);
    }
    return added;
}

// The name is checked before the flavours, so only the first problem is reported, and the group is
// left unfilled when there is one. Counts that are not whole numbers do not stop the save: " 3 "
// gives 3, while "2.5" as the maximum gives 4.
FlavorGroupForm::Prepared FlavorGroupForm::prepare(const FlavorGroupFormInput& input) const {
    Prepared prepared;
    prepared.isUpdate = isUpdate();
    const QString name = input.name.trimmed();
    if (name.isEmpty()) {
        prepared.error = QStringLiteral("Insira o nome do grupo");
        return prepared;
    }
    if (_chosenIds.isEmpty()) {
        prepared.error = QStringLiteral("Selecione ao menos um sabor");
        return prepared;
    }
    FlavorGroup& group = prepared.group;
    // The id is carried over from the edited group; a new group goes out without one.
    group.id = _group ? _group->id : std::nullopt;
    group.name = name;
    group.pricingRule = _pricingRule;
    group.min = flavorCountOr(input.min, 1);
    group.max = flavorCountOr(input.max, 4);
    group.foodIds = _chosenIds;
    return prepared;
}

QCoro::Task<bool> FlavorGroupForm::save(FlavorGroupController* controller, Prepared prepared) {
    if (prepared.error) {
        showCustomSnackBar(*prepared.error);
        co_return false;
    }
    if (!controller) co_return false;
    if (prepared.isUpdate) {
        co_await controller->updateFlavorGroup(std::move(prepared.group));
    } else {
        co_await controller->addFlavorGroup(std::move(prepared.group));
    }
    // True means the request went through the controller, whose own outcome is not read here.
    co_return true;
}
