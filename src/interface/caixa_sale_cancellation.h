#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The cancellation of a sale the cash register booked, as its deletion of a movement and the
// fiscal documents' cancellation of a sale reach it. The cash register registers it; without it
// an order cannot be cancelled.
class CaixaSaleCancellation {
public:
    virtual ~CaixaSaleCancellation() = default;
    // Records the refund withdrawal when the amount is above 0, cancels the order and voids its
    // commission and service fee; false when the refund or the order's cancellation failed.
    virtual QCoro::Task<bool> cancelarVendaDoPedido(qint64 orderId, QString motivo, QString label,
                                                    double valorEstorno) = 0;
};
