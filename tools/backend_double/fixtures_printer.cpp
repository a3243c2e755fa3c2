/*
 * Serves the user's printer, the print points and the print automation, each with a GET that reads
 * and a POST that replaces. All three live side by side under the state's `printing` object,
 * seeded once by the installer, so a value saved by one request is what the next read returns. The
 * printer can also be deleted.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The user's printer, of a kind this PC cannot print to: a print from the program run against
// the double fails at once and shows the failure dialog, and no status check is left running when
// the program ends. The print points start empty; the settings screens add them.
Json initialPrinting() {
    return Json::parse(R"({
        "user_printer": {
            "id": "printer-1", "name": "Caixa", "connection_type": "bluetooth",
            "address": "", "port": "9100", "is_default": true, "paper_size": "80mm",
            "vias_impressao": 1, "enabled": true, "beep_on_print": true,
            "created_at": "2024-05-10T09:00:00.000"
        },
        "print_points": [],
        "automation": {}
    })");
}

// Looked up again in each handler; the reference points into the state, so assignments through it
// are the save itself.
Json& printing(BackendDouble& backend) {
    return backend.state()["printing"];
}

}  // namespace

void installPrinterFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    // Seeds only when the key is absent, so printing data already in the state is kept.
    if (!state.contains("printing")) state["printing"] = initialPrinting();

    backend.on("GET", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest&) {
        // DELETE leaves a null here, which goes out as an empty object, so the reply is an object
        // before and after a removal.
        const Json& printer = printing(backend)["user_printer"];
        return ScriptedResponse::json(200, printer.is_null() ? Json::object() : printer);
    });
    backend.on("POST", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        // Only the presence of an id is checked; the body then replaces the stored printer whole,
        // so a field it omits is gone.
        if (!body.is_object() || !body.contains("id"))
            return fixture::refused(422, "printer", "Impressora inválida.");
        printing(backend)["user_printer"] = body;
        return ScriptedResponse::json(200, {{"message", "Impressora salva"}});
    });
    backend.on("DELETE", "/api/v1/vendor/user-printer", [&backend](const RecordedRequest&) {
        // The key stays with a null value, which the GET tests for.
        printing(backend)["user_printer"] = nullptr;
        return ScriptedResponse::json(200, {{"message", "Impressora removida"}});
    });

    backend.on("GET", "/api/v1/vendor/print-points", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, {{"data", printing(backend)["print_points"]}});
    });
    backend.on("POST", "/api/v1/vendor/print-points", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        // The default null makes a missing list fail the array test like a list of the wrong type.
        // An empty array passes and clears the points.
        if (!body.is_object() || !body.value("points", Json()).is_array())
            return fixture::refused(422, "points", "Lista de pontos inválida.");
        printing(backend)["print_points"] = body["points"];
        return ScriptedResponse::json(200, {{"message", "Pontos salvos"}});
    });

    backend.on("GET", "/api/v1/vendor/user-print-automation", [&backend](const RecordedRequest&) {
        // Sent bare, unlike the print points, which are wrapped in `data`.
        return ScriptedResponse::json(200, printing(backend)["automation"]);
    });
    backend.on("POST", "/api/v1/vendor/user-print-automation",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   if (!body.is_object())
                       return fixture::refused(422, "automation", "Configuração inválida.");
                   // No merge with the earlier settings: keys absent from this body are dropped.
                   printing(backend)["automation"] = body;
                   return ScriptedResponse::json(200, {{"message", "Configuração salva"}});
               });
}
