/*
 * Converts the house-account records from and to the back end's JSON. Each fromJson first requires
 * an object and then reads it field by field through a JsonReader, where a value of the wrong type
 * throws; the page records read their customers or movements from the "data" list. The toJson
 * functions are not exact inverses, since some leave out addresses, items or computed values.
 * Landmarks and addresses go through the helpers below, which turn some malformed values into none
 * or an empty list instead of failing.
 */
#include "features/crediario/domain/models/crediario_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The texts of a JSON array whose every element is a string; none otherwise.
std::optional<QStringList> crediarioStringArray(const Json& value) {
    // A value that is no array gives none, while an empty array gives an empty list.
    if (!value.is_array()) return std::nullopt;
    QStringList out;
    out.reserve(static_cast<qsizetype>(value.size()));
    for (const Json& element : value) {
        // One element of another type discards the whole list: ["gate", 1] gives none and not
        // ["gate"].
        if (!element.is_string()) return std::nullopt;
        out.append(json::toQString(element));
    }
    return out;
}

// Landmarks come as an array, or as the JSON text of one, depending on how the back end stored
// them; a text that is not such an array is an empty list, never a failed record.
std::optional<QStringList> crediarioLandmarks(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    // An absent key and a JSON null both give none, which a customer keeps as none and an address
    // turns into an empty list.
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) {
        const std::optional<Json> inner = json::parse(value->get_ref<const std::string&>());
        if (!inner) return QStringList();
        return crediarioStringArray(*inner).value_or(QStringList());
    }
    // For a value that is not a text, a bad element or a wrong type gives none, unlike the text
    // branch above, which falls back to an empty list.
    return crediarioStringArray(*value);
}

// Only an array of objects holds addresses; anything else is a customer without any.
QList<CrediarioEndereco> crediarioAddresses(const Json* value) {
    QList<CrediarioEndereco> out;
    if (!value || !value->is_array()) return out;
    // The elements are checked before the first one is converted, so a stray number among the
    // objects gives no addresses at all instead of a partial list. A wrongly typed field inside an
    // object still throws from CrediarioEndereco::fromJson.
    for (const Json& element : *value)
        if (!element.is_object()) return out;
    for (const Json& element : *value) out.append(CrediarioEndereco::fromJson(element));
    return out;
}

// Reads the number for its type check alone and drops the result. The page records do not store
// these values, yet one that is not an integer still throws and fails the page.
void crediarioRequireIntegerWhenPresent(const JsonReader& r, std::string_view key) {
    (void)r.integer(key);
}

Json crediarioTextArray(const QStringList& texts) {
    // Starting from an array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const QString& text : texts) out.push_back(json::toStd(text));
    return out;
}

}  // namespace

CrediarioEndereco CrediarioEndereco::fromJson(const Json& json) {
    json::requireObject(json, "crediario address");
    const JsonReader r(json);
    CrediarioEndereco e;
    e.id = r.integer("id");
    // Assigned only when there is a text, so an absent "apelido" keeps the default "Casa", while
    // an empty text replaces it.
    if (std::optional<QString> apelido = r.text("apelido")) e.apelido = std::move(*apelido);
    e.endereco = r.text("endereco").value_or(QString());
    e.pontosReferencia = crediarioLandmarks(r, "pontos_referencia").value_or(QStringList());
    const Json* padrao = r.value("is_padrao");
    // The type is tested before each get, so the text "1" or the number 1.0 gives false instead of
    // being converted or throwing.
    e.isPadrao = padrao && ((padrao->is_boolean() && padrao->get<bool>()) ||
                            (padrao->is_number_integer() && padrao->get<qint64>() == 1));
    return e;
}

Json CrediarioEndereco::toJson() const {
    Json out = Json::object();
    if (id) out["id"] = *id;
    out["apelido"] = json::toStd(apelido);
    out["endereco"] = json::toStd(endereco);
    out["pontos_referencia"] = crediarioTextArray(pontosReferencia);
    out["is_padrao"] = isPadrao;
    return out;
}

CrediarioCliente CrediarioCliente::fromJson(const Json& json) {
    json::requireObject(json, "crediario customer");
    const JsonReader r(json);
    CrediarioCliente c;
    c.id = r.integer("id");
    c.nome = r.text("nome");
    c.email = r.text("email");
    c.telefone = r.text("telefone");
    c.image = r.text("image");
    c.totalDivida = r.number("total_divida");
    c.limiteCredito = r.number("limite_credito");
    c.endereco = r.text("endereco");
    // Kept optional here, so a customer with no landmarks field differs from one with an empty
    // list.
    c.pontosReferencia = crediarioLandmarks(r, "pontos_referencia");
    c.enderecos = crediarioAddresses(r.value("enderecos"));
    return c;
}

Json CrediarioCliente::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["nome"] = orNull(nome);
    out["email"] = orNull(email);
    out["telefone"] = orNull(telefone);
    out["image"] = orNull(image);
    out["total_divida"] = orNull(totalDivida);
    out["limite_credito"] = orNull(limiteCredito);
    out["endereco"] = orNull(endereco);
    // None is written as null and an empty list as [], the same difference that fromJson keeps.
    out["pontos_referencia"] =
        pontosReferencia ? crediarioTextArray(*pontosReferencia) : Json(nullptr);
    return out;
}

CrediarioVendaItem CrediarioVendaItem::fromJson(const Json& json) {
    json::requireObject(json, "crediario sale item");
    const JsonReader r(json);
    CrediarioVendaItem item;
    item.id = r.integer("id");
    item.productId = r.integer("product_id");
    item.nomeItem = r.text("nome_item");
    item.precoUnit = r.number("preco_unit");
    item.quantidade = r.integer("quantidade");
    item.subtotal = r.number("subtotal");
    return item;
}

// A subtotal set by CrediarioCreditAccounts::addSale does not appear in this JSON, nor does the
// item's id.
Json CrediarioVendaItem::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["product_id"] = orNull(productId);
    out["nome_item"] = orNull(nomeItem);
    out["preco_unit"] = orNull(precoUnit);
    out["quantidade"] = orNull(quantidade);
    return out;
}

CrediarioTransacao CrediarioTransacao::fromJson(const Json& json) {
    json::requireObject(json, "crediario movement");
    const JsonReader r(json);
    CrediarioTransacao t;
    t.id = r.integer("id");
    t.clienteId = r.integer("cliente_id");
    t.tipo = r.text("tipo");
    t.valor = r.number("valor");
    t.valorOriginal = r.number("valor_original");
    t.jurosPercentual = r.number("juros_percentual");
    t.jurosValor = r.number("juros_valor");
    t.descricao = r.text("descricao");
    t.dataVencimento = r.text("data_vencimento");
    t.status = r.text("status");
    t.createdAt = r.text("created_at");
    t.itens = r.records<CrediarioVendaItem>("itens");
    return t;
}

Json CrediarioTransacao::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["cliente_id"] = orNull(clienteId);
    out["tipo"] = orNull(tipo);
    out["valor"] = orNull(valor);
    out["valor_original"] = orNull(valorOriginal);
    out["juros_percentual"] = orNull(jurosPercentual);
    out["juros_valor"] = orNull(jurosValor);
    out["descricao"] = orNull(descricao);
    out["data_vencimento"] = orNull(dataVencimento);
    out["status"] = orNull(status);
    out["created_at"] = orNull(createdAt);
    return out;
}

CrediarioProduto CrediarioProduto::fromJson(const Json& json) {
    json::requireObject(json, "crediario product");
    const JsonReader r(json);
    CrediarioProduto p;
    p.id = r.requireInteger("id");
    // Only the id is required. A missing name becomes an empty text and a missing price becomes 0.
    p.nome = r.text("nome").value_or(QString());
    p.preco = r.number("preco").value_or(0);
    // Without a stock type the default "unlimited" stays, and semEstoque() is then false whatever
    // "estoque" holds. With "limited" and no "estoque" the amount counts as 0, and the product is
    // out of stock.
    if (std::optional<QString> stockType = r.text("stock_type")) p.stockType = *stockType;
    p.estoque = r.integer("estoque");
    return p;
}

CrediarioPaginado CrediarioPaginado::fromJson(const Json& json) {
    json::requireObject(json, "crediario customer page");
    const JsonReader r(json);
    CrediarioPaginado page;
    page.totalSize = r.integer("total_size");
    // Of the three paging numbers only the total is kept; these two are just checked.
    crediarioRequireIntegerWhenPresent(r, "limit");
    crediarioRequireIntegerWhenPresent(r, "offset");
    page.data = r.records<CrediarioCliente>("data");
    return page;
}

CrediarioTransacaoPaginado CrediarioTransacaoPaginado::fromJson(const Json& json) {
    json::requireObject(json, "crediario movement page");
    const JsonReader r(json);
    // Unlike in the customer page, the total is checked here but not stored.
    crediarioRequireIntegerWhenPresent(r, "total_size");
    CrediarioTransacaoPaginado page;
    page.data = r.records<CrediarioTransacao>("data");
    return page;
}
