#include "features/caixa/controllers/caixa_controller.h"

void CaixaController::removerPagamento(const QString& metodo) {
    _cartoesAprovados.remove(metodo);
    _cartoesNaoPagos.remove(metodo);
    setValorPagamento(metodo, 0);
}

void CaixaController::registrarCobrancaCartao(const QString& metodo,
                                              std::optional<double> valorAprovado) {
    if (valorAprovado) {
        _cartoesNaoPagos.remove(metodo);
        _cartoesAprovados.insert(metodo);
        setValorPagamento(metodo, *valorAprovado);
        return;
    }
    _cartoesAprovados.remove(metodo);
    _cartoesNaoPagos.insert(metodo);
    // The entry keeps its place in the payment, at nothing, so the cashier sees which one failed.
    if (_pagamentos.contains(metodo)) _pagamentos[metodo] = 0;
    notify();
}
