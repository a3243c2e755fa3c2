/*
 * Plays the store's link to iFood: connecting, settings, status and the catalogue's background
 * jobs, all kept in one "ifood" object of the backend's state. The catalogue routes only queue a
 * job through startJob and answer with its id. The job moves on when it is polled, not with time,
 * and its effect on the link is applied by finished when a poll finds it done. The client
 * therefore has to poll before the status shows the change.
 */
#include "fixtures.h"
#include "support/backend_double.h"
#include "util/json.h"

// The store's link to the iFood marketplace as the back end keeps it: not linked at first, linked
// by any store code but "0000", its settings, and the menu's jobs, each answering "processando"
// twice before it ends with its summary.
namespace {

// Seeds the whole object on first use and returns a reference into the state, so handlers change
// the stored link directly. The other functions count on the keys set here being present.
Json& ifood(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("ifood")) {
        state["ifood"] = {{"connected", false},
                          {"auto_accept", false},
                          {"sync_catalog", false},
                          {"next_job", 1},
                          {"jobs", Json::object()}};
    }
    return state["ifood"];
}

ScriptedResponse refused(int status, const char* message) {
    return ScriptedResponse::json(
        status, {{"errors", Json::array({{{"code", "ifood"}, {"message", message}}})}});
}

// An unlinked store gets no "link" or "loja" at all, so readers must look at "connected" first.
// The const lookups don't create missing keys, so the argument has to come from ifood.
Json status(const Json& link) {
    if (!link["connected"].get<bool>())
        return {{"connected", false}, {"api_ok", true}, {"orders_count", 0}};
    return {{"connected", true},
            {"api_ok", true},
            {"link",
             {{"name", "Cantina da Maria — Teste"},
              {"auto_accept", link["auto_accept"]},
              {"is_test", true},
              {"sync_catalog", link["sync_catalog"]}}},
            {"loja",
             {{"aberta", true},
              {"titulo", "Loja aberta no iFood"},
              {"validacoes",
               Json::array({{{"ok", true}, {"titulo", "Cardápio publicado"}, {"texto", ""}},
                            {{"ok", false},
                             {"titulo", "Horário de funcionamento"},
                             {"texto", "Cadastre os horários no Portal do Parceiro."}}})}}},
            {"orders_count", 37}};
}

// An unlinked store is refused before an id is taken, so refusals leave no gaps in the numbering.
ScriptedResponse startJob(BackendDouble& backend, const char* action) {
    Json& link = ifood(backend);
    if (!link["connected"].get<bool>()) return refused(409, "A loja não está conectada ao iFood.");
    const qint64 id = link["next_job"].get<qint64>();
    link["next_job"] = id + 1;
    // Object keys are texts, so the first job is stored under "1" while the answer gives its id as
    // the number 1. The action is kept for finished to act on later.
    link["jobs"][std::to_string(id)] = {{"action", action}, {"polls", 0}};
    return ScriptedResponse::json(202, {{"job_id", id}});
}

// Applies the job's effect and returns its summary, whose fields differ by action. "publish" turns
// the catalogue sync on, "off" turns it off and "sync" leaves it alone; what falls through to the
// end is "rebuild", which turns it on and nests its count one level deeper.
Json finished(Json& link, const std::string& action) {
    if (action == "publish") {
        link["sync_catalog"] = true;
        return {{"atualizados", 1200}};
    }
    if (action == "off") {
        link["sync_catalog"] = false;
        return {{"itens_desativados", 1200}};
    }
    if (action == "sync") return {{"atualizados", 12}, {"criados", 3}};
    link["sync_catalog"] = true;
    return {{"sincronizacao", {{"atualizados", 1200}}}};
}

}  // namespace

void installIfoodFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/ifood/status", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, status(ifood(backend)));
    });
    backend.on("POST", "/api/v1/vendor/ifood/link", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        // A body that isn't an object and one without the field both give null, and so the same
        // 422 as an empty code.
        const Json code = body.is_object() ? body.value("merchant_id", Json()) : Json();
        if (!code.is_string() || code.get<std::string>().empty())
            return refused(422, "Informe o código da loja.");
        if (code.get<std::string>() == "0000")
            return refused(422, "Código de loja inválido no iFood.");
        ifood(backend)["connected"] = true;
        return ScriptedResponse::json(200, {{"message", "Loja conectada"}});
    });
    backend.on("DELETE", "/api/v1/vendor/ifood/link", [&backend](const RecordedRequest&) {
        Json& link = ifood(backend);
        // "auto_accept", the jobs and the id counter are left alone, so a store linked again finds
        // its earlier setting and goes on with the next job number.
        link["connected"] = false;
        link["sync_catalog"] = false;
        return ScriptedResponse::json(200, {{"message", "Loja desconectada"}});
    });
    backend.on("PUT", "/api/v1/vendor/ifood/settings", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        // Only a real JSON boolean passes: 1 or "true" is refused, as is a missing field.
        if (!body.is_object() || !body.value("auto_accept", Json()).is_boolean())
            return refused(422, "Valor inválido.");
        ifood(backend)["auto_accept"] = body["auto_accept"];
        return ScriptedResponse::json(200, {{"message", "Configurações salvas"}});
    });
    backend.on("POST", "/api/v1/vendor/ifood/catalog/toggle", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        // A missing "ativo", or a body that isn't an object, counts as switching off.
        const bool on = body.is_object() && body.value("ativo", false) == true;
        return startJob(backend, on ? "publish" : "off");
    });
    backend.on("POST", "/api/v1/vendor/ifood/catalog/sync",
               [&backend](const RecordedRequest&) { return startJob(backend, "sync"); });
    backend.on("DELETE", "/api/v1/vendor/ifood/catalog",
               [&backend](const RecordedRequest&) { return startJob(backend, "rebuild"); });
    backend.onPrefix("GET", "/api/v1/vendor/ifood/catalog/job/",
                     [&backend](const RecordedRequest& r) {
                         Json& link = ifood(backend);
                         // The id stays text to match the keys of "jobs", so a last path part that
                         // isn't a number simply finds no job and gets the 404.
                         const std::string id = r.path.section(u'/', -1).toStdString();
                         if (!link["jobs"].contains(id))
                             return refused(404, "Tarefa não encontrada.");
                         Json& job = link["jobs"][id];
                         const int polls = job["polls"].get<int>() + 1;
                         job["polls"] = polls;
                         // The count includes this poll: polls 1 and 2 answer "processando" and
                         // poll 3 is the first to answer "concluido". The job isn't removed, so a
                         // later poll still finds it.
                         if (polls <= 2)
                             return ScriptedResponse::json(200, {{"status", "processando"}});
                         return ScriptedResponse::json(
                             200, {{"status", "concluido"},
                                   {"resumo", finished(link, job["action"].get<std::string>())}});
                     });
}
