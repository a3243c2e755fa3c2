#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "util/json_fwd.h"

// The rules the credit screens and sheets show and send, kept apart from the widgets so that
// they are tested without a window.
namespace CrediarioRules {

// The first letter of the name in capitals, "?" without a name.
QString inicial(const std::optional<QString>& nome);
// "—" without a name.
QString nomeOuTraco(const std::optional<QString>& nome);
// "Paga", "Vencida", or "Aberta" for any other status or none.
QString statusLabel(const std::optional<QString>& status);
// The rate of a stored sale, always with one decimal: 3 → "3.0".
QString jurosUmaDecimal(double percentual);
// The rate typed in the sale sheet, with at least one decimal: 2 → "2.0", 2.25 → "2.25".
QString jurosTexto(double percentual);

// A payment takes off the debt at most what is owed; the rest is change to hand back. Without a
// debt the whole amount goes to the account.
struct Baixa final {
    double aplicado = 0;
    double troco = 0;
};
Baixa baixaDoPagamento(double divida, double valor);
// "Baixa X na dívida — troco de Y." while there is change; empty otherwise.
QString linhaDeTroco(double divida, double valor);
QString mensagemDePagamento(const Baixa& baixa);

// The credit sale's amounts, none of them rounded.
double subtotalItens(const QList<CrediarioVendaItem>& itens);
// "," reads as the decimal point; a text that does not read as one number is 0.
double jurosPercentual(const QString& texto);
double jurosValor(double base, double percentual);
double totalFinal(double base, double percentual);

// The same product again adds one to its line; a new one gets a line of its own at the end.
void adicionarItem(QList<CrediarioVendaItem>& itens, const CrediarioProduto& produto);
// Customers whose name or phone holds the query, in any case; an empty query keeps all.
QList<CrediarioCliente> filtrarClientes(const QList<CrediarioCliente>& clientes,
                                        const QString& busca);

// The due-date picker's days: from today to 1,825 days of 24 hours ahead, opening on the date
// chosen or 30 days ahead.
struct VencimentoLimites final {
    QDate primeiro;
    QDate ultimo;
    QDate inicial;
};
VencimentoLimites vencimentoLimites(const QDateTime& agora, std::optional<QDate> escolhido);
// "dd/MM/yyyy", or "Sem data".
QString vencimentoTexto(std::optional<QDate> data);
// What the back end receives: year, then month and day of two digits.
QString vencimentoEnvio(QDate data);

// How the credit sale is booked in the open cash-register session: its description, its items
// without interest, and one "crediario" payment of the total with interest.
QString descricaoCaixa(bool porProdutos, const std::optional<QString>& nome,
                       const QString& descricao);
Json itensCaixa(bool porProdutos, const QString& descricao, const QList<CrediarioVendaItem>& itens,
                double totalFinal);
Json pagamentosCaixa(double totalFinal);

}  // namespace CrediarioRules
