#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// How long after a payment view closes the sale it took is printed: the print's feedback dialog
// then stands over the screen below, not over the view on its way out. The cash register and the
// tables take it as an option of their own of the same name.
inline constexpr int printAfterPaymentViewMs = 350;

// The end of a sale as the counter sale and the fiscal documents reach it: the sale-finishing
// dialog that waits for the fiscal document and prints the receipt, the receipt shared as text,
// and a ready text sent to the default printer. The printing feature registers it; where none is
// registered nothing is shown or printed.
class SaleFinishing {
public:
    virtual ~SaleFinishing() = default;

    // Opens the sale-finishing dialog for a registered order, waits for its fiscal document and
    // prints it. Completes when the print is over, not when the dialog closes. Without
    // respectAutoPrintSettings the receipt prints whatever the automatic-print switches say.
    virtual QCoro::Task<> finalizeSaleWithFeedback(qint64 orderId,
                                                   bool respectAutoPrintSettings) = 0;
    // Offers the order's receipt as text to the customer.
    virtual QCoro::Task<> shareOrderReceipt(qint64 orderId) = 0;
    // True when the text went to the default printer.
    virtual QCoro::Task<bool> sendRawText(QString text) = 0;
};
