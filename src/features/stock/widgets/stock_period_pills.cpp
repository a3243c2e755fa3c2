/*
 * Lays out one chip for each choice and passes taps to the binding. The pills keep no choice of
 * their own: refresh() asks the binding for the period, so it has to be called whenever that
 * changes.
 */
#include "features/stock/widgets/stock_period_pills.h"

#include <QGridLayout>
#include <QPushButton>

#include "features/stock/widgets/stock_chips.h"

StockPeriodPills::StockPeriodPills(Binding binding, const char* prefix, int perRow, QWidget* parent)
    : QWidget(parent), _binding(std::move(binding)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const QList<StockChoice>& choices = _binding.choices;
    for (int i = 0; i < choices.size(); ++i) {
        const QString period = choices[i].value;
        QPushButton* pill = stockChip(choices[i].label, QLatin1String(prefix) + period, this);
        pill->setProperty("period", period);
        connect(pill, &QPushButton::clicked, this, [this, period] { _binding.choose(period); });
        if (perRow > 0) {
            pill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // With three to a row, the fifth pill (i = 4) lands in row 1, column 1.
            grid->addWidget(pill, i / perRow, i % perRow);
        } else {
            grid->addWidget(pill, 0, i);
        }
        _pills.append(pill);
    }
    // An empty last column takes up the spare width, so the pills keep their own.
    if (perRow <= 0) grid->setColumnStretch(int(choices.size()), 1);
    refresh();
}

StockPeriodPills::~StockPeriodPills() = default;

void StockPeriodPills::refresh() {
    const QString chosen = _binding.chosen();
    // An empty period selects nothing, even if a choice had an empty value.
    for (QPushButton* pill : _pills)
        setStockChipSelected(pill, !chosen.isEmpty() && pill->property("period") == chosen);
}

QPushButton* StockPeriodPills::pill(const QString& period) const {
    for (QPushButton* pill : _pills)
        if (pill->property("period") == period) return pill;
    return nullptr;
}
