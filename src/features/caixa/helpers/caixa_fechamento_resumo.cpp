/*
 * Works out the closing figures of a cash session from its movements. calcular fills the fields in
 * one pass, and the other methods derive outgoings, result and expected cash from them when asked,
 * so they mean something only on a summary that calcular has filled.
 */
#include "features/caixa/helpers/caixa_fechamento_resumo.h"

#include "features/caixa/helpers/caixa_movimentos.h"
#include "util/money_rounding.h"

double CaixaFechamentoResumo::vendasEm(const QString& metodo) const {
    const auto it = vendasPorMetodo.find(metodo);
    // find leaves the map as it is and works on a const one; a method that sold nothing answers 0.
    return it == vendasPorMetodo.end() ? 0 : it->second;
}

double CaixaFechamentoResumo::totalSaidas() const { return roundToCents(sangrias + troco); }

double CaixaFechamentoResumo::resultadoOperacional() const {
    // The opening float is left out. Sales of 100, suprimentos of 20 and outgoings of 35 give 85.
    return roundToCents(totalVendas + suprimentos - totalSaidas());
}

double CaixaFechamentoResumo::saldoEsperadoDinheiro() const {
    // Only sales paid in cash count, but all outgoings do: 50 of float, 60 in cash sales, 20 of
    // suprimentos and 35 out give 95.
    return roundToCents(fundoInicial + vendasEm(QStringLiteral("dinheiro")) + suprimentos -
                        totalSaidas());
}

CaixaFechamentoResumo CaixaFechamentoResumo::calcular(const QList<CaixaTransacaoModel>& transacoes,
                                                      std::optional<double> fundoInicial) {
    CaixaFechamentoResumo r;
    r.fundoInicial = fundoInicial.value_or(0);
    for (const CaixaTransacaoModel& t : transacoes) {
        // A sale lacking its method or its value enters neither the map nor the total.
        if (t.tipo == CaixaMovimentos::tipoVenda && t.metodoPagamento && t.valor) {
            const double before = r.vendasEm(*t.metodoPagamento);
            r.vendasPorMetodo[*t.metodoPagamento] = roundToCents(before + *t.valor);
        } else if (t.tipo == CaixaMovimentos::tipoSuprimento) {
            r.suprimentos += t.valor.value_or(0);
        } else if (t.tipo == CaixaMovimentos::tipoSangria && t.valor) {
            // Change from a counter sale is also booked as a sangria; only its description tells
            // the two apart.
            if (CaixaMovimentos::isTrocoDeVendaPdv(t.descricao)) r.troco += *t.valor;
            else r.sangrias += *t.valor;
        }
    }
    for (const auto& [metodo, total] : r.vendasPorMetodo) r.totalVendas += total;
    r.totalVendas = roundToCents(r.totalVendas);
    r.suprimentos = roundToCents(r.suprimentos);
    r.sangrias = roundToCents(r.sangrias);
    r.troco = roundToCents(r.troco);
    return r;
}

const QList<std::pair<QString, QString>>& caixaFechamentoMetodos() {
    static const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Dinheiro"), QStringLiteral("dinheiro")},
        {QStringLiteral("Cartão Débito"), QStringLiteral("debito")},
        {QStringLiteral("Cartão Crédito"), QStringLiteral("credito")},
        {QStringLiteral("PIX"), QStringLiteral("pix")},
        {QStringLiteral("Crediário"), QStringLiteral("crediario")}};
    return rows;
}
