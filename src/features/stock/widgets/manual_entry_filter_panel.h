#pragma once

#include <QWidget>

#include <functional>

#include "features/stock/widgets/stock_period_pills.h"

class CustomButtonWidget;
class ManualEntryController;
class QLabel;
class QPushButton;
class QToolButton;

// The manual entries' six period pills, bound to the controller's preset.
StockPeriodPills::Binding manualEntryPeriods(ManualEntryController& controller);

// The manual entries' filters: the period pills, the start and end dates, the supplier and
// "Filtrar". The calendar, the supplier picker and the loading are the screen's, given here.
class ManualEntryFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryFilterPanel)

public:
    struct Actions {
        std::function<void(bool start)> pickDate;
        std::function<void()> pickSupplier;
        std::function<void()> filter;
    };

    ManualEntryFilterPanel(ManualEntryController& controller, Actions actions,
                           QWidget* parent = nullptr);
    ~ManualEntryFilterPanel() override;

    void refresh();
    StockPeriodPills* pills() const { return _pills; }
    QPushButton* startField() const { return _start; }
    QPushButton* endField() const { return _end; }
    QPushButton* supplierField() const { return _supplier; }
    QToolButton* startTrailing() const { return _startTrailing; }
    QToolButton* endTrailing() const { return _endTrailing; }
    QToolButton* supplierTrailing() const { return _supplierTrailing; }
    CustomButtonWidget* filterButton() const { return _filter; }

private:
    QWidget* field(const QString& title, QPushButton*& button, QToolButton*& trailing,
                   const char* name);

    ManualEntryController& _controller;
    Actions _actions;
    StockPeriodPills* _pills = nullptr;
    QPushButton* _start = nullptr;
    QPushButton* _end = nullptr;
    QPushButton* _supplier = nullptr;
    QToolButton* _startTrailing = nullptr;
    QToolButton* _endTrailing = nullptr;
    QToolButton* _supplierTrailing = nullptr;
    CustomButtonWidget* _filter = nullptr;
};
