#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class CustomButtonWidget;
class QPushButton;
class StockBalanceController;
class StockDateField;
class StockPeriodPills;

// The period pills of the stock counts, bound to the controller's preset.
StockPeriodPills* stockBalancePeriodPills(StockBalanceController& controller, const char* prefix,
                                          int perRow, QWidget* parent);

// The stock counts' filters: the period pills, the start and end moments, the two states and
// "Filtrar". None of them reloads the list; the calendar and the loading are the screen's.
class StockBalanceFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceFilterPanel)

public:
    struct Actions {
        std::function<void(bool start)> pickDate;
        std::function<void()> filter;
    };

    StockBalanceFilterPanel(StockBalanceController& controller, Actions actions,
                            QWidget* parent = nullptr);
    ~StockBalanceFilterPanel() override;

    void refresh();
    StockPeriodPills* pills() const { return _pills; }
    StockDateField* startField() const { return _start; }
    StockDateField* endField() const { return _end; }
    // By status: "pending", "finalized".
    QPushButton* statusPill(const QString& status) const;
    CustomButtonWidget* filterButton() const { return _filter; }

private:
    StockDateField* dateField(bool start);

    StockBalanceController& _controller;
    Actions _actions;
    StockPeriodPills* _pills = nullptr;
    StockDateField* _start = nullptr;
    StockDateField* _end = nullptr;
    QList<QPushButton*> _statuses;
    CustomButtonWidget* _filter = nullptr;
};
