#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/employee/domain/models/employee_model.h"

class CustomDropdownWidget;

// The employee filter of a fee report: "Todos" (no employee) first, then each employee of the
// staff list by first and last name, cut with an ellipsis when too long; the hint while no
// employee is chosen, also again after "Todos".
class EmployeeFilterDropdown final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmployeeFilterDropdown)

public:
    static constexpr int labelWidth = 260;

    EmployeeFilterDropdown(QString hint, QList<EmployeeModel> employees,
                           std::function<void(const std::optional<EmployeeModel>&)> onChange,
                           QWidget* parent = nullptr);
    ~EmployeeFilterDropdown() override;

    // Shows the employee of that id as the one chosen, as a report opening on its kept filter
    // does; nobody is told. False when the list has no such employee.
    bool showChosen(qint64 employeeId);
    const std::optional<EmployeeModel>& chosen() const { return _chosen; }
    // What the button shows now.
    QString shownText() const;
    // A pick of the entry at a position (0 is "Todos"), as a tap on its row.
    void choose(int index);
    CustomDropdownWidget* dropdown() const;

private:
    // A new button showing the entry at a position; the hint for none.
    void rebuild(std::optional<int> shown);
    void picked(int index);

    QString _hint;
    QList<EmployeeModel> _employees;
    std::function<void(const std::optional<EmployeeModel>&)> _onChange;
    std::optional<EmployeeModel> _chosen;
    QPointer<CustomDropdownWidget> _dropdown;
};
