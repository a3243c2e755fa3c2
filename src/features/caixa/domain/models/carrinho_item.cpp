/*
 * Works out a cart line's totals and makes changed copies of it.
 */
#include "features/caixa/domain/models/carrinho_item.h"

#include "util/money_rounding.h"

double CarrinhoItem::bruto() const {
    return roundToCents(precoUnitario * quantidade);
}

double CarrinhoItem::subtotal() const {
    // Rounded once, after the discount: 3 × 3.33 less 10 percent is 8.991, so 8.99.
    return roundToCents(precoUnitario * quantidade * (1 - desconto / 100));
}

CarrinhoItem CarrinhoItem::copyWith(std::optional<double> newDesconto,
                                    std::optional<int> newQuantidade) const {
    CarrinhoItem copy = *this;
    if (newDesconto) copy.desconto = *newDesconto;
    if (newQuantidade) copy.quantidade = *newQuantidade;
    return copy;
}
