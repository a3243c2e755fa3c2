/*
 * Lets the user narrow the stock counts by period, moments and status, keeping the filter state
 * itself in the controller. Pills and fields read through callbacks bound to the controller and
 * write back through its setters, so the panel has no copy that could differ. Picking on the
 * calendar and applying the filter are handed out through the actions. After the controller
 * changes, refresh() has to be called for the widgets to show it.
 */
#include "features/stock/widgets/stock_balance_filter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/widgets/stock_chips.h"
#include "features/stock/widgets/stock_date_field.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_period_pills.h"

// The callbacks hold the controller by reference, so it must outlive the pills. With no preset
// selected the chosen key is an empty string.
StockPeriodPills* stockBalancePeriodPills(StockBalanceController& controller, const char* prefix,
                                          int perRow, QWidget* parent) {
    StockPeriodPills::Binding binding;
    binding.choices = StockBalanceLook::periodChoices();
    binding.chosen = [&controller] { return controller.selectedPreset().value_or(QString()); };
    binding.choose = [&controller](const QString& key) { controller.setPeriodPreset(key); };
    return new StockPeriodPills(std::move(binding), prefix, perRow, parent);
}

StockBalanceFilterPanel::StockBalanceFilterPanel(StockBalanceController& controller,
                                                 Actions actions, QWidget* parent)
    : QWidget(parent), _controller(controller), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("stockBalanceFilters"));
    QVBoxLayout* column = stockFilterCard(this);
    // The widget the card's layout belongs to; captions, pills and fields are made as its
    // children, not the panel's.
    QWidget* content = column->parentWidget();
    column->addWidget(stockFilterCaption(QStringLiteral("Período"), content));
    // Three to a row: the six side by side are wider than the panel.
    _pills = stockBalancePeriodPills(_controller, "balancePanelPill_", 3, content);
    column->addWidget(_pills);
    // dateField() takes its parent from _pills, so the pills must exist by now.
    _start = dateField(true);
    column->addWidget(_start);
    _end = dateField(false);
    column->addWidget(_end);

    column->addWidget(stockFilterCaption(QStringLiteral("Status"), content));
    auto* statuses = new QHBoxLayout;
    statuses->setSpacing(8);
    for (const StockChoice& status : StockBalanceLook::statusChoices()) {
        QPushButton* pill =
            stockCheckChip(status.label, QStringLiteral("balanceStatus_") + status.value, content);
        pill->setProperty("status", status.value);
        // Copied for the lambda, which outlives the loop variable.
        const QString value = status.value;
        connect(pill, &QPushButton::clicked, this,
                [this, value] { _controller.toggleStatusFilter(value); });
        statuses->addWidget(pill);
        _statuses.append(pill);
    }
    statuses->addStretch(1);
    column->addLayout(statuses);

    column->addSpacing(6);
    // The action is called without a check, and an empty std::function throws when called, so the
    // owner has to supply it.
    _filter = new CustomButtonWidget(
        QStringLiteral("Filtrar"), [this] { _actions.filter(); }, content);
    _filter->setObjectName(QStringLiteral("balanceFilterButton"));
    _filter->setMinimumHeight(44);
    column->addWidget(_filter);
    column->addStretch(1);
    // Comes last because it touches the pills, both date fields and the status chips.
    refresh();
}

StockBalanceFilterPanel::~StockBalanceFilterPanel() = default;

// Builds either end of the period from the same parts: start selects the label, the object name
// and the controller's getter and setter, and is passed on to pickDate so the owner knows which
// end to fill.
StockDateField* StockBalanceFilterPanel::dateField(bool start) {
    StockDateField::Binding binding;
    binding.label = start ? QStringLiteral("Data inicial") : QStringLiteral("Data final");
    // Captured by value, so the reading and writing callbacks depend on the controller alone; only
    // the calendar one needs the panel.
    StockBalanceController* balances = &_controller;
    if (start) {
        binding.value = [balances] { return balances->dateFrom(); };
        binding.typed = [balances](std::optional<QDateTime> at) {
            balances->setCustomDateFrom(std::move(at));
        };
        // Clearing uses the same setter as typing, with no moment given.
        binding.clear = [balances] { balances->setCustomDateFrom(std::nullopt); };
    } else {
        binding.value = [balances] { return balances->dateTo(); };
        binding.typed = [balances](std::optional<QDateTime> at) {
            balances->setCustomDateTo(std::move(at));
        };
        binding.clear = [balances] { balances->setCustomDateTo(std::nullopt); };
    }
    binding.pickOnCalendar = [this, start] { _actions.pickDate(start); };
    return new StockDateField(std::move(binding),
                              start ? QStringLiteral("balanceFrom") : QStringLiteral("balanceTo"),
                              _pills->parentWidget());
}

// Finds the chip by the property set at construction; a status without a chip gives nullptr.
QPushButton* StockBalanceFilterPanel::statusPill(const QString& status) const {
    for (QPushButton* pill : _statuses)
        if (pill->property("status") == status) return pill;
    return nullptr;
}

// Pulls everything anew from the controller. Past the constructor nothing in this class calls it,
// not even a click on a status chip, so the owner must call it after each change of the filters.
void StockBalanceFilterPanel::refresh() {
    _pills->refresh();
    _start->refresh();
    _end->refresh();
    for (QPushButton* pill : _statuses)
        setStockCheckChipSelected(
            pill, _controller.statusFilter().contains(pill->property("status").toString()));
}
