#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "features/caixa/controllers/caixa_controller.h"
#include "interface/card_terminal_charge.h"
#include "interface/credit_accounts.h"

// The payment page's rules that are not layout: the methods it knows, the amount a new entry
// takes, the entries it lists, and the texts of the card terminal and of the credit customer.
namespace CaixaPagamentoRules {

inline const QString dinheiro = QStringLiteral("dinheiro");
inline const QString credito = QStringLiteral("credito");
inline const QString debito = QStringLiteral("debito");
inline const QString valeAlimentacao = QStringLiteral("vale_alimentacao");
inline const QString valeRefeicao = QStringLiteral("vale_refeicao");
inline const QString crediario = QStringLiteral("crediario");
inline const QString pix = QStringLiteral("pix");

// The methods the page lists, in the order of its table; others are never shown.
const QList<QString>& metodos();
// The method's label ("Crédito"); none for a key the page does not know.
std::optional<QString> rotulo(const QString& metodo);
bool ehCartao(const QString& metodo);

// Before the line discounts.
double subtotal(const QList<CarrinhoItem>& carrinho);
// What the line discounts take off: the subtotal less the sale's total, both in cents.
double descontoVenda(const QList<CarrinhoItem>& carrinho, double total);
double faltaPagar(double total, double pago);
// What a method's button puts in: its own amount when it has one, else what the other entries
// leave of the total, or the whole total when nothing is left.
double valorNovaEntrada(const CaixaPagamentos& pagamentos, const QString& metodo, double total);
// The entries shown: those above 0 and the card entries whose charge failed, in the order they
// were first stored, of the known methods only.
QList<QString> entradasListadas(const CaixaPagamentos& pagamentos, const QSet<QString>& naoPagos);

// The card terminal's payment type: 3 for debit, 2 for credit.
int tipoPagamentoTerminal(const QString& metodo);
// "Venda Crédito".
QString descricaoTerminal(const QString& metodo);
// The "Cartão aprovado" snackbar's text: the amount charged and, when known, the brand and NSU.
QString textoCartaoAprovado(const PinpdvChargeResult& result);

// The customers whose name or phone holds the query, trimmed and in lower case.
QList<CreditAccountCustomer> filtrarClientes(const QList<CreditAccountCustomer>& clientes,
                                             const QString& query);
// The customer row's second line: the phone and "Dívida: " with the debt.
QString detalheCliente(const CreditAccountCustomer& cliente);
// The chip's second line: the phone and "Dívida atual: " with the debt.
QString detalheChip(const CreditAccountCustomer& cliente);

}  // namespace CaixaPagamentoRules
