/*
 * Answers the delivery fee requests of a BackendDouble from a table in memory. install() hooks the
 * handlers in, and they share one State with the test, which can seed records, switch on failures
 * or look at the table between requests. Creations and changes pass a common refusal check first;
 * changes and removals find their record by the id that ends the path.
 */
#pragma once

#include <QString>
#include <QUrlQuery>

#include <memory>
#include <optional>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"

// The back end's table of delivery fees by neighbourhood as the double serves it, kept in memory:
// the list (filtered by the search the way the server does), creation, change and removal. The
// tests of the fees and the standalone double both install it.
class DeliveryFeeBackendDouble final {
public:
    struct State {
        // Given to the next created fee and then raised. A test that seeds fees itself has to set
        // it past the highest seeded id, such as 4 after ids 1 to 3, or two fees will share an id.
        qint64 nextId = 1;
        Json fees = Json::array();
        // While set, the list answers this status.
        std::optional<int> failList;
        // While set, creations and changes answer this status with this body.
        std::optional<int> refuseSave;
        // Has an effect only while refuseSave is set.
        Json refusalBody = Json::object();
    };

    // Each lambda holds its own copy of the shared pointer, so the State lives on after this call
    // for as long as a handler or the test keeps it.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString path = QStringLiteral("/api/v1/vendor/delivery-fees");
        backend.on("GET", path, [state](const RecordedRequest& r) { return list(*state, r); });
        backend.on("POST", path, [state](const RecordedRequest& r) { return create(*state, r); });
        // With the slash the prefix covers ".../delivery-fees/3" but not the collection path,
        // which has its own handlers.
        backend.onPrefix("PUT", path + QLatin1Char('/'),
                         [state](const RecordedRequest& r) { return change(*state, r); });
        backend.onPrefix("DELETE", path + QLatin1Char('/'),
                         [state](const RecordedRequest& r) { return remove(*state, r); });
        return state;
    }

    static Json fee(qint64 id, const char* neighborhood, double deliveryFee, bool active = true) {
        return Json{{"id", id},
                    {"restaurant_id", 10},
                    {"neighborhood", neighborhood},
                    {"delivery_fee", deliveryFee},
                    {"status", active ? 1 : 0}};
    }

private:
    static ScriptedResponse list(const State& state, const RecordedRequest& r) {
        if (state.failList)
            return ScriptedResponse::json(*state.failList, Json{{"message", "Erro interno"}});
        // Full decoding turns %26 into "&" but leaves a plus sign alone, though forms write a
        // space that way. Hence the replacement afterwards: "nova+%26+c" ends as "nova & c".
        const QString search = QUrlQuery(r.query)
                                   .queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded)
                                   .replace(QLatin1Char('+'), QLatin1Char(' '));
        Json out = Json::array();
        for (const Json& entry : state.fees)
            if (search.isEmpty() || json::toQString(entry.value("neighborhood", Json("")))
                                        .contains(search, Qt::CaseInsensitive))
                out.push_back(entry);
        return ScriptedResponse::json(200, out);
    }

    // A scripted refusal outranks the check of the name. The name is checked only when the body
    // has one, so a change that sends just the status gets through. No value means the save may go
    // on.
    static std::optional<ScriptedResponse> refusal(const State& state, const Json& body) {
        if (state.refuseSave) return ScriptedResponse::json(*state.refuseSave, state.refusalBody);
        if (body.contains("neighborhood") &&
            json::toQString(body.value("neighborhood", Json(""))).trimmed().isEmpty())
            return ScriptedResponse::json(
                422,
                Json{{"errors", {{"neighborhood", Json::array({"O bairro é obrigatório."})}}}});
        return std::nullopt;
    }

    static ScriptedResponse create(State& state, const RecordedRequest& r) {
        const Json body = r.json();
        if (std::optional<ScriptedResponse> refused = refusal(state, body)) return *refused;
        Json entry = body;
        entry["id"] = state.nextId++;
        entry["restaurant_id"] = 10;
        // The client sends a boolean, the table keeps 1 or 0; without a status the fee becomes
        // active.
        entry["status"] = body.value("status", true) ? 1 : 0;
        state.fees.push_back(entry);
        return ScriptedResponse::json(201, entry);
    }

    // The pointer leads into state.fees and is good only until that array grows or is replaced.
    static Json* find(State& state, const RecordedRequest& r) {
        const qint64 id = r.path.section(QLatin1Char('/'), -1).toLongLong();
        for (Json& entry : state.fees)
            if (entry.value("id", 0LL) == id) return &entry;
        return nullptr;
    }

    static ScriptedResponse change(State& state, const RecordedRequest& r) {
        const Json body = r.json();
        if (std::optional<ScriptedResponse> refused = refusal(state, body)) return *refused;
        Json* entry = find(state, r);
        if (!entry) return ScriptedResponse::json(404, Json{{"message", "Taxa não encontrada."}});
        // Keys missing from the body keep their stored values, which is what makes a partial
        // change possible.
        for (const auto& [key, value] : body.items())
            (*entry)[key] =
                key == "status" && value.is_boolean() ? Json(value.get<bool>() ? 1 : 0) : value;
        return ScriptedResponse::json(200, *entry);
    }

    static ScriptedResponse remove(State& state, const RecordedRequest& r) {
        Json* entry = find(state, r);
        if (!entry) return ScriptedResponse::json(404, Json{{"message", "Taxa não encontrada."}});
        // Copied out first, because entry points into the array that is replaced below.
        const qint64 id = entry->value("id", 0LL);
        Json kept = Json::array();
        for (const Json& e : state.fees)
            if (e.value("id", 0LL) != id) kept.push_back(e);
        state.fees = std::move(kept);
        return ScriptedResponse::json(200, Json{{"message", "Taxa excluída."}});
    }
};
