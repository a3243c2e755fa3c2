/*
 * Pure functions that turn credit-account data into display text, amounts, picker limits and the
 * JSON for the cash register. They keep no state, and apart from adicionarItem, which edits the
 * list it is given, they leave their input alone. A payment goes through baixaDoPagamento first,
 * and its result feeds both texts about change.
 */
#include "features/crediario/helpers/crediario_rules.h"

#include <QLocale>

#include "helper/text/price_converter.h"
#include "util/decimal_input_formatter.h"
#include "util/json.h"
#include "util/money_rounding.h"
#include "util/troco_helper.h"

namespace CrediarioRules {

namespace {

// 1,825 × 86,400 seconds, so leap days are not added.
constexpr qint64 cincoAnosSegundos = 157'680'000;
constexpr qint64 trintaDiasSegundos = 2'592'000;

}  // namespace

// A missing name and an empty one both give "?", while nomeOuTraco puts its dash only in place of
// a missing one.
QString inicial(const std::optional<QString>& nome) {
    if (!nome || nome->isEmpty()) return QStringLiteral("?");
    return nome->left(1).toUpper();
}

QString nomeOuTraco(const std::optional<QString>& nome) {
    return nome ? *nome : QStringLiteral("—");
}

// The match is exact and case-sensitive, and an empty optional equals neither word, so it ends as
// "Aberta".
QString statusLabel(const std::optional<QString>& status) {
    if (status == QLatin1String("paga")) return QStringLiteral("Paga");
    if (status == QLatin1String("vencida")) return QStringLiteral("Vencida");
    return QStringLiteral("Aberta");
}

QString jurosUmaDecimal(double percentual) {
    return fixedDecimals(percentual, 1);
}

QString jurosTexto(double percentual) {
    return shortestDecimalText(percentual);
}

// Without a debt there is nothing to cap: divida 0 and valor 30 give 30 applied and no change.
Baixa baixaDoPagamento(double divida, double valor) {
    if (divida <= 0) return {valor, 0};
    const TrocoLimite limite = TrocoCalc::limitar(divida, valor);
    return {limite.registrado, limite.troco};
}

QString linhaDeTroco(double divida, double valor) {
    if (divida <= 0) return QString();
    const Baixa baixa = baixaDoPagamento(divida, valor);
    if (baixa.troco <= 0) return QString();
    return QStringLiteral("Baixa ") + PriceConverter::convertPrice(baixa.aplicado) +
           QStringLiteral(" na dívida — troco de ") + PriceConverter::convertPrice(baixa.troco) +
           QLatin1Char('.');
}

QString mensagemDePagamento(const Baixa& baixa) {
    if (baixa.troco <= 0) return QStringLiteral("Pagamento registrado com sucesso!");
    return QStringLiteral("Pagamento de ") + PriceConverter::convertPrice(baixa.aplicado) +
           QStringLiteral(" registrado. Troco: ") + PriceConverter::convertPrice(baixa.troco) +
           QLatin1Char('.');
}

// Works from price and quantity, not from the stored subtotals. A missing price counts as 0 and a
// missing quantity as 1: 2 × 4.50 plus one line of 3.00 without a quantity gives 12.00.
double subtotalItens(const QList<CrediarioVendaItem>& itens) {
    double total = 0;
    for (const CrediarioVendaItem& item : itens)
        total += item.precoUnit.value_or(0) * double(item.quantidade.value_or(1));
    return total;
}

double jurosPercentual(const QString& texto) {
    return DecimalInputFormatter::parse(texto).value_or(0);
}

double jurosValor(double base, double percentual) {
    return base * percentual / 100;
}

// The base plus what jurosValor gives for the same arguments: 200 at 2.5 percent is 200 + 5 = 205.
double totalFinal(double base, double percentual) {
    return base + (base * percentual) / 100;
}

void adicionarItem(QList<CrediarioVendaItem>& itens, const CrediarioProduto& produto) {
    for (CrediarioVendaItem& item : itens) {
        if (item.productId != produto.id) continue;
        const qint64 quantidade = item.quantidade.value_or(1) + 1;
        // The line is rebuilt from a fresh item, so a field added to CrediarioVendaItem has to be
        // copied here too. The price stays the one already on the line, not produto.preco: at
        // 4.50, going from 1 to 2 makes the subtotal 9.00.
        CrediarioVendaItem maior;
        maior.productId = item.productId;
        maior.nomeItem = item.nomeItem;
        maior.precoUnit = item.precoUnit;
        maior.quantidade = quantidade;
        maior.subtotal = item.precoUnit.value_or(0) * double(quantidade);
        item = maior;
        return;
    }
    CrediarioVendaItem novo;
    novo.productId = produto.id;
    novo.nomeItem = produto.nome;
    novo.precoUnit = produto.preco;
    novo.quantidade = 1;
    novo.subtotal = produto.preco;
    itens.append(novo);
}

QList<CrediarioCliente> filtrarClientes(const QList<CrediarioCliente>& clientes,
                                        const QString& busca) {
    // Both sides are lowercased before comparing. Phones are matched as stored, so punctuation
    // counts: "99991" does not find "9999-1".
    const QString query = busca.trimmed().toLower();
    if (query.isEmpty()) return clientes;
    QList<CrediarioCliente> out;
    for (const CrediarioCliente& c : clientes) {
        if (c.nome.value_or(QString()).toLower().contains(query) ||
            c.telefone.value_or(QString()).toLower().contains(query))
            out.append(c);
    }
    return out;
}

// The spans are added as seconds to the moment agora and then cut to a date. From noon on 1
// January 2024, in UTC, the last day is 30 December 2028, because two leap days fall in between.
VencimentoLimites vencimentoLimites(const QDateTime& agora, std::optional<QDate> escolhido) {
    VencimentoLimites limites;
    limites.primeiro = agora.date();
    limites.ultimo = agora.addSecs(cincoAnosSegundos).date();
    limites.inicial = escolhido ? *escolhido : agora.addSecs(trintaDiasSegundos).date();
    return limites;
}

// The C locale keeps the text the same whatever the system language.
QString vencimentoTexto(std::optional<QDate> data) {
    if (!data) return QStringLiteral("Sem data");
    return QLocale::c().toString(*data, QStringLiteral("dd/MM/yyyy"));
}

// Needs a valid date. Month and day are padded to two digits: 7 March 2025 gives "2025-03-07".
QString vencimentoEnvio(QDate data) {
    return QString::number(data.year()) + QLatin1Char('-') +
           QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
           QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'));
}

// The final trim removes the space left by a missing name: a sale by products then reads "Venda
// Crediário -".
QString descricaoCaixa(bool porProdutos, const std::optional<QString>& nome,
                       const QString& descricao) {
    QString text = QStringLiteral("Venda Crediário - ") + nome.value_or(QString());
    if (!porProdutos) text += QStringLiteral(" (") + descricao.trimmed() + QLatin1Char(')');
    return text.trimmed();
}

// A sale without products becomes a single line with product id 0, quantity 1 and totalFinal as
// both price and subtotal, and itens is ignored. A sale by products copies its lines and ignores
// totalFinal, a parameter that hides the function of that name here.
Json itensCaixa(bool porProdutos, const QString& descricao, const QList<CrediarioVendaItem>& itens,
                double totalFinal) {
    Json out = Json::array();
    if (!porProdutos) {
        const QString nome = descricao.trimmed();
        Json item = Json::object();
        item["product_id"] = 0;
        item["nome"] = json::toStd(nome.isEmpty() ? QStringLiteral("Venda avulsa") : nome);
        item["quantidade"] = 1;
        item["preco_unitario"] = totalFinal;
        item["subtotal"] = totalFinal;
        out.push_back(std::move(item));
        return out;
    }
    for (const CrediarioVendaItem& line : itens) {
        Json item = Json::object();
        item["product_id"] = line.productId.value_or(0);
        item["nome"] = json::toStd(line.nomeItem.value_or(QStringLiteral("Item")));
        item["quantidade"] = line.quantidade.value_or(1);
        item["preco_unitario"] = line.precoUnit.value_or(0);
        item["subtotal"] = line.subtotal.value_or(0);
        out.push_back(std::move(item));
    }
    return out;
}

Json pagamentosCaixa(double totalFinal) {
    Json payment = Json::object();
    payment["method"] = "crediario";
    payment["amount"] = totalFinal;
    Json out = Json::array();
    out.push_back(std::move(payment));
    return out;
}

}  // namespace CrediarioRules
