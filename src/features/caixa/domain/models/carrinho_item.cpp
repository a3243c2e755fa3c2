#include "features/caixa/domain/models/carrinho_item.h"

double CarrinhoItem::subtotal() const {
    return precoUnitario * quantidade * (1 - desconto / 100);
}

CarrinhoItem CarrinhoItem::copyWith(std::optional<double> newDesconto,
                                    std::optional<int> newQuantidade) const {
    CarrinhoItem copy = *this;
    if (newDesconto) copy.desconto = *newDesconto;
    if (newQuantidade) copy.quantidade = *newQuantidade;
    return copy;
}
