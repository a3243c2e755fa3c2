/*
 * Holds the multi-flavour settings of one product while they are edited: pricing rule, categories
 * and optional flavour group. The choices are copied out of the product at construction and
 * changed separately, so the stored product keeps its original values. Group options are addressed
 * by position, with 0 for no group and the loaded groups following from 1. save is static and
 * takes the choices as arguments, so it reads nothing from the editor.
 */
#include "features/flavor_group/helpers/multi_sabor_product_editor.h"

#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "helper/navigation/navigation.h"

namespace {

// Keeps the first occurrence of each id and the order of the rest: 5, 2, 5 becomes 5, 2.
QList<qint64> multiSaborUniqueIds(const QList<qint64>& ids) {
    QList<qint64> out;
    for (qint64 id : ids)
        if (!out.contains(id)) out.append(id);
    return out;
}

}  // namespace

MultiSaborProductEditor::MultiSaborProductEditor(Product product) : _product(std::move(product)) {
    _pricingRule = _product.multiSaborPricingRule.value_or(FlavorGroup::averageRule);
    _categories = multiSaborUniqueIds(_product.multiSaborSubcategoryIds.value_or(QList<qint64>()));
    _groupId = _product.multiSaborFlavorGroupId;
}

QString MultiSaborProductEditor::title() const {
    return _product.name.value_or(QString());
}

std::optional<QString> MultiSaborProductEditor::categoriesLabel(
    const CategoryController& categories) const {
    return rotuloDeCategorias(categories, _categories);
}

void MultiSaborProductEditor::replaceCategories(const std::optional<QList<qint64>>& ids) {
    // An empty list is still an answer and clears the choice; only a missing answer keeps it.
    if (ids) _categories = multiSaborUniqueIds(*ids);
}

QStringList MultiSaborProductEditor::groupOptionLabels(
    const std::optional<QList<FlavorGroup>>& groups) {
    // A group without a name still gets an entry, because the option positions must stay one ahead
    // of the positions in the group list.
    QStringList labels{noGroupOption};
    if (groups)
        for (const FlavorGroup& g : *groups) labels.append(g.name.value_or(QString()));
    return labels;
}

bool MultiSaborProductEditor::isGroupOptionChosen(
    int option, const std::optional<QList<FlavorGroup>>& groups) const {
    if (option == 0) return !_groupId;
    if (!groups || option < 0 || option > groups->size()) return false;
    // Option 2 is the group at position 1. The test of _groupId matters because two empty
    // optionals compare equal: without it, a group lacking an id would show as chosen while no
    // group is.
    return _groupId && groups->at(option - 1).id == _groupId;
}

void MultiSaborProductEditor::chooseGroupOption(int option,
                                                const std::optional<QList<FlavorGroup>>& groups) {
    if (option == 0) {
        _groupId.reset();
        return;
    }
    // An option outside the loaded groups leaves the current choice as it was. With two groups, 1
    // and 2 are accepted and 3 is ignored.
    if (!groups || option < 0 || option > groups->size()) return;
    _groupId = groups->at(option - 1).id;
}

QCoro::Task<> MultiSaborProductEditor::loadLookups(CategoryController* categories,
                                                   FlavorGroupController* groups) {
    if (categories) co_await categories->getAllSubCategoriesFlat();
    if (groups && !groups->flavorGroupList()) co_await groups->getFlavorGroupList();
}

QCoro::Task<bool> MultiSaborProductEditor::save(ProductCommandController* products,
                                                qint64 productId, QString pricingRule,
                                                QList<qint64> categories,
                                                std::optional<qint64> groupId) {
    if (!products) co_return false;
    const bool ok = co_await products->updateMultiSaborProductConfig(
        groupId, productId, std::move(pricingRule), std::move(categories));
    // The editor is left only after a successful update, so a failed one keeps the choices on
    // screen for another try.
    if (ok) Navigation::back();
    co_return ok;
}
