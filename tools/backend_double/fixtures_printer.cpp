#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// A network printer at the counter and two network stations, all on the loopback: a print from
// the program run against the double fails at once (nothing listens there) and shows the failure
// dialog, and no station is of a kind the availability warning lists.
Json initialPrinting() {
    return Json::parse(R"({
        "user_printer": {
            "id": "printer-1", "name": "Caixa", "connection_type": "wifi",
            "address": "127.0.0.1", "port": "9100", "is_default": true, "paper_size": "80mm",
            "vias_impressao": 1, "enabled": true, "beep_on_print": true,
            "created_at": "2024-05-10T09:00:00.000"
        },
        "print_points": [
            {"id": "point-kitchen", "printer_name": "Cozinha", "connection_type": "wifi",
             "address": "127.0.0.1", "port": "9101", "paper_size": "80mm",
             "product_ids": [1, 2, 3, 4, 5], "comanda_caixa": true, "comanda_mesa": true,
             "comanda_delivery": true, "comanda_retirada": true, "enabled": true,
             "beep_on_print": false},
            {"id": "point-bar", "printer_name": "Bar", "connection_type": "wifi",
             "address": "127.0.0.1", "port": "9102", "paper_size": "58mm",
             "product_ids": [6, 7], "enabled": true, "beep_on_print": false}
        ],
        "automation": {}
    })");
}

Json& printing(BackendDouble& backend) {
    return backend.state()["printing"];
}

}  // namespace

void installPrinterFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("printing")) state["printing"] = initialPrinting();

    backend.on("GET", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest&) {
        const Json& printer = printing(backend)["user_printer"];
        return ScriptedResponse::json(200, printer.is_null() ? Json::object() : printer);
    });
    backend.on("POST", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("id"))
            return fixture::refused(422, "printer", "Impressora inválida.");
        printing(backend)["user_printer"] = body;
        return ScriptedResponse::json(200, {{"message", "Impressora salva"}});
    });
    backend.on("DELETE", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest&) {
        printing(backend)["user_printer"] = nullptr;
        return ScriptedResponse::json(200, {{"message", "Impressora removida"}});
    });

    backend.on("GET", "/api/v1/vendor/print-points", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, {{"data", printing(backend)["print_points"]}});
    });
    backend.on("POST", "/api/v1/vendor/print-points", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("points", Json()).is_array())
            return fixture::refused(422, "points", "Lista de pontos inválida.");
        printing(backend)["print_points"] = body["points"];
        return ScriptedResponse::json(200, {{"message", "Pontos salvos"}});
    });

    backend.on("GET", "/api/v1/vendor/user-print-automation", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, printing(backend)["automation"]);
    });
    backend.on("POST", "/api/v1/vendor/user-print-automation",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   if (!body.is_object())
                       return fixture::refused(422, "automation", "Configuração inválida.");
                   printing(backend)["automation"] = body;
                   return ScriptedResponse::json(200, {{"message", "Configuração salva"}});
               });
}
