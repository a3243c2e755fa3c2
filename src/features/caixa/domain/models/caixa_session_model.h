#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

#include "features/caixa/domain/models/caixa_transacao_resumo_model.h"
#include "util/json_fwd.h"

// One cash-register session of a restaurant as the back end keeps it. The back end holds at most
// one open session per restaurant, and a sale may only be finished while the program holds one.
struct CaixaSessionModel final {
    std::optional<qint64> id;
    std::optional<qint64> restaurantId;
    std::optional<qint64> userId;
    std::optional<QString> operadorNome;
    // Cash in the drawer at opening.
    std::optional<double> fundoInicial;
    std::optional<QString> openedAt;
    std::optional<QString> closedAt;
    std::optional<QString> status;
    std::optional<double> totalVendas;
    std::optional<double> totalSuprimentos;
    std::optional<double> totalSangrias;
    // Sales by payment-method key, in the order the back end listed them.
    std::optional<tsl::ordered_map<QString, double>> totalPorMetodo;
    std::optional<qint64> quantidadeTransacoes;
    std::optional<double> saldoDinheiroEsperado;
    std::optional<QString> ultimaTransacaoEm;
    std::optional<QList<CaixaTransacaoResumoModel>> transacoes;

    // Only the exact word "open" is an open session; any other status, or none, is closed.
    bool isOpen() const;

    // Ids, counts and texts are strict (another JSON type throws JsonReadError); the money fields
    // are lenient, since the back end writes them as numbers or as texts with a decimal point.
    static CaixaSessionModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CaixaSessionModel&) const = default;
};
