#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace FiscalFixtures {

// A restaurant with emission off and the issuer half filled in: the screens open on real values
// and a save with emission on asks for the missing registration.
Json initialSettings() {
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

Json& settings(BackendDouble& backend) {
    return backend.state()["fiscal_settings"];
}

}  // namespace FiscalFixtures

void installFiscalFixtures(BackendDouble& backend) {
    if (!backend.state().contains("fiscal_settings"))
        backend.state()["fiscal_settings"] = FiscalFixtures::initialSettings();

    backend.on("GET", "/api/v1/vendor/fiscal-settings", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, {{"status", true}, {"data", FiscalFixtures::settings(backend)}});
    });
    backend.on("POST", "/api/v1/vendor/fiscal-settings",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   if (!body.is_object() || !body.value("settings", Json()).is_object())
                       return fixture::refused(422, "settings", "Configurações fiscais inválidas.");
                   FiscalFixtures::settings(backend) = body["settings"];
                   return ScriptedResponse::json(
                       200, {{"status", true}, {"message", "Configurações salvas"}});
               });
    backend.on("POST", "/api/v1/vendor/fiscal-settings/testar-conexao",
               [&backend](const RecordedRequest&) {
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
            if (request.partsNamed(QStringLiteral("certificate")).isEmpty())
                return ScriptedResponse::json(
                    422, {{"status", false}, {"message", "Arquivo do certificado ausente."}});
            if (request.formField(QStringLiteral("password")).isEmpty())
                return ScriptedResponse::json(
                    200, {{"status", false}, {"message", "Senha do certificado incorreta."}});
            Json& held = FiscalFixtures::settings(backend);
            held["certificateSubject"] = "CN=RESTAURANTE DEMONSTRACAO LTDA:12345678000199";
            held["certificateValidUntil"] = "2027-12-31";
            return ScriptedResponse::json(
                200, {{"status", true},
                      {"data",
                       {{"certificateSubject", held["certificateSubject"]},
                        {"certificateValidUntil", held["certificateValidUntil"]}}}});
        });
}
