/*
 * Reads and writes the short form of a movement. Its items are not parsed: the JSON value is held
 * behind a shared pointer, which copies of the model share, so equality has to look through that
 * pointer.
 */
#include "features/caixa/domain/models/caixa_transacao_resumo_model.h"

#include "util/json.h"
#include "util/json_reader.h"

CaixaTransacaoResumoModel CaixaTransacaoResumoModel::fromJson(const Json& json) {
    const JsonReader r(json);
    const Json* itens = r.value("itens");
    // The items are copied out of the input, so the model does not depend on the JSON it was read
    // from staying alive.
    return CaixaTransacaoResumoModel{
        .id = r.integer("id"),
        .tipo = r.text("tipo"),
        .metodoPagamento = r.text("metodo_pagamento"),
        .valor = r.numberOrText("valor"),
        .descricao = r.text("descricao"),
        .itens = itens && !itens->is_null() ? std::make_shared<const Json>(*itens) : nullptr,
        .createdAt = r.text("created_at"),
    };
}

Json CaixaTransacaoResumoModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["tipo"] = json::orNull(tipo);
    out["metodo_pagamento"] = json::orNull(metodoPagamento);
    out["valor"] = json::orNull(valor);
    out["descricao"] = json::orNull(descricao);
    out["itens"] = itens ? *itens : Json(nullptr);
    out["created_at"] = json::orNull(createdAt);
    return out;
}

bool CaixaTransacaoResumoModel::operator==(const CaixaTransacaoResumoModel& other) const {
    // Comparing the pointers would make two equal movements differ when they were read separately,
    // so the values behind them are compared; two absent values are equal.
    const bool sameItens =
        (!itens && !other.itens) || (itens && other.itens && *itens == *other.itens);
    return sameItens && id == other.id && tipo == other.tipo &&
           metodoPagamento == other.metodoPagamento && valor == other.valor &&
           descricao == other.descricao && createdAt == other.createdAt;
}
