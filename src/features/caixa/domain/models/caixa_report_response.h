#pragma once

#include <QList>

#include <optional>

#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "util/json_fwd.h"

// One page of the period cash report. Strict: a total that is not a number, or a count that is not
// an integer, fails the whole page.
struct CaixaReportResponse final {
    std::optional<qint64> totalSize;
    std::optional<double> totalVendas;
    std::optional<double> totalEntradas;
    std::optional<double> totalSaidas;
    std::optional<QList<CaixaTransacaoModel>> transacoes;

    static CaixaReportResponse fromJson(const Json& json);
};
