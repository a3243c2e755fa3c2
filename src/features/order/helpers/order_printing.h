#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"

// Where one print of an order goes and what it is.
struct OrderPrintOptions {
    // Only the user's own printer (the full receipt).
    bool defaultPrinterOnly = false;
    // Only the print points (the kitchen and bar tickets).
    bool skipDefaultPrinter = false;
    // The ticket that tells the stations an order was cancelled.
    bool isCancelled = false;
};

// What the order screens need of printing: the automatic kitchen tickets, the cancellation
// ticket and the reprint. Printing registers it under this interface; while nobody does, the
// order screens print nothing and go on.
class OrderPrinting {
public:
    virtual ~OrderPrinting() = default;

    // The automatic-print switches on_comanda_retirada and on_comanda_delivery.
    virtual bool comandaRetirada() const = 0;
    virtual bool comandaDelivery() const = 0;
    // The fiscal print guard; it shows its own message when it refuses.
    virtual bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) = 0;
    // True when the print was sent, false when nothing was printed; throws when printing failed.
    virtual QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> lines,
                                         OrderPrintOptions options) = 0;

    // The switch that rules an order of this type: take-away orders follow on_comanda_retirada,
    // every other order on_comanda_delivery.
    bool switchFor(const std::optional<OrderTypeValue>& orderType) const {
        return orderType == OrderType::takeAway ? comandaRetirada() : comandaDelivery();
    }
};
