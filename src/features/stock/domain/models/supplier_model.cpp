/*
 * Reads a supplier from the back end's answer and writes the body that creates one. Reading is
 * strict about types, as an exception from the reader is not caught here, while a missing name or
 * document becomes an empty text and the other texts stay none.
 */
#include "features/stock/domain/models/supplier_model.h"

#include "util/json.h"
#include "util/json_reader.h"

SupplierModel SupplierModel::fromJson(const Json& json) {
    json::requireObject(json, "supplier");
    const JsonReader r(json);
    SupplierModel s;
    s.id = r.requireInteger("id");
    s.name = r.text("name").value_or(QString());
    s.corporateName = r.text("corporate_name");
    s.document = r.text("document").value_or(QString());
    s.phone = r.text("phone");
    s.address = r.text("address");
    s.ie = r.text("ie");
    s.cep = r.text("cep");
    s.logradouro = r.text("logradouro");
    s.numero = r.text("numero");
    s.complemento = r.text("complemento");
    s.bairro = r.text("bairro");
    s.cidade = r.text("cidade");
    s.status = r.trueOrOne("status");
    return s;
}

Json NewSupplier::toJson() const {
    Json body = Json::object();
    body["name"] = json::toStd(name);
    body["corporate_name"] = json::toStd(corporateName);
    body["document"] = json::toStd(document);
    body["phone"] = json::toStd(phone);
    body["address"] = json::toStd(address);
    // The table points at the members instead of copying them, which holds because it lives only
    // during this call.
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"ie", &ie},
        {"cep", &cep},
        {"logradouro", &logradouro},
        {"numero", &numero},
        {"complemento", &complemento},
        {"bairro", &bairro},
        {"cidade", &cidade}};
    // None and empty are both left out, but a text of blanks is sent as it is.
    for (const auto& [key, value] : optional)
        if (*value && !(*value)->isEmpty()) body[key] = json::toStd(**value);
    return body;
}
