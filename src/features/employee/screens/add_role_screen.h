#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

#include "features/employee/domain/models/employee_role_model.h"
#include "features/employee/helpers/role_editor_model.h"

class CustomButtonWidget;
class SaveBarWidget;
class CustomTextFormFieldWidget;
class EmployeeController;
class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
struct PermissionModule;

// A role's name and its permission modules, chosen category by category. Opened as a page from
// the staff screen; a successful save closes it (the controller does), the back arrow drops the
// changes.
class AddRoleScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddRoleScreen)

public:
    AddRoleScreen(EmployeeController& controller, std::optional<EmployeeRoleModel> role,
                  QWidget* parent = nullptr);
    ~AddRoleScreen() override;

    const RoleEditorModel& model() const { return _model; }
    CustomTextFormFieldWidget* nameField() const { return _name; }
    QPushButton* selectAllButton() const { return _selectAll; }
    QToolButton* categoryButton(const QString& category) const {
        return _categoryButtons.value(category);
    }
    QLabel* categoryCount(const QString& category) const { return _counts.value(category); }
    QCheckBox* moduleCheck(const QString& key) const { return _checks.value(key); }
    // Toggles a module as a tap on its tile does.
    void toggleModule(const QString& key);
    void save();

private:
    void buildNameSection(QWidget* body, QVBoxLayout* column);
    QLayout* buildModulesHeading(QWidget* body);
    QWidget* buildCategoryCard(const QString& category, QWidget* body);
    QWidget* buildModuleTile(const PermissionModule& module, QWidget* card);
    QWidget* buildBottomBar();
    void refresh();

    EmployeeController& _controller;
    RoleEditorModel _model;
    CustomTextFormFieldWidget* _name = nullptr;
    QPushButton* _selectAll = nullptr;
    QHash<QString, QLabel*> _counts;
    QHash<QString, QToolButton*> _categoryButtons;
    QHash<QString, QCheckBox*> _checks;
    CustomButtonWidget* _saveButton = nullptr;
    SaveBarWidget* _saveBar = nullptr;
};
