/*
 * Works out the amounts, lists and texts of a payment from the entries passed in, keeping nothing
 * between calls but one constant list of keys. What is left to pay is rounded to cents before it
 * is compared, so the residue of adding doubles does not read as money owed. The labels decide
 * which keys count as known: listing drops an entry without a label, and the terminal's
 * description is built from the same label.
 */
#include "features/caixa/helpers/caixa_pagamento_rules.h"

#include <QStringList>

#include <algorithm>

#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

namespace CaixaPagamentoRules {

namespace {

// A remainder already rounded to cents is either 0 or at least 0.01, so half a cent tells the two
// apart without comparing doubles for equality.
constexpr double halfCent = 0.005;

// Empty parts are dropped before the join, so a customer with only a phone or only a debt gets no
// stray separator.
QString joinPresent(const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty()) present << part;
    return present.join(separator);
}

}  // namespace

const QList<QString>& metodos() {
    static const QList<QString> keys{dinheiro,     credito,   debito, valeAlimentacao,
                                     valeRefeicao, crediario, pix};
    return keys;
}

std::optional<QString> rotulo(const QString& metodo) {
    if (metodo == dinheiro) return QStringLiteral("Dinheiro");
    if (metodo == credito) return QStringLiteral("Crédito");
    if (metodo == debito) return QStringLiteral("Débito");
    if (metodo == valeAlimentacao) return QStringLiteral("Vale Alimentação");
    if (metodo == valeRefeicao) return QStringLiteral("Vale Refeição");
    if (metodo == crediario) return QStringLiteral("Crediário");
    if (metodo == pix) return QStringLiteral("Pix");
    return std::nullopt;
}

bool ehCartao(const QString& metodo) {
    return metodo == credito || metodo == debito;
}

double subtotal(const QList<CarrinhoItem>& carrinho) {
    double total = 0;
    for (const CarrinhoItem& line : carrinho) total += line.bruto();
    return roundToCents(total);
}

double descontoVenda(const QList<CarrinhoItem>& carrinho, double total) {
    return roundToCents(subtotal(carrinho) - total);
}

// Rounding comes before the clamp: 10.00 less 9.999 becomes 0, and 50 paid on 40 gives 0 instead
// of -10.
double faltaPagar(double total, double pago) {
    return std::max(roundToCents(total - pago), 0.0);
}

// With a total of 50 and 30 under pix, dinheiro gets 20. With 50 already under pix the remainder
// is 0, so the whole 50 comes back. An own entry of 0 does not count as an amount and takes the
// same path.
double valorNovaEntrada(const CaixaPagamentos& pagamentos, const QString& metodo, double total) {
    const auto own = pagamentos.find(metodo);
    if (own != pagamentos.end() && own->second > 0) return own->second;
    double outros = 0;
    for (const auto& [key, amount] : pagamentos)
        if (key != metodo) outros += amount;
    const double resto = std::max(roundToCents(total - outros), 0.0);
    return resto <= halfCent ? total : resto;
}

QList<QString> entradasListadas(const CaixaPagamentos& pagamentos, const QSet<QString>& naoPagos) {
    QList<QString> keys;
    for (const auto& [key, amount] : pagamentos)
        if (rotulo(key) && (amount > 0 || naoPagos.contains(key))) keys << key;
    // A method marked as unpaid may have no stored entry, so the first loop cannot find it. Such
    // keys go last, in the order of metodos(), and the contains check keeps a key from being
    // listed twice.
    for (const QString& key : metodos())
        if (naoPagos.contains(key) && !keys.contains(key)) keys << key;
    return keys;
}

int tipoPagamentoTerminal(const QString& metodo) {
    return metodo == debito ? 3 : 2;
}

QString descricaoTerminal(const QString& metodo) {
    return (QStringLiteral("Venda ") + rotulo(metodo).value_or(QString())).trimmed();
}

QString textoCartaoAprovado(const PinpdvChargeResult& result) {
    return approvedChargeText(result);
}

QList<CreditAccountCustomer> filtrarClientes(const QList<CreditAccountCustomer>& clientes,
                                             const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return clientes;
    QList<CreditAccountCustomer> found;
    for (const CreditAccountCustomer& cliente : clientes)
        if (cliente.nome.toLower().contains(q) ||
            cliente.telefone.value_or(QString()).toLower().contains(q))
            found << cliente;
    return found;
}

QString detalheCliente(const CreditAccountCustomer& cliente) {
    return joinPresent({cliente.telefone.value_or(QString()),
                        cliente.totalDivida ? QStringLiteral("Dívida: ") +
                                                  PriceConverter::convertPrice(*cliente.totalDivida)
                                            : QString()},
                       QStringLiteral("  •  "));
}

QString detalheChip(const CreditAccountCustomer& cliente) {
    return joinPresent({cliente.telefone.value_or(QString()),
                        cliente.totalDivida ? QStringLiteral("Dívida atual: ") +
                                                  PriceConverter::convertPrice(*cliente.totalDivida)
                                            : QString()},
                       QStringLiteral("  •  "));
}

}  // namespace CaixaPagamentoRules
