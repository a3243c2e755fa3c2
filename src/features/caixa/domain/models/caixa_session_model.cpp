/*
 * Turns a cash session into JSON and back under the same keys. Fixed fields are read one by one
 * through a single JsonReader, while the totals by payment method go through a helper of their
 * own, because their keys are data sent by the back end. A read error is not caught here, so one
 * bad strict field fails the whole session.
 */
#include "features/caixa/domain/models/caixa_session_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A by-method total that cannot be read counts as nothing sold, not as a missing method: the
// closing screen lists every key the back end sent.
double caixaMethodTotal(const Json& value) {
    return json::numberOrText(value).value_or(0);
}

std::optional<tsl::ordered_map<QString, double>> readTotalPorMetodo(const JsonReader& r) {
    const Json* v = r.value("total_por_metodo");
    // None stands for a missing or null key, and an empty map for an empty object; toJson keeps
    // the two apart when it writes them.
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_object()) throw JsonReadError("total_por_metodo", "expected object");
    // This map keeps insertion order, so walking the object once from start to end is what
    // preserves the order of the methods.
    tsl::ordered_map<QString, double> out;
    for (auto it = v->begin(); it != v->end(); ++it)
        out[QString::fromStdString(it.key())] = caixaMethodTotal(it.value());
    return out;
}

}  // namespace

bool CaixaSessionModel::isOpen() const {
    return status && *status == QLatin1String("open");
}

CaixaSessionModel CaixaSessionModel::fromJson(const Json& json) {
    const JsonReader r(json);
    return CaixaSessionModel{
        .id = r.integer("id"),
        .restaurantId = r.integer("restaurant_id"),
        .userId = r.integer("user_id"),
        .operadorNome = r.text("operador_nome"),
        .fundoInicial = r.numberOrText("fundo_inicial"),
        .openedAt = r.text("opened_at"),
        .closedAt = r.text("closed_at"),
        .status = r.text("status"),
        .totalVendas = r.numberOrText("total_vendas"),
        .totalSuprimentos = r.numberOrText("total_suprimentos"),
        .totalSangrias = r.numberOrText("total_sangrias"),
        .totalPorMetodo = readTotalPorMetodo(r),
        .quantidadeTransacoes = r.integer("quantidade_transacoes"),
        .saldoDinheiroEsperado = r.numberOrText("saldo_dinheiro_esperado"),
        .ultimaTransacaoEm = r.text("ultima_transacao_em"),
        .transacoes = r.records<CaixaTransacaoResumoModel>("transacoes"),
    };
}

Json CaixaSessionModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["restaurant_id"] = json::orNull(restaurantId);
    out["user_id"] = json::orNull(userId);
    out["operador_nome"] = json::orNull(operadorNome);
    out["fundo_inicial"] = json::orNull(fundoInicial);
    out["opened_at"] = json::orNull(openedAt);
    out["closed_at"] = json::orNull(closedAt);
    out["status"] = json::orNull(status);
    out["total_vendas"] = json::orNull(totalVendas);
    out["total_suprimentos"] = json::orNull(totalSuprimentos);
    out["total_sangrias"] = json::orNull(totalSangrias);
    // Starting from Json::object() makes an empty map come out as an empty object and not as null.
    // The amounts go out as numbers even when they were read as texts: "12.50" comes in and 12.5
    // goes out.
    if (totalPorMetodo) {
        Json byMethod = Json::object();
        for (const auto& [key, value] : *totalPorMetodo) byMethod[json::toStd(key)] = value;
        out["total_por_metodo"] = std::move(byMethod);
    } else {
        out["total_por_metodo"] = nullptr;
    }
    out["quantidade_transacoes"] = json::orNull(quantidadeTransacoes);
    out["saldo_dinheiro_esperado"] = json::orNull(saldoDinheiroEsperado);
    out["ultima_transacao_em"] = json::orNull(ultimaTransacaoEm);
    // None becomes null and an empty list stays a list, so reading the result again gives the same
    // distinction.
    out["transacoes"] = transacoes ? json::list(*transacoes) : Json(nullptr);
    return out;
}
