/*
 * Keeps the cart lines of the counter sale and derives from them what the rest of the sale needs.
 * Lines come in either as a bare product or as a configured cart model, and later changes find
 * them by id. The rounded total is what payments are measured against and what the registration
 * sends. Once a sale is fully registered, the cart is emptied together with its payment state,
 * while the last sale's order and time stay behind for a limited window.
 */
#include "features/caixa/controllers/caixa_controller.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "features/caixa/controllers/caixa_controller_private.h"
#include "util/clock.h"
#include "util/money_rounding.h"

void CaixaController::forgetLastSaleWhenCartEmpty() {
    // A new cart is a new sale: the reprint offer of the last one goes with its first line.
    if (!_carrinho.isEmpty()) return;
    _ultimaVendaOrderId.reset();
    _ultimaVendaEm.reset();
}

void CaixaController::adicionarAoCarrinho(const QString& nome, qint64 productId,
                                          double precoUnitario, const QString& observacao) {
    // Must run before the append, since it acts only while the cart is still empty.
    forgetLastSaleWhenCartEmpty();
    CarrinhoItem item;
    item.id = _proximoItemId++;
    item.productId = productId;
    item.nome = nome;
    item.precoUnitario = precoUnitario;
    item.quantidade = 1;
    item.desconto = 0;
    item.observacao = observacao;
    _carrinho.append(item);
    notify();
}

// Joins variations, add-ons and flavors into one text, in that order: a variation Size of type
// Large and an add-on Bacon taken twice give "Size: Large · Bacon x2".
QString CaixaController::complementosDe(const CaixaCartModel& cartModel) {
    QStringList parts;
    QStringList variations;
    for (const CaixaCartModel::Variation& v : cartModel.variation)
        if (!v.type.isEmpty()) variations << v.name + QStringLiteral(": ") + v.type;
    parts << variations.join(QStringLiteral(", "));
    QStringList addOns;
    for (const CaixaCartModel::AddOn& addOn : cartModel.addOns) {
        const int quantity = cartModel.addOnQuantity(addOn.id);
        addOns << (quantity >= 2 ? addOn.name + QStringLiteral(" x") + QString::number(quantity)
                                 : addOn.name);
    }
    parts << addOns.join(QStringLiteral(", "));
    parts << cartModel.flavors.join(QStringLiteral(" + "));
    // Groups with nothing chosen joined to an empty string; left in, they would leave stray
    // separators.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

void CaixaController::adicionarCartModelAoCarrinho(const CaixaCartModel& cartModel,
                                                   std::optional<int> cartItemId) {
    if (!cartItemId) forgetLastSaleWhenCartEmpty();
    CarrinhoItem item;
    // An edited line keeps its id and its place in the cart; an id that is not found is appended
    // at the end.
    item.id = cartItemId ? *cartItemId : _proximoItemId++;
    item.productId = cartModel.product ? cartModel.product->id.value_or(0) : 0;
    item.nome = cartModel.product ? cartModel.product->name.value_or(QString()) : QString();
    // Add-ons are folded into the unit price, so they are not charged as separate lines.
    item.precoUnitario = cartModel.discountedPrice.value_or(0) + cartModel.addOnsTotal();
    item.quantidade = cartModel.quantity.value_or(1);
    item.desconto = 0;
    item.complementos = complementosDe(cartModel);
    item.observacao = cartModel.note.value_or(QString());
    item.cartModel = cartModel;
    if (cartItemId) {
        for (CarrinhoItem& line : _carrinho) {
            if (line.id == *cartItemId) {
                line = item;
                notify();
                return;
            }
        }
    }
    _carrinho.append(item);
    notify();
}

void CaixaController::alterarQuantidade(int id, int quantidade) {
    if (quantidade <= 0) {
        removerDoCarrinho(id);
        return;
    }
    for (CarrinhoItem& line : _carrinho) {
        if (line.id != id) continue;
        line = line.copyWith(std::nullopt, quantidade);
        // The POS order, the table order and a later edit read the kept line: it must say what
        // the cart shows.
        if (line.cartModel) line.cartModel->quantity = quantidade;
        notify();
        return;
    }
}

void CaixaController::removerDoCarrinho(int id) {
    _carrinho.removeIf([id](const CarrinhoItem& line) { return line.id == id; });
    notify();
}

void CaixaController::setDesconto(int id, double desconto) {
    for (CarrinhoItem& line : _carrinho) {
        if (line.id != id) continue;
        // NaN is caught first because std::clamp would return it unchanged.
        line = line.copyWith(std::isnan(desconto) ? 0.0 : std::clamp(desconto, 0.0, 100.0));
        notify();
        return;
    }
}

void CaixaController::limparCarrinho() {
    _carrinho = {};
    _pagamentos = {};
    _crediarioCliente.reset();
    _cartoesAprovados.clear();
    _cartoesNaoPagos.clear();
    _proximoItemId = 0;
    // A registration still running holds its own shared pointer, so this reset does not destroy
    // its state.
    _vendaEmAndamento.reset();
    notify();
}

double CaixaController::totalCarrinho() const {
    double total = 0;
    for (const CarrinhoItem& line : _carrinho) total += line.subtotal();
    // A sum of whole cents, without the float's noise.
    return roundToCents(total);
}

bool CaixaController::temUltimaVenda() const {
    // Starting a registration clears the order but not the time, so both are checked.
    if (!_ultimaVendaOrderId || !_ultimaVendaEm) return false;
    return _ultimaVendaEm->msecsTo(Clock::now()) < ultimaVendaJanelaMs;
}
