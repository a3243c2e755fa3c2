/*
 * Holds what the form knows apart from its widgets and carries it from opening to saving.
 * loadLookups comes first, preselect then fills the two selections from the edited group, and
 * pickers replace them later. On submit, prepare joins the typed fields with the selections and
 * save sends the outcome through the controller. Labels are worked out from the ids at each call,
 * so they follow whatever the controllers have loaded.
 */
#include "features/addon_group/helpers/addon_group_form.h"

#include <QStringList>

#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_selector.h"
#include "helper/alerts/snackbar.h"
#include "util/messages.h"

namespace {

// Both selections are filled through here, which keeps them free of repeats: adding 3, 5, 3 to an
// empty one leaves 3, 5.
void appendAddonGroupIds(QList<qint64>& selection, const QList<qint64>& ids) {
    for (qint64 id : ids)
        if (!selection.contains(id)) selection.append(id);
}

}  // namespace

AddonGroupForm::AddonGroupForm(std::optional<AddonGroup> group) : _group(std::move(group)) {}

// Without an AuthController the answer is no, which leaves the form read-only.
bool AddonGroupForm::editRight(const AuthController* auth) {
    return auth && auth->canAccess(QStringLiteral("addon"));
}

QString AddonGroupForm::initialName() const {
    return _group ? _group->name.value_or(QString()) : QString();
}

QString AddonGroupForm::initialMin() const {
    return QString::number(_group ? _group->min.value_or(0) : 0);
}

QString AddonGroupForm::initialMax() const {
    return QString::number(_group ? _group->max.value_or(0) : 0);
}

QString AddonGroupForm::buttonLabel() const {
    return Messages::text(isUpdate() ? QStringLiteral("update") : QStringLiteral("submit"));
}

QCoro::Task<> AddonGroupForm::loadLookups(AddonController* addons, CategoryController* categories) {
    if (addons && !addons->addonList()) co_await addons->getAddonList();
    if (categories) co_await categories->getAllSubCategoriesFlat();
}

// Adds to the selections rather than replacing them, so it belongs before any picker answer; for a
// new group it only ends the loading.
void AddonGroupForm::preselect() {
    if (_group) {
        appendAddonGroupIds(_addonIds, _group->addon_ids);
        appendAddonGroupIds(_categoryIds, _group->category_ids);
    }
    _loading = false;
}

void AddonGroupForm::replaceAddonSelection(const std::optional<QList<qint64>>& ids) {
    // No answer differs from an empty one: an empty list goes on and clears the selection.
    if (!ids) return;
    _addonIds.clear();
    appendAddonGroupIds(_addonIds, *ids);
}

void AddonGroupForm::replaceCategorySelection(const std::optional<QList<qint64>>& ids) {
    if (!ids) return;
    _categoryIds.clear();
    appendAddonGroupIds(_categoryIds, *ids);
}

std::optional<QString> AddonGroupForm::addonLabel(const AddonController& addons) const {
    if (_addonIds.isEmpty()) return std::nullopt;
    QStringList names;
    for (qint64 id : _addonIds) {
        QString name;
        if (addons.addonList()) {
            for (const AddOns& addon : *addons.addonList()) {
                if (addon.id != id) continue;
                name = addon.name.value_or(QString());
                break;
            }
        }
        // An add-on found without a name is treated like one not found: ids 4 and 9, with only 4
        // named "Bacon", give "Bacon • #9".
        names.append(name.isEmpty() ? QStringLiteral("#") + QString::number(id) : name);
    }
    return names.join(QStringLiteral(" • "));
}

std::optional<QString> AddonGroupForm::categoryLabel(const CategoryController& categories) const {
    return rotuloDeCategorias(categories, _categoryIds);
}

// " 12 " gives 12; an empty field, "abc" or a number too large for 64 bits gives 0. A minus sign
// is read, so callers can receive a negative.
qint64 AddonGroupForm::wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

AddonGroupForm::LimitLine AddonGroupForm::limitLine(const QString& minText) {
    const qint64 min = wholeNumber(minText);
    if (min < 1) return {QStringLiteral("Opcional — mínimo 0 não obriga nenhuma escolha"), false};
    return {QStringLiteral("Obrigatório — o cliente precisa escolher pelo menos ") +
                QString::number(min),
            true};
}

AddonGroupForm::Prepared AddonGroupForm::prepare(const AddonGroupFormInput& input) const {
    Prepared prepared;
    // Set before the name check, so it holds in a stopped result too.
    prepared.isUpdate = isUpdate();
    const QString name = input.name.trimmed();
    if (name.isEmpty()) {
        prepared.errorKey = QStringLiteral("enter_addon_group_name");
        return prepared;
    }
    AddonGroup& group = prepared.group;
    // The edited group's id is carried over, as the update finds its group by it.
    group.id = _group ? _group->id : std::nullopt;
    group.name = name;
    group.min = wholeNumber(input.min);
    group.max = wholeNumber(input.max);
    // Derived from min and not from the edited group's old flag: min "2" gives true, "0" or "abc"
    // false.
    group.required_flag = *group.min > 0;
    group.addon_ids = _addonIds;
    group.category_ids = _categoryIds;
    return prepared;
}

QCoro::Task<bool> AddonGroupForm::save(AddonGroupController* controller, Prepared prepared) {
    if (prepared.errorKey) {
        showCustomSnackBar(Messages::text(*prepared.errorKey));
        co_return false;
    }
    if (!controller) co_return false;
    if (prepared.isUpdate) {
        co_await controller->updateAddonGroup(std::move(prepared.group));
    } else {
        co_await controller->addAddonGroup(std::move(prepared.group));
    }
    // True means the group was handed to the controller, not that the server took it: the commands
    // return no result.
    co_return true;
}
