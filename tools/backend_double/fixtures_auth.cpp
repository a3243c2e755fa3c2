#include "fixtures.h"

#include "support/backend_double.h"

// The back end flips the restaurant's open state and the catalogue's publication itself; the
// double keeps both flags in its state so a later fixture (the profile) can show them.
void installAuthFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("restaurant_active")) state["restaurant_active"] = true;
    if (!state.contains("catalog_online")) state["catalog_online"] = false;

    backend.on("POST", "/api/v1/vendor/update-active-status", [&backend](const RecordedRequest&) {
        Json& s = backend.state();
        s["restaurant_active"] = !s["restaurant_active"].get<bool>();
        return ScriptedResponse::json(
            200, {{"message", s["restaurant_active"].get<bool>() ? "Restaurante aberto"
                                                                 : "Restaurante fechado"}});
    });
    backend.on("POST", "/api/v1/vendor/toggle-catalog-online-status",
               [&backend](const RecordedRequest&) {
                   Json& s = backend.state();
                   s["catalog_online"] = !s["catalog_online"].get<bool>();
                   return ScriptedResponse::json(
                       200, {{"message", s["catalog_online"].get<bool>() ? "Catálogo publicado"
                                                                         : "Catálogo despublicado"},
                             {"catalog_online", s["catalog_online"]}});
               });
}
