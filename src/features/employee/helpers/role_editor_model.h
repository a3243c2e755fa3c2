#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>
#include <tsl/ordered_set.h>

#include "features/employee/domain/models/employee_role_model.h"

class EmployeeController;

// The role editor's state and rules, apart from its widgets: the role's name and the ordered
// selection of module keys (insertion order kept, no duplicates). Keys that the module table does
// not hold (such as the older "table_reprint") stay selected, count towards "everything
// selected" and are saved back with the role; no tile shows them.
class RoleEditorModel final {
public:
    // For a new role when none is given.
    explicit RoleEditorModel(const std::optional<EmployeeRoleModel>& role = std::nullopt);

    bool isUpdate() const { return _isUpdate; }
    std::optional<qint64> roleId() const { return _roleId; }
    // What the name field starts with.
    const QString& initialName() const { return _initialName; }
    QString title() const;
    QString saveButtonLabel() const;

    // The selected keys in selection order: what is saved.
    QStringList selectedKeys() const;
    bool isSelected(const QString& key) const;
    // A selected key is removed, another one appended.
    void toggle(const QString& key);

    // As many keys selected as the table has modules.
    bool allSelected() const;
    // "Limpar" while everything is selected, else "Marcar todas".
    QString selectAllLabel() const;
    // Empties the selection when everything is selected; otherwise empties it and adds every key of
    // the table in table order.
    void toggleAll();

    int selectedCount(const QString& category) const;
    int moduleCount(const QString& category) const;
    // "3/12".
    QString countText(const QString& category) const;
    bool categoryAllSelected(const QString& category) const;
    // "Limpar categoria" or "Marcar categoria toda".
    QString categoryButtonTooltip(const QString& category) const;
    // Removes the category's keys when all are selected; otherwise appends the missing ones in
    // table order, the selected ones keeping their place.
    void toggleCategory(const QString& category);

    // The message that stops a save of this name, or none.
    std::optional<QString> validate(const QString& name) const;
    // Shows the message that stops the save as an error, or saves the role through the controller,
    // which closes the editor on success. Answers whether it was saved.
    QCoro::Task<bool> save(EmployeeController* controller, QString name) const;

private:
    bool _isUpdate = false;
    std::optional<qint64> _roleId;
    QString _initialName;
    tsl::ordered_set<QString> _selected;
};
