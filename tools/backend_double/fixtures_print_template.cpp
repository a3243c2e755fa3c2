/*
 * Serves the saved print templates: a GET returns what is stored and a POST merges new entries
 * into it. Both handlers work on one object in the backend's state, which the installer seeds with
 * two empty groups if it is absent. A saved entry therefore appears in the next GET.
 */
#include <QDateTime>

#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// Gives a reference into the live state, so what the POST writes through it persists.
Json& templates(BackendDouble& backend) {
    return backend.state()["print_templates"];
}

}  // namespace

void installPrintTemplateFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    // Nothing saved yet: the program keeps its own defaults until a save.
    if (!state.contains("print_templates"))
        state["print_templates"] = Json{{"comanda", Json::object()}, {"conferencia", Json::object()}};

    backend.on("GET", "/api/v1/vendor/print-templates", [&backend](const RecordedRequest&) {
        // A copy, so the name added below goes into the reply without being stored.
        Json data = templates(backend);
        data["conferencia_de"] = Json{{"nome", "Maria"}};
        return ScriptedResponse::json(200, {{"data", data}});
    });
    backend.on("POST", "/api/v1/vendor/print-templates",
               [&backend](const RecordedRequest& request) {
                   const Json body = request.json();
                   // `value()` throws on anything but an object, hence the test first. Missing
                   // configs become null and are refused just below.
                   const Json configs = body.is_object() ? body.value("configs", Json()) : Json();
                   if (!configs.is_object())
                       return fixture::refused(422, "configs", "Modelos inválidos.");
                   const std::string now = QDateTime::currentDateTimeUtc()
                                               .toString(Qt::ISODateWithMs)
                                               .toStdString();
                   Json& stored = templates(backend);
                   for (const char* group : {"comanda", "conferencia"}) {
                       // A group left out of the save counts as empty, so its stored templates
                       // stay as they were.
                       const Json members = configs.value(group, Json::object());
                       if (!members.is_object()) continue;
                       for (auto it = members.begin(); it != members.end(); ++it) {
                           Json entry = it.value();
                           // The comanda models are the restaurant's: the server says who
                           // changed them last and when.
                           if (std::string(group) == "comanda") {
                               entry["autor_nome"] = "Maria";
                               entry["alterado_em"] = now;
                           }
                           // Replaces by key: saving one template leaves the others of its group
                           // untouched.
                           stored[group][it.key()] = entry;
                       }
                   }
                   return ScriptedResponse::json(200, {{"message", "Modelos salvos"}});
               });
}
