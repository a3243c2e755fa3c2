#pragma once

#include <QWidget>

#include "common/widgets/entity_card_list.h"

class CustomAppBarWidget;
class EmployeeController;
struct EmployeeModel;
struct EmployeeRoleModel;
class ListGridToggle;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// The restaurant's employees and roles on two tabs, in list or grid form, with the commands to
// add, edit and delete both. Everything comes from and goes through EmployeeController; the role
// filter is the controller's, so it outlives the screen.
class EmployeeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmployeeScreen)

public:
    explicit EmployeeScreen(EmployeeController& controller, QWidget* parent = nullptr);
    ~EmployeeScreen() override;

    // "1 módulo liberado", "0 módulos liberados".
    static QString modulesSubtitle(int count);
    // The first and last names joined by a blank, trimmed.
    static QString employeeTitle(const EmployeeModel& employee);

    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);
    int currentTab() const;
    void setCurrentTab(int index);
    QPushButton* addButton() const { return _add; }
    // Opens the role editor for a role, or a new one.
    void openRoleEditor(const EmployeeRoleModel* role);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildEmployees();
    void rebuildRoles();
    QWidget* cardsOf(QWidget* parent, QList<EntityCardRow> rows,
                     QList<EntityCardCommands> commands);
    void placeAddButton();
    void confirmDeleteEmployee(qint64 id);
    void confirmDeleteRole(qint64 id, const QString& name);

    EmployeeController& _controller;
    bool _isGrid = false;
    ListGridToggle* _toggle = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _pages = nullptr;
    QScrollArea* _employeesScroll = nullptr;
    QScrollArea* _rolesScroll = nullptr;
    QPushButton* _add = nullptr;
};
