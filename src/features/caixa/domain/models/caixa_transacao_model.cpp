/*
 * Converts one movement, with the items sold in it, between JSON and the model. The items are
 * parsed as CaixaItemModel records, so an error in one of them is not caught here and fails the
 * movement.
 */
#include "features/caixa/domain/models/caixa_transacao_model.h"

#include "util/json.h"
#include "util/json_reader.h"

CaixaTransacaoModel CaixaTransacaoModel::fromJson(const Json& json) {
    const JsonReader r(json);
    return CaixaTransacaoModel{
        .id = r.integer("id"),
        .caixaSessionId = r.integer("caixa_session_id"),
        .tipo = r.text("tipo"),
        .metodoPagamento = r.text("metodo_pagamento"),
        .valor = r.numberOrText("valor"),
        .descricao = r.text("descricao"),
        .createdAt = r.text("created_at"),
        .orderId = r.integerOrText("order_id"),
        .orderStatus = anyText(r, "order_status"),
        .employeeName = anyText(r, "employee_name"),
        .itens = r.records<CaixaItemModel>("itens"),
    };
}

Json CaixaTransacaoModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["caixa_session_id"] = json::orNull(caixaSessionId);
    out["tipo"] = json::orNull(tipo);
    out["metodo_pagamento"] = json::orNull(metodoPagamento);
    out["valor"] = json::orNull(valor);
    out["descricao"] = json::orNull(descricao);
    out["created_at"] = json::orNull(createdAt);
    // Written as a number even when it was read as a text: "42" comes in and 42 goes out.
    out["order_id"] = json::orNull(orderId);
    out["order_status"] = json::orNull(orderStatus);
    out["employee_name"] = json::orNull(employeeName);
    // An empty list stays a list; only a movement without one gets null.
    out["itens"] = itens ? json::list(*itens) : Json(nullptr);
    return out;
}
