/*
 * Builds the period's totals from JSON, accepting each as a number or as numeric text; saldo is
 * taken as sent, not worked out from totalSaida and totalEntrada.
 */
#include "features/fiscal/models/fiscal_report_resumo_model.h"

#include "util/json.h"
#include "util/json_reader.h"

FiscalReportResumoModel FiscalReportResumoModel::fromJson(const Json& json) {
    const JsonReader reader(json);
    FiscalReportResumoModel out;
    out.totalSaida = reader.numberOrText("total_saida").value_or(0);
    out.totalEntrada = reader.numberOrText("total_entrada").value_or(0);
    out.saldo = reader.numberOrText("saldo").value_or(0);
    out.qtdSaida = reader.integerOrText("qtd_saida").value_or(0);
    out.qtdEntrada = reader.integerOrText("qtd_entrada").value_or(0);
    return out;
}
