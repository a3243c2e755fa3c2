#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"

// What the kanban needs of printing to send a kitchen ticket when an order goes into preparation.
// Printing registers it under this interface; while nobody does, no ticket is printed.
class KitchenTicketPrinting {
public:
    virtual ~KitchenTicketPrinting() = default;

    // The automatic-print switches on_comanda_retirada and on_comanda_delivery.
    virtual bool comandaRetirada() const = 0;
    virtual bool comandaDelivery() const = 0;
    // The fiscal print guard; it shows its own message when it refuses.
    virtual bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) = 0;
    virtual QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> lines,
                                         bool defaultPrinterOnly, bool skipDefaultPrinter) = 0;

    // The switch that rules an order of this type: take-away orders follow on_comanda_retirada,
    // every other order on_comanda_delivery.
    bool switchFor(const std::optional<QString>& orderType) const {
        return orderType == QStringLiteral("take_away") ? comandaRetirada() : comandaDelivery();
    }
};
