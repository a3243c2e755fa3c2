#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

#include "features/caixa/domain/models/caixa_transacao_model.h"

// The closing summary of a session, worked out from its movements as the closing screen shows it.
struct CaixaFechamentoResumo final {
    // Every method that sold, in the order first seen; methods without a row count in the total.
    tsl::ordered_map<QString, double> vendasPorMetodo;
    double totalVendas = 0;
    double suprimentos = 0;
    double sangrias = 0;
    double troco = 0;
    double fundoInicial = 0;

    double vendasEm(const QString& metodo) const;
    double totalSaidas() const;
    double resultadoOperacional() const;
    double saldoEsperadoDinheiro() const;

    static CaixaFechamentoResumo calcular(const QList<CaixaTransacaoModel>& transacoes,
                                          std::optional<double> fundoInicial);
};

// The rows of the closing screen's sales block: label and method key, in their order.
const QList<std::pair<QString, QString>>& caixaFechamentoMetodos();
