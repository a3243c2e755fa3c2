/*
 * Answers two kinds of question about an order's fiscal document: its status, looked up by order
 * id, and the XML of the authorised ones. Both answers are built from documentOf, so the key and
 * protocol inside the XML equal those the lookup returns. No backend state is read or changed, so
 * a repeated request gets the same answer.
 */
#include "fixtures.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace FiscalStatusFixtures {

// Used both to register the route and to cut the order id off the path, so the two can't drift
// apart.
const QString byOrderPrefix = QStringLiteral("/api/v1/vendor/fiscal-documents/by-order/");

// The NFC-e of the double's orders: 123 and 126 authorised, 124 still with the authority,
// 125 refused; the others have none.
Json documentOf(qint64 orderId) {
    const std::string number = std::to_string(orderId);
    // With a three-digit id this makes 31 + 3 + 7 + 3 = 44 digits, the length of an NFC-e access
    // key; an id of another length would break that.
    const std::string key = "3524051234567800019965001000000" + number + "1000001" + number;
    switch (orderId) {
        case 123:
        case 126:
            return Json{
                {"status", "authorized"},
                {"chaveAcesso", key},
                {"protocolo", "1352400000" + number},
                {"serie", 1},
                {"qrCodeUrl", "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + key +
                                  "|2|2|1|ABCDEF"},
                {"urlConsultaChave", "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"},
                {"errorMessage", nullptr}};
        case 124:
            return Json{{"status", "requested"}, {"chaveAcesso", nullptr}, {"serie", 1}};
        case 125:
            return Json{{"status", "rejeitada"},
                        {"serie", 1},
                        {"errorMessage", "Rejeição 778: Informado NCM inexistente"}};
        default:
            // A null value, not an empty object, is what the lookup turns into a 404.
            return Json();
    }
}

// The authorised documents' XML as the back end keeps it: one line, not indented.
std::string xmlOf(qint64 orderId) {
    // Works only for 123 and 126: for the other orders the key or the protocol is missing or null,
    // and reading it as a string throws.
    const Json document = documentOf(orderId);
    const std::string key = document.at("chaveAcesso").get<std::string>();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" +
           key + "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>65</mod><serie>1</serie><nNF>" +
           std::to_string(orderId) +
           "</nNF><tpAmb>2</tpAmb></ide></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" +
           key + "</chNFe><nProt>" + document.at("protocolo").get<std::string>() +
           "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
           "</protNFe></nfeProc>";
}

}  // namespace FiscalStatusFixtures

void installFiscalStatusFixtures(BackendDouble& backend) {
    using namespace FiscalStatusFixtures;
    backend.onPrefix("GET", byOrderPrefix, [](const RecordedRequest& request) {
        // Stays false when the rest of the path isn't a whole number, so "abc" ends in the same
        // 404 as an order without a document.
        bool read = false;
        const qint64 orderId = request.path.mid(byOrderPrefix.size()).toLongLong(&read);
        const Json document = read ? documentOf(orderId) : Json();
        if (document.is_null())
            return ScriptedResponse::json(
                404,
                Json{{"errors", Json::array({{{"code", "fiscal_document"},
                                              {"message", "Documento fiscal não encontrado."}}})}});
        return ScriptedResponse::json(200, Json{{"data", document}});
    });
    // These ids must be the ones documentOf authorises, since xmlOf throws for others.
    for (const qint64 orderId : {123, 126}) {
        const QString path = QStringLiteral("/api/v1/vendor/fiscal-report/%1/xml").arg(orderId);
        backend.on("GET", path, [orderId](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json{{"data", {{"xml", xmlOf(orderId)}}}});
        });
    }
}
