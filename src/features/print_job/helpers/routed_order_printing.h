#pragma once

#include <functional>

#include "features/order/helpers/order_printing.h"

class FiscalPrintGuard;
class PrinterController;
class PrintRouting;

// The order screens' printing answered by the print routing: their kitchen tickets, cancellation
// tickets and reprints go where the printers and print points say.
class RoutedOrderPrinting final : public OrderPrinting {
public:
    RoutedOrderPrinting(PrintRouting& routing, PrinterController& printer,
                        std::function<const FiscalPrintGuard*()> guard);

    bool comandaRetirada() const override;
    bool comandaDelivery() const override;
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) override;
    // Throws when a send the settings asked for did not go out (the send path has shown why).
    QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> lines,
                                 OrderPrintOptions options) override;

private:
    PrintRouting& _routing;
    PrinterController& _printer;
    std::function<const FiscalPrintGuard*()> _guard;
};
