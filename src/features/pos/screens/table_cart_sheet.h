#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/table/domain/models/restaurant_table_model.h"

class AuthController;
class EmployeeController;
class PosController;
class ProfileController;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The sheet in which a table order's cart is reviewed and sent: the lines with their controls,
// the table's general note, the amounts the order will carry, who is taking the order and the
// place button.
class TableCartSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableCartSheet)

public:
    // The cart, who may take the order, and the restaurant; built with the table order screen's.
    struct Deps {
        PosController* pos = nullptr;
        EmployeeController* employees = nullptr;
        AuthController* auth = nullptr;
        // The signed-in restaurant, for the amounts.
        const ProfileController* profile = nullptr;
    };
    struct Inputs {
        Deps deps;
        RestaurantTableModel table;
        // The screen's note field: the sheet edits its text.
        QPointer<QPlainTextEdit> generalNote;
        std::function<QCoro::Task<>(std::optional<EmployeeModel>)> placeOrder;
        std::function<void(int)> editLine;
    };

    explicit TableCartSheet(Inputs inputs, QWidget* parent = nullptr);
    ~TableCartSheet() override;

    static void open(Inputs inputs);

    bool loading() const { return _loading; }
    const std::optional<EmployeeModel>& chosenEmployee() const { return _chosen; }
    const QList<EmployeeModel>& employees() const { return _employees; }
    void choose(std::optional<EmployeeModel> employee);
    // The place button's flow.
    QCoro::Task<> place();
    QCoro::Task<> loadEmployees();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* _header(QWidget* parent);
    QWidget* _employeeRow(QWidget* parent);
    void _showEmployeeSelector();
    QCoro::Task<bool> _showNoEmployeeDialog();

    Inputs _inputs;
    PosController* _pos = nullptr;
    std::optional<EmployeeModel> _chosen;
    QList<EmployeeModel> _employees;
    bool _loading = true;
    bool _skipWarning = false;
    bool _placing = false;
    QList<bool> _available;
    QWidget* _panel = nullptr;
    QVBoxLayout* _content = nullptr;
    QPlainTextEdit* _note = nullptr;
};
