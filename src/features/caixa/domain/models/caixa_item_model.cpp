/*
 * Reads a sold item from the back end's JSON and writes it back under the same keys. The two name
 * lists have their own reader, because their elements may be something other than texts.
 */
#include "features/caixa/domain/models/caixa_item_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Names are shown, never compared with anything: whatever each element is, its text form will do.
std::optional<QStringList> caixaItemNames(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    // A missing key and a null both give none, which keeps "no list sent" apart from an empty
    // list. A value of another type throws and fails the item.
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_array()) throw JsonReadError(std::string(key), "expected list");
    QStringList out;
    out.reserve(static_cast<qsizetype>(v->size()));
    for (const Json& element : *v)
        out.append(element.is_string() ? json::toQString(element) : json::toText(element));
    return out;
}

}  // namespace

CaixaItemModel CaixaItemModel::fromJson(const Json& json) {
    const JsonReader r(json);
    return CaixaItemModel{
        .productId = r.integer("product_id"),
        .nome = r.text("nome"),
        .quantidade = r.integer("quantidade"),
        .precoUnitario = r.numberOrText("preco_unitario"),
        .subtotal = r.numberOrText("subtotal"),
        .note = anyText(r, "note"),
        .addOnNames = caixaItemNames(r, "add_on_names"),
        .variationNames = caixaItemNames(r, "variation_names"),
    };
}

// Each key is written on every call, with null for a field that is none, so the object has the
// same shape for every item.
Json CaixaItemModel::toJson() const {
    Json out = Json::object();
    out["product_id"] = json::orNull(productId);
    out["nome"] = json::orNull(nome);
    out["quantidade"] = json::orNull(quantidade);
    out["preco_unitario"] = json::orNull(precoUnitario);
    out["subtotal"] = json::orNull(subtotal);
    out["note"] = json::orNull(note);
    out["add_on_names"] = json::orNull(addOnNames);
    out["variation_names"] = json::orNull(variationNames);
    return out;
}
