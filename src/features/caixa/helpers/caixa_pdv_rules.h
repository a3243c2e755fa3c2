#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "features/caixa/domain/models/caixa_cart_model.h"
#include "features/caixa/domain/models/carrinho_item.h"
#include "features/restaurant/domain/models/product.h"

// The counter sale's rules that are not layout: which products the picker offers, at what price,
// how a code that was read is taken, how a weighed label becomes a line, and how the cart's lines
// travel to a table. The screens call them; tests and the benchmark run them without a window.
namespace CaixaPdvRules {

// The filters of the product picker; the search text is already normalised.
struct Filtro final {
    std::optional<qint64> categoria;
    std::optional<qint64> subCategoria;
    QString busca;
};

// The price a product sells at: its price less its percent or amount discount.
double precoDeVenda(const Product& product);
// On sale and not a multi-flavour slot.
bool listavel(const Product& product);
bool passaFiltro(const Product& product, const Filtro& filtro);
// The positions in `produtos` of the products the picker shows, in the list's order.
QList<int> produtosVisiveis(const QList<Product>& produtos, const Filtro& filtro);
// With a variation or an add-on, a product is added through the customisation sheet.
bool temOpcoes(const Product& product);
// Whether the daily selling window holds the current time.
bool disponivel(const Product& product);
// The category ids (as text) that some loaded product has first; none before the list arrives,
// when every category is offered.
std::optional<QSet<QString>> categoriasComProduto(const std::optional<QList<Product>>& produtos);
// A submitted search text that is a code read by the scanner: at least four digits and nothing
// else, once trimmed.
bool ehCodigoLido(const QString& text);
// 5 columns from 500 pixels of window width, 3 below.
int colunasDaGrade(int windowWidth);

// The units of all the cart's lines.
int unidadesTotais(const QList<CarrinhoItem>& carrinho);

// A weighed item as one cart line.
struct ItemPesado final {
    // Price per kilogram × weight, to the cent.
    double preco = 0;
    // "0.532 kg × R$ 10.00/kg".
    QString observacao;
};
ItemPesado itemPesado(double precoPorKg, double pesoKg);

// "-10%", "-12.5%": the cart card's discount badge.
QString badgeDesconto(double desconto);
// The discount field's first text: empty for none, "10" or "12.5".
QString textoInicialDesconto(double desconto);
// The discount typed, with "," as the decimal point, clamped to 0..100; 0 when it does not read.
double lerDesconto(const QString& text);
// The card's details line: the options and "📝 " + the note, joined by " · ".
QString detalhesDaLinha(const CarrinhoItem& line);

// The question of the send-to-table dialog, for a cart of `linhas` lines.
QString perguntaVincularMesa(qsizetype linhas, qint64 numeroMesa);
// The cart's lines as the table's order takes them: a customised line as it is (with the line's
// quantity), any other built from its product in the loaded list; lines whose product is not
// there are left out. The line's discount does not travel.
QList<CaixaCartModel> linhasParaMesa(const QList<CarrinhoItem>& carrinho,
                                     const std::optional<QList<Product>>& produtos);
// The product of a cart line: its cart model's, else the loaded product with its id.
std::optional<Product> produtoDaLinha(const CarrinhoItem& line,
                                      const std::optional<QList<Product>>& produtos);

}  // namespace CaixaPdvRules
