/*
 * Turns a request to void a range of document numbers into JSON and back, filling gaps on the way
 * in, so that an absent series or number is read as 0 and written out again as 0.
 */
#include "features/fiscal/models/inutilizacao_model.h"

#include "util/json.h"
#include "util/json_reader.h"

QString inutilizacaoModeloLabel(InutilizacaoModelo modelo) {
    return modelo == InutilizacaoModelo::nfe ? QStringLiteral("NF-e") : QStringLiteral("NFC-e");
}

InutilizacaoModel InutilizacaoModel::fromJson(const Json& json) {
    json::requireObject(json, "InutilizacaoModel");
    const JsonReader reader(json);
    InutilizacaoModel out;
    out.id = reader.integer("id");
    // An absent "modelo" compares unequal to the text, so it falls to nfce, as does any text other
    // than exactly "nfe", such as "NFE".
    out.modelo = reader.text("modelo") == QStringLiteral("nfe") ? InutilizacaoModelo::nfe
                                                                : InutilizacaoModelo::nfce;
    out.serie = reader.integer("serie").value_or(0);
    out.numeroInicial = reader.integer("numero_inicial").value_or(0);
    out.numeroFinal = reader.integer("numero_final").value_or(0);
    out.justificativa = reader.text("justificativa").value_or(QString());
    out.status = reader.text("status").value_or(QStringLiteral("pendente"));
    out.createdAt = reader.text("created_at");
    return out;
}

Json InutilizacaoModel::toJson() const {
    Json out = Json::object();
    // Of the keys written here, id and created_at are the ones that can be null, as the other
    // members are not optional.
    out["id"] = json::orNull(id);
    out["modelo"] = modelo == InutilizacaoModelo::nfe ? "nfe" : "nfce";
    out["serie"] = serie;
    out["numero_inicial"] = numeroInicial;
    out["numero_final"] = numeroFinal;
    out["justificativa"] = json::toStd(justificativa);
    out["status"] = json::toStd(status);
    out["created_at"] = json::orNull(createdAt);
    return out;
}
