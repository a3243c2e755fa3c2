/*
 * Decides what the product picker shows and turns scanned, weighed and typed input into cart
 * values, then converts cart lines for a table's order. A product must pass listavel before the
 * category, subcategory and search filters are tried, and the picker receives positions in the
 * loaded list rather than copies. On the way to a table, a line that carries a cart model is
 * copied from it, while a plain line is rebuilt through produtoDaLinha and so needs the loaded
 * list. The functions change none of their arguments.
 */
#include "features/caixa/helpers/caixa_pdv_rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "util/decimal_input_formatter.h"
#include "util/money_rounding.h"
#include "util/percent_text.h"
#include "util/text_normalize_helper.h"

namespace CaixaPdvRules {

namespace {

// None means the product has no category at that position; an entry that exists without an id
// gives an empty text instead. Neither can equal a number written as text, so both fail a category
// filter.
std::optional<QString> categoryAt(const Product& product, qsizetype position) {
    if (!product.categoryIds || product.categoryIds->size() <= position) return std::nullopt;
    return product.categoryIds->at(position).id.value_or(QString());
}

}  // namespace

double precoDeVenda(const Product& product) {
    const double price = product.price.value_or(0);
    const double discount = product.discount.value_or(0);
    // A discount that is absent, zero or negative leaves the price alone. For a price of 20 and a
    // discount of 5, "percent" gives 19 and any other type gives 15.
    if (!(discount > 0)) return price;
    if (product.discountType == QStringLiteral("percent")) return price - price * discount / 100;
    return price - discount;
}

bool listavel(const Product& product) {
    return product.status == 1 && !product.multiSaborSlot;
}

bool passaFiltro(const Product& product, const Filtro& filtro) {
    if (!listavel(product)) return false;
    // Position 0 of the product's categories is taken as the category and position 1 as the
    // subcategory, so the order of that list matters. Ids are held as text, hence the number is
    // converted before the comparison.
    if (filtro.categoria) {
        const std::optional<QString> first = categoryAt(product, 0);
        if (!first || *first != QString::number(*filtro.categoria)) return false;
    }
    if (filtro.subCategoria) {
        const std::optional<QString> second = categoryAt(product, 1);
        if (!second || *second != QString::number(*filtro.subCategoria)) return false;
    }
    if (filtro.busca.isEmpty()) return true;
    return TextNormalizeHelper::matches(product.name.value_or(QString()), filtro.busca) ||
           TextNormalizeHelper::matches(product.description.value_or(QString()), filtro.busca);
}

// The result holds indexes, not products, so it is valid only for the list it was computed from
// and must be worked out again when that list changes.
QList<int> produtosVisiveis(const QList<Product>& produtos, const Filtro& filtro) {
    QList<int> rows;
    rows.reserve(produtos.size());
    for (int i = 0; i < produtos.size(); ++i)
        if (passaFiltro(produtos.at(i), filtro)) rows.append(i);
    return rows;
}

bool temOpcoes(const Product& product) {
    return (product.variations && !product.variations->isEmpty()) ||
           (product.addOns && !product.addOns->isEmpty());
}

bool disponivel(const Product& product) {
    return DateConverter::isAvailable(product.availableTimeStarts, product.availableTimeEnds);
}

std::optional<QSet<QString>> categoriasComProduto(const std::optional<QList<Product>>& produtos) {
    if (!produtos) return std::nullopt;
    QSet<QString> ids;
    for (const Product& product : *produtos)
        if (const std::optional<QString> first = categoryAt(product, 0)) ids.insert(*first);
    return ids;
}

bool ehCodigoLido(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString code = text.trimmed();
    // "789" stays a name search while " 7891 " counts as a code, because the length is taken after
    // trimming.
    return code.size() >= 4 && digits.match(code).hasMatch();
}

int colunasDaGrade(int windowWidth) {
    return windowWidth >= 500 ? 5 : 3;
}

int unidadesTotais(const QList<CarrinhoItem>& carrinho) {
    int units = 0;
    for (const CarrinhoItem& line : carrinho) units += line.quantidade;
    return units;
}

ItemPesado itemPesado(double precoPorKg, double pesoKg) {
    ItemPesado item;
    // At 39.90 per kilogram, 0.532 kg comes to 21.2268 and is stored as 21.23. The note keeps
    // three decimals of the weight, so grams stay visible.
    item.preco = roundToCents(precoPorKg * pesoKg);
    item.observacao = fixedDecimals(pesoKg, 3) + QStringLiteral(" kg × ") +
                      PriceConverter::convertPrice(precoPorKg) + QStringLiteral("/kg");
    return item;
}

QString badgeDesconto(double desconto) {
    return QLatin1Char('-') + percentOneDecimal(desconto) + QLatin1Char('%');
}

QString textoInicialDesconto(double desconto) {
    return desconto > 0 ? percentOneDecimal(desconto) : QString();
}

double lerDesconto(const QString& text) {
    // "1.234,5" is no number: it counts as none, as an empty field does.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d*[.,]?\\d*\\s*$"));
    // A sign or a letter fails the pattern and gives 0, so "-5" is no discount. An empty field
    // passes the pattern and falls back to 0 through value_or, and "150" is clamped to 100.
    if (!number.match(text).hasMatch()) return 0;
    return std::clamp(DecimalInputFormatter::parse(text).value_or(0), 0.0, 100.0);
}

QString detalhesDaLinha(const CarrinhoItem& line) {
    QStringList parts;
    if (!line.complementos.isEmpty()) parts << line.complementos;
    if (!line.observacao.isEmpty()) parts << QStringLiteral("📝 ") + line.observacao;
    return parts.join(QStringLiteral(" · "));
}

QString perguntaVincularMesa(qsizetype linhas, qint64 numeroMesa) {
    // The stem "ite" is shared: 1 line reads "1 item" and 3 lines read "3 itens". The count is of
    // lines, not of the units that unidadesTotais adds up.
    return QStringLiteral("Levar ") + QString::number(linhas) + QStringLiteral(" ite") +
           (linhas == 1 ? QStringLiteral("m") : QStringLiteral("ns")) +
           QStringLiteral(" para a Mesa ") + QString::number(numeroMesa) +
           QStringLiteral("? Os itens saem do caixa e passam a fazer parte do pedido dessa mesa.");
}

std::optional<Product> produtoDaLinha(const CarrinhoItem& line,
                                      const std::optional<QList<Product>>& produtos) {
    if (!produtos) return std::nullopt;
    // The id inside the cart model wins over the line's own productId, which serves only when the
    // model, its product or that id is absent.
    const qint64 id = line.cartModel && line.cartModel->product && line.cartModel->product->id
                          ? *line.cartModel->product->id
                          : line.productId;
    for (const Product& product : *produtos)
        if (product.id == id) return product;
    return std::nullopt;
}

QList<CaixaCartModel> linhasParaMesa(const QList<CarrinhoItem>& carrinho,
                                     const std::optional<QList<Product>>& produtos) {
    QList<CaixaCartModel> lines;
    for (const CarrinhoItem& line : carrinho) {
        if (line.cartModel) {
            // Works on a copy, so that setting the quantity leaves the cart's own model as it was.
            // This branch does not need the loaded product list.
            CaixaCartModel model = *line.cartModel;
            model.quantity = line.quantidade;
            lines.append(std::move(model));
            continue;
        }
        const std::optional<Product> product = produtoDaLinha(line, produtos);
        // Dropping the line here means the result can be shorter than the cart, so positions in
        // the two lists need not match.
        if (!product) continue;
        CaixaCartModel model;
        model.price = line.precoUnitario;
        // Both prices are the line's unit price and the discount is 0, so the table's order shows
        // no reduction for this line.
        model.discountedPrice = line.precoUnitario;
        model.discountAmount = 0;
        model.quantity = line.quantidade;
        model.isCampaign = false;
        model.product = CaixaCartModel::Product{product->id, product->name};
        if (!line.observacao.isEmpty()) model.note = line.observacao;
        lines.append(std::move(model));
    }
    return lines;
}

}  // namespace CaixaPdvRules
