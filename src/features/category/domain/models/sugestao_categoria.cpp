/*
 * Reads one name suggestion from its JSON object; a missing name becomes an empty text and a
 * missing count 0.
 */
#include "features/category/domain/models/sugestao_categoria.h"

#include "util/json.h"
#include "util/json_reader.h"

SugestaoCategoria SugestaoCategoria::fromJson(const Json& json) {
    json::requireObject(json, "category suggestion");
    const JsonReader r(json);
    SugestaoCategoria s;
    s.nome = r.text("nome").value_or(QString());
    s.usadoPor = r.integerOrText("usado_por").value_or(0);
    return s;
}
