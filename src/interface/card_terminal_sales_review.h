#pragma once

#include <qcoro/qcorotask.h>

// The page of the sales made straight on the card terminal, where they are reviewed and put into
// the open cash session. The card terminal registers it; the cash register's closing stands below
// the card terminal and finds it here instead of including its screen.
class CardTerminalSalesReview {
public:
    virtual ~CardTerminalSalesReview() = default;
    // Pushes the page and completes when it closes.
    virtual QCoro::Task<> reviewExpressSales() = 0;
};
