#pragma once

#include <QSet>

#include <functional>

#include "interface/caixa_sale_cancellation.h"

class CaixaController;

// A sale's cancellation through the neighbours that hold its parts: the refund withdrawal in the
// open session, the order's status, its commission and its service fee. A refund already
// recorded for an order whose cancellation then failed is remembered, so trying that order again
// never takes the money out of the register twice.
class PedidoSaleCancellation final : public CaixaSaleCancellation {
public:
    struct Deps final {
        // The order set to "canceled" with the reason; false when the back end refused.
        std::function<QCoro::Task<bool>(qint64 orderId, QString motivo)> cancelarPedido;
        // Best effort: their failures do not stop the cancellation.
        std::function<QCoro::Task<bool>(qint64 orderId)> anularComissao;
        std::function<QCoro::Task<bool>(qint64 orderId)> anularTaxaServico;
    };

    PedidoSaleCancellation(CaixaController& caixa, Deps deps);

    QCoro::Task<bool> cancelarVendaDoPedido(qint64 orderId, QString motivo, QString label,
                                            double valorEstorno) override;

private:
    CaixaController& _caixa;
    Deps _deps;
    QSet<qint64> _refunded;
};
