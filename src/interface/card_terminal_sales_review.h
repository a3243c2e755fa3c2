#pragma once

#include <qcoro/qcorotask.h>

// The pages of the sales made straight on the card terminal, where they are reviewed and put into
// the open cash session, and of its pre-sale queue. The card terminal registers it; the cash register's closing stands below
// the card terminal and finds it here instead of including its screen.
class CardTerminalSalesReview {
public:
    virtual ~CardTerminalSalesReview() = default;
    // Pushes the page and completes when it closes.
    virtual QCoro::Task<> reviewExpressSales() = 0;
    // The page of the pre-sales still waiting on the terminal, pushed likewise; a terminal that
    // offers no such page opens nothing.
    virtual QCoro::Task<> reviewPresaleQueue() { co_return; }
};
