/*
 * Answers the campaign list, join and leave requests from one State held in memory. The installed
 * handlers and the caller share that State, so a change made by a test shows in the next answer,
 * and a join or leave shows in the next list. A test fills the campaigns after install, which
 * starts with an empty list.
 */
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"

// The platform's campaigns as the back end serves them, kept in memory, with the join and the
// leave. The campaign tests and the standalone double both install it.
class CampaignBackendDouble final {
public:
    struct State {
        Json campaigns = Json::array();
        // While set, a join or leave answers this status.
        std::optional<int> refuseChange;
    };

    // Each handler keeps its own shared pointer, so the state lives as long as the handlers do,
    // even if the caller drops the returned one.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/");
        backend.on("GET", base + QStringLiteral("get-basic-campaigns"),
                   [state](const RecordedRequest&) {
                       return ScriptedResponse::json(200, state->campaigns);
                   });
        backend.on("PUT", base + QStringLiteral("campaign-join"),
                   [state](const RecordedRequest& r) { return change(*state, r, true); });
        backend.on("PUT", base + QStringLiteral("campaign-leave"),
                   [state](const RecordedRequest& r) { return change(*state, r, false); });
        return state;
    }

    // status: the restaurant's standing, none when it never applied.
    static Json campaign(qint64 id, const QString& title, std::optional<const char*> status,
                         bool joined) {
        // Ids divisible by 4 get a null description, so campaign 4 covers the missing text and
        // campaigns 1 to 3 the present one. A missing status is written as null, with its key
        // kept.
        return Json{{"id", id},
                    {"title", json::toStd(title)},
                    {"image", "campanha-" + std::to_string(id) + ".png"},
                    {"description", id % 4 == 0 ? Json()
                                                : Json("Descontos em pedidos acima de "
                                                       "R$ 40 nos fins de semana.")},
                    {"created_at", "2026-11-01T10:00:00.000000Z"},
                    {"updated_at", "2026-11-01T10:00:00.000000Z"},
                    {"start_time", "11:00"},
                    {"end_time", "23:00"},
                    {"available_date_starts", "2026-12-01"},
                    {"available_date_ends", "2026-12-31"},
                    {"vendor_status", status ? Json(*status) : Json()},
                    {"is_joined", joined}};
    }

private:
    // The refusal is checked before the body is read, so a refused change leaves the campaigns
    // untouched.
    static ScriptedResponse change(State& state, const RecordedRequest& r, bool join) {
        if (state.refuseChange)
            return ScriptedResponse::json(*state.refuseChange,
                                          Json{{"message", "A campanha não aceita mudanças."}});
        // A missing or unreadable id becomes 0, which ends in the 404 below as long as the
        // campaigns are numbered from 1.
        const qint64 id = json::integerOrText(r.json().value("campaign_id", Json())).value_or(0);
        for (Json& c : state.campaigns)
            if (c.value("id", 0LL) == id) {
                // Joining confirms at once, whatever the earlier status, even a rejected one.
                // Leaving goes back to null, the same as never having applied.
                c["vendor_status"] = join ? Json("confirmed") : Json();
                c["is_joined"] = join;
                return ScriptedResponse::json(200, Json{{"message", "ok"}});
            }
        return ScriptedResponse::json(404, Json{{"message", "Campanha não encontrada."}});
    }
};
