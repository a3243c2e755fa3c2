#pragma once

#include <QString>

#include <optional>

#include "features/caixa/domain/models/caixa_cart_model.h"

// One line of the counter-sale cart: a product at a price (a weighed item included), or a
// customised line that keeps the order line it was built from.
struct CarrinhoItem final {
    // Unique within one cart only: ids start again at 0 with every emptied cart.
    int id = 0;
    qint64 productId = 0;
    QString nome;
    // Options included.
    double precoUnitario = 0;
    int quantidade = 1;
    // Percent, 0 to 100.
    double desconto = 0;
    // One-line summary of the chosen options; empty for plain lines.
    QString complementos;
    QString observacao;
    std::optional<CaixaCartModel> cartModel;

    // Before the line's discount: price × quantity, in cents.
    double bruto() const;
    // After the line's discount, rounded to the cent where it is worked out, so the screen, the
    // movements and the receipt all add the same cents.
    double subtotal() const;
    CarrinhoItem copyWith(std::optional<double> newDesconto,
                          std::optional<int> newQuantidade = std::nullopt) const;

    bool operator==(const CarrinhoItem&) const = default;
};
