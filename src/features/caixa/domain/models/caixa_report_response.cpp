/*
 * Reads one report page from JSON; the totals go through number, not the numberOrText used for
 * movement amounts, so a total sent as text is refused.
 */
#include "features/caixa/domain/models/caixa_report_response.h"

#include "util/json.h"
#include "util/json_reader.h"

CaixaReportResponse CaixaReportResponse::fromJson(const Json& json) {
    const JsonReader r(json);
    return CaixaReportResponse{
        .totalSize = r.integer("total_size"),
        .totalVendas = r.number("total_vendas"),
        .totalEntradas = r.number("total_entradas"),
        .totalSaidas = r.number("total_saidas"),
        .transacoes = r.records<CaixaTransacaoModel>("transacoes"),
    };
}
