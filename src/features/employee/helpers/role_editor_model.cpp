/*
 * Holds the choices made while editing a role and turns them into labels, counts and a save
 * request. Changes go through the toggle methods into one ordered set, and the queries are worked
 * out from that set and the permission module table on each call, so nothing cached can go stale.
 * Nothing here signals a change: the owner must read the queries again after a toggle.
 */
#include "features/employee/helpers/role_editor_model.h"

#include "features/employee/controllers/employee_controller.h"
#include "features/employee/domain/models/permission_module.h"
#include "helper/alerts/snackbar.h"
#include "util/messages.h"

RoleEditorModel::RoleEditorModel(const std::optional<EmployeeRoleModel>& role) {
    if (!role) return;
    // Editing depends on a role being given, not on its having an id.
    _isUpdate = true;
    // A role that came without an id is saved as a new one.
    _roleId = role->id;
    _initialName = role->name.value_or(QString());
    for (const QString& key : role->moduleList()) _selected.insert(key);
}

QString RoleEditorModel::title() const {
    return isUpdate() ? QStringLiteral("Editar cargo") : QStringLiteral("Novo cargo");
}

QString RoleEditorModel::saveButtonLabel() const {
    return isUpdate() ? Messages::text(QStringLiteral("update")) : QStringLiteral("Criar cargo");
}

QStringList RoleEditorModel::selectedKeys() const {
    return QStringList(_selected.begin(), _selected.end());
}

bool RoleEditorModel::isSelected(const QString& key) const {
    return _selected.contains(key);
}

void RoleEditorModel::toggle(const QString& key) {
    // erase answers how many keys it removed, so 0 means the key was absent. It keeps the others
    // in order: toggling B twice in A, B, C gives A, C, B.
    if (_selected.erase(key) == 0) _selected.insert(key);
}

bool RoleEditorModel::allSelected() const {
    return static_cast<qsizetype>(_selected.size()) == permissionModules().size();
}

QString RoleEditorModel::selectAllLabel() const {
    return allSelected() ? QStringLiteral("Limpar") : QStringLiteral("Marcar todas");
}

void RoleEditorModel::toggleAll() {
    // Must be read before the selection is emptied.
    const bool clearOnly = allSelected();
    _selected.clear();
    if (clearOnly) return;
    for (const PermissionModule& m : permissionModules()) _selected.insert(m.key);
}

// Walks the table, not the selection, so a selected key that the table lacks counts in no
// category.
int RoleEditorModel::selectedCount(const QString& category) const {
    int count = 0;
    for (const PermissionModule& m : permissionModules())
        if (m.category == category && isSelected(m.key)) ++count;
    return count;
}

int RoleEditorModel::moduleCount(const QString& category) const {
    return static_cast<int>(permissionModulesOf(category).size());
}

QString RoleEditorModel::countText(const QString& category) const {
    return QString::number(selectedCount(category)) + QLatin1Char('/') +
           QString::number(moduleCount(category));
}

bool RoleEditorModel::categoryAllSelected(const QString& category) const {
    return selectedCount(category) == moduleCount(category);
}

QString RoleEditorModel::categoryButtonTooltip(const QString& category) const {
    return categoryAllSelected(category) ? QStringLiteral("Limpar categoria")
                                         : QStringLiteral("Marcar categoria toda");
}

void RoleEditorModel::toggleCategory(const QString& category) {
    // Decided once for the whole loop: asked again after the first erase, it would answer false
    // and the remaining keys would be kept.
    const bool clear = categoryAllSelected(category);
    for (const PermissionModule& m : permissionModulesOf(category)) {
        if (clear)
            _selected.erase(m.key);
        else
            _selected.insert(m.key);
    }
}

std::optional<QString> RoleEditorModel::validate(const QString& name) const {
    if (name.trimmed().isEmpty()) return QStringLiteral("Digite o nome do cargo.");
    if (_selected.empty()) return QStringLiteral("Selecione pelo menos um módulo de permissão.");
    return std::nullopt;
}

// name is taken by value so that it lives in the coroutine's frame across the wait.
QCoro::Task<bool> RoleEditorModel::save(EmployeeController* controller, QString name) const {
    if (const std::optional<QString> error = validate(name)) {
        showCustomSnackBar(*error);
        co_return false;
    }
    // Comes after validation, so the message shows even without a controller.
    if (!controller) co_return false;
    const QString trimmed = name.trimmed();
    const QStringList keys = selectedKeys();
    const bool saved = co_await controller->addRole(trimmed, keys, _roleId);
    co_return saved;
}
