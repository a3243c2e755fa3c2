/*
 * Cancels a sale's order through injected functions, after recording any refund as a cash
 * withdrawal. The refund comes first, and its failure stops everything else. Orders already
 * refunded are remembered, so a repeated call after a failed cancellation does not withdraw the
 * money twice.
 */
#include "features/caixa/controllers/pedido_sale_cancellation.h"

#include <QList>

#include <exception>

#include "features/caixa/controllers/caixa_controller.h"

PedidoSaleCancellation::PedidoSaleCancellation(CaixaController& caixa, Deps deps)
    : _caixa(caixa), _deps(std::move(deps)) {}

QCoro::Task<bool> PedidoSaleCancellation::cancelarVendaDoPedido(qint64 orderId, QString motivo,
                                                                QString label,
                                                                double valorEstorno) {
    if (valorEstorno > 0 && !_refunded.contains(orderId)) {
        if (!co_await _caixa.registrarSangria(QStringLiteral("Devolução de ") + label, valorEstorno,
                                              orderId))
            co_return false;
        _refunded.insert(orderId);
    }
    // An order that is still open elsewhere must not look cancelled here.
    bool cancelado = false;
    try {
        // A missing function or an exception leaves the result false, as a refusal does.
        if (_deps.cancelarPedido) cancelado = co_await _deps.cancelarPedido(orderId, motivo);
    } catch (const std::exception&) {
        cancelado = false;
    }
    QList<std::function<QCoro::Task<bool>(qint64)>> anulacoes;
    anulacoes.append(_deps.anularComissao);
    anulacoes.append(_deps.anularTaxaServico);
    for (const auto& anular : anulacoes) {
        // Either function may be unset, and a failure in one does not keep the other from running.
        if (!anular) continue;
        try {
            co_await anular(orderId);
        } catch (const std::exception&) {
            // Voiding the commission and service fee is best effort.
        }
    }
    // The refund mark is needed only until the cancellation succeeds.
    if (cancelado) _refunded.remove(orderId);
    co_return cancelado;
}
