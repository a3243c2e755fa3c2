#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "features/stock/helpers/stock_item_look.h"

class QPushButton;

// The period pills of a stock list: the one of the chosen period filled, none when the dates
// were set by hand. A tap chooses a period and loads nothing.
class StockPeriodPills final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockPeriodPills)

public:
    struct Binding {
        // The pills' periods and labels, in order.
        QList<StockChoice> choices;
        // The period chosen now; empty for none.
        std::function<QString()> chosen;
        std::function<void(const QString& period)> choose;
    };

    // prefix: the start of each pill's object name, the period after it. perRow: the pills share
    // rows of that many, filling the width; 0 keeps them in one row at their own widths.
    StockPeriodPills(Binding binding, const char* prefix, int perRow, QWidget* parent = nullptr);
    ~StockPeriodPills() override;

    void refresh();
    QPushButton* pill(const QString& period) const;

private:
    Binding _binding;
    QList<QPushButton*> _pills;
};
