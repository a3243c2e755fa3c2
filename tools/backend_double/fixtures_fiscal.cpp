/*
 * Plays the fiscal settings, the certificate upload and the repair of products without fiscal
 * codes, all on two entries of the double's JSON state. installFiscalFixtures seeds both entries
 * when absent, and its handlers then read and change them in place. The certificate upload writes
 * into the same settings object that the settings endpoints return and replace, and the connection
 * test looks there to choose its answer. A bulk update fills in codes and drops from the list the
 * products that have become complete.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

#include <algorithm>

namespace FiscalFixtures {

// A restaurant with emission off and the issuer half filled in: the screens open on real values
// and a save with emission on asks for the missing registration.
Json initialSettings() {
    // The null certificateSubject makes the connection test answer 422 until a certificate is
    // uploaded or a save supplies a subject.
    return Json::parse(R"({
        "enabled": false, "certificateSubject": null, "certificateValidUntil": null,
        "qrCodeVersion": "3.0", "idCsc": "000001", "csc": "",
        "cpfCnpj": "12.345.678/0001-99", "uf": "SP", "inscricaoEstadual": null,
        "enderecoCep": "01310-100", "enderecoLogradouro": "Avenida Paulista",
        "enderecoNumero": "1000", "enderecoComplemento": "", "enderecoBairro": "Bela Vista",
        "enderecoCidade": "São Paulo", "serieNfce": 1, "ultimoNumeroNfce": 0, "serieNfe": 1,
        "ultimoNumeroNfe": 0, "regimeTributario": "simples_nacional",
        "ambienteHomologacao": true, "imprimirComprovanteNaoFiscalAposDanfe": false,
        "emitirNfeAutomaticoPessoaJuridica": false, "motivoCancelamento": "",
        "informacoesAdicionais": "", "cpfCnpjAutorizados": [],
        "pos": {"enabled": false, "requireFinancialInstitution": false, "requireCardBrand": false,
                "requireAuthorizationNumber": false, "institutions": []},
        "defaultConfig": {"csosnIcms": "500", "reducaoBaseCalculoEfetiva": 0.0,
                          "aliquotaIcmsEfetiva": 0.0, "cstPisCofins": "99"}
    })");
}

// Gives a reference into the state, so assigning to it changes what later requests see. The entry
// must be seeded first: operator[] would otherwise create it as null.
Json& settings(BackendDouble& backend) {
    return backend.state()["fiscal_settings"];
}

// Products of the demo menu that lack a fiscal code: the verification screen and the missing-data
// dialog have something to fill in.
Json initialInvalidProducts() {
    return Json::parse(R"([
        {"id": 1, "name": "Pastel de carne", "category_id": 1, "sub_category_id": null,
         "ncm": null, "cfop": null, "csosn_cst": null},
        {"id": 2, "name": "Caldo de cana 500 ml", "category_id": "2", "sub_category_id": null,
         "ncm": "22029900", "cfop": "5102", "csosn_cst": ""},
        {"id": 3, "name": "Coxinha", "category_id": 1, "sub_category_id": null,
         "ncm": "", "cfop": "5102", "csosn_cst": "102"}
    ])");
}

// An absent key, null, an empty text and a value that is not text all count as missing, so a code
// stored as a number keeps its product on the list.
bool missing(const Json& product, const char* key) {
    const auto it = product.find(key);
    return it == product.end() || !it->is_string() || it->get<std::string>().empty();
}

// Products leave the list once every code is there, as the back end keeps it.
void applyCodes(Json& products, const Json& body) {
    const Json ids = body.value("product_ids", Json::array());
    for (Json& product : products) {
        // Ids are compared as JSON values, so 1 finds the product with id 1 but the text "1" does
        // not.
        if (std::find(ids.begin(), ids.end(), product["id"]) == ids.end()) continue;
        // Only the codes present in the body are written; the others keep their value. The body's
        // csosn goes into the field named csosn_cst.
        if (body.contains("ncm")) product["ncm"] = body["ncm"];
        if (body.contains("cfop")) product["cfop"] = body["cfop"];
        if (body.contains("csosn")) product["csosn_cst"] = body["csosn"];
    }
    // The remaining products are gathered in a new array, which avoids erasing while iterating.
    // With product_ids [1, 3] and only an ncm sent, product 3 is complete and leaves, while
    // product 1 stays because its cfop and csosn_cst are still null.
    Json kept = Json::array();
    for (const Json& product : products)
        if (missing(product, "ncm") || missing(product, "cfop") || missing(product, "csosn_cst"))
            kept.push_back(product);
    products = kept;
}

}  // namespace FiscalFixtures

// The handlers hold backend by reference, so it must outlive them.
void installFiscalFixtures(BackendDouble& backend) {
    if (!backend.state().contains("fiscal_settings"))
        backend.state()["fiscal_settings"] = FiscalFixtures::initialSettings();

    if (!backend.state().contains("fiscal_invalid_products"))
        backend.state()["fiscal_invalid_products"] = FiscalFixtures::initialInvalidProducts();
    backend.on(
        "GET", "/api/v1/vendor/fiscal-ncm/invalid-products", [&backend](const RecordedRequest&) {
            return ScriptedResponse::json(
                200, {{"status", true}, {"data", backend.state()["fiscal_invalid_products"]}});
        });
    backend.on("POST", "/api/v1/vendor/fiscal-ncm/bulk-update",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   // The object test comes first because value() throws on other types, and the
                   // array test makes the indexing of the const body that follows valid.
                   if (!body.is_object() || !body.value("product_ids", Json()).is_array() ||
                       body["product_ids"].empty())
                       return fixture::refused(422, "product_ids", "Informe os produtos.");
                   FiscalFixtures::applyCodes(backend.state()["fiscal_invalid_products"], body);
                   return ScriptedResponse::json(
                       200, {{"status", true}, {"message", "Dados fiscais atualizados"}});
               });
    backend.on("GET", "/api/v1/vendor/fiscal-settings", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, {{"status", true}, {"data", FiscalFixtures::settings(backend)}});
    });
    backend.on("POST", "/api/v1/vendor/fiscal-settings",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   if (!body.is_object() || !body.value("settings", Json()).is_object())
                       return fixture::refused(422, "settings", "Configurações fiscais inválidas.");
                   // The whole object is replaced, not merged: a key left out of the save is gone
                   // from the next read. Without certificateSubject, the connection test goes back
                   // to its 422.
                   FiscalFixtures::settings(backend) = body["settings"];
                   return ScriptedResponse::json(
                       200, {{"status", true}, {"message", "Configurações salvas"}});
               });
    backend.on("POST", "/api/v1/vendor/fiscal-settings/testar-conexao",
               [&backend](const RecordedRequest&) {
                   // The subject alone decides the answer; an absent key is read as null and so
                   // counts as no certificate.
                   const Json& held = FiscalFixtures::settings(backend);
                   if (held.value("certificateSubject", Json()).is_null())
                       return ScriptedResponse::json(
                           422, {{"message", "Nenhum certificado digital configurado."}});
                   return ScriptedResponse::json(
                       200, {{"message", "Conexão com a SEFAZ funcionando (homologação)."}});
               });
    // Any file is taken as a certificate; an empty password is the one refusal the double knows.
    backend.on(
        "POST", "/api/v1/vendor/fiscal-certificate", [&backend](const RecordedRequest& request) {
            // A missing file is an HTTP 422, but an empty password is answered with 200 and status
            // false, so the caller has to look at status and not only at the HTTP code.
            if (request.partsNamed(QStringLiteral("certificate")).isEmpty())
                return ScriptedResponse::json(
                    422, {{"status", false}, {"message", "Arquivo do certificado ausente."}});
            if (request.formField(QStringLiteral("password")).isEmpty())
                return ScriptedResponse::json(
                    200, {{"status", false}, {"message", "Senha do certificado incorreta."}});
            Json& held = FiscalFixtures::settings(backend);
            // The same subject and date are stored whatever file was sent, and the reply repeats
            // them from the settings.
            held["certificateSubject"] = "CN=RESTAURANTE DEMONSTRACAO LTDA:12345678000199";
            held["certificateValidUntil"] = "2027-12-31";
            return ScriptedResponse::json(
                200, {{"status", true},
                      {"data",
                       {{"certificateSubject", held["certificateSubject"]},
                        {"certificateValidUntil", held["certificateValidUntil"]}}}});
        });
}
