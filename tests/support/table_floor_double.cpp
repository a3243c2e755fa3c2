/*
 * Plays the vendor table-floor endpoints on a BackendDouble from one JSON object, table_floor,
 * inside the double's state. The setters and the request handlers work on that same object, so a
 * case can change a floor, a delay or a cut between two requests. A request is first traced to a
 * restaurant through its bearer token, and the restaurant's id as text then keys its floor,
 * pushes, notes and outstanding orders. The read delay applies to every restaurant, while cuts are
 * kept per token.
 */
#include "support/table_floor_double.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <optional>

#include "support/backend_double.h"

namespace {

// Builds the sections on first use, and again whenever the entry is no longer an object. The
// read_delay and cuts entries are not made here, so their readers check the type before use.
Json& floorState(BackendDouble& backend) {
    Json& state = backend.state()["table_floor"];
    if (!state.is_object())
        state = {{"floors", Json::object()},
                 {"pushes", Json::object()},
                 {"tokens", Json::object()},
                 {"notes", Json::object()},
                 {"outstanding", Json::object()}};
    return state;
}

std::string keyOf(qint64 restaurantId) {
    return std::to_string(restaurantId);
}

std::string tokenOf(const RecordedRequest& request) {
    const QByteArray header = request.header("Authorization");
    return header.startsWith("Bearer ") ? header.mid(7).toStdString() : std::string();
}

// Tries the bindings first, then the sign-in's record, which counts only with an integer
// restaurant_id; no token or an unknown one falls to the default. So a bound token keeps its
// binding even when its sign-in names another restaurant.
qint64 restaurantOf(BackendDouble& backend, const RecordedRequest& request) {
    const std::string token = tokenOf(request);
    if (token.empty()) return TableFloorDouble::defaultRestaurantId;
    const Json& bound = floorState(backend)["tokens"];
    if (bound.contains(token)) return bound[token].get<qint64>();
    const Json& signedIn = backend.state()["tokens"];
    if (signedIn.is_object() && signedIn.contains(token) &&
        signedIn[token].value("restaurant_id", Json()).is_number_integer())
        return signedIn[token]["restaurant_id"].get<qint64>();
    return TableFloorDouble::defaultRestaurantId;
}

// Turns a missing or non-array entry into an empty array, so a restaurant with nothing added yet
// reads as an empty list.
Json& listIn(Json& object, const std::string& key) {
    if (!object[key].is_array()) object[key] = Json::array();
    return object[key];
}

// Counts the push of the request's PC: whether it is the one to cut, and if so whether the
// document is stored before the connection goes.
std::optional<bool> takeCut(BackendDouble& backend, const RecordedRequest& request) {
    Json& cuts = floorState(backend)["cuts"];
    const std::string token = tokenOf(request);
    if (!cuts.is_object() || !cuts.contains(token)) return std::nullopt;
    Json& cut = cuts[token];
    cut["seen"] = cut.value("seen", 0) + 1;
    // With nth 2, the first push makes seen 1 and passes, the second is cut, and the third makes
    // seen 3 and passes: one cut per cutPush.
    if (cut["seen"] != cut["nth"]) return std::nullopt;
    return cut["stored"].get<bool>();
}

}  // namespace

void TableFloorDouble::install(BackendDouble& backend) {
    floorState(backend);
    backend.on("GET", "/api/v1/vendor/table-settings", [&backend](const RecordedRequest& request) {
        const Json floor = floorOf(backend, restaurantOf(backend, request));
        ScriptedResponse answer = ScriptedResponse::json(200, floor);
        const Json& delay = floorState(backend)["read_delay"];
        if (delay.is_array() && delay.size() == 2) {
            const int low = delay[0].get<int>();
            // Raising high to at least low keeps the bound below at 1 or more. For 20 and 50,
            // bounded(31) gives 0 to 30, so the delay is 20 to 50 ms.
            const int high = std::max(low, delay[1].get<int>());
            answer.delayed(low + static_cast<int>(QRandomGenerator::global()->bounded(
                                     static_cast<quint32>(high - low + 1))));
        }
        return answer;
    });
    backend.on("POST", "/api/v1/vendor/table-settings", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        // A body refused here is neither counted towards a cut nor stored.
        if (!body.is_object())
            return ScriptedResponse::json(
                422, {{"errors", {{{"code", "tables"}, {"message", "Documento inválido."}}}}});
        const qint64 restaurant = restaurantOf(backend, request);
        const std::optional<bool> cut = takeCut(backend, request);
        // No value means a normal push; false drops the connection before anything is stored or
        // recorded, so pushesOf does not show that push.
        if (cut && !*cut) return ScriptedResponse::dropped();
        setFloor(backend, restaurant, body);
        listIn(floorState(backend)["pushes"], keyOf(restaurant)).push_back(body);
        if (cut) return ScriptedResponse::dropped();
        return ScriptedResponse::json(200, {{"message", "Configurações de mesa salvas"}});
    });
    backend.on(
        "GET", "/api/v1/vendor/waiter-payment/pending", [&backend](const RecordedRequest& request) {
            // The bound is exclusive: since_id 2 with notes 1, 2 and 3 answers only 3. When absent
            // it parses as 0.
            const qint64 since =
                QUrlQuery(request.query).queryItemValue(QStringLiteral("since_id")).toLongLong();
            // The restaurant first: finding it may add to the state, which would move a list
            // already taken from it.
            const std::string restaurant = keyOf(restaurantOf(backend, request));
            Json notes = Json::array();
            for (const Json& note : listIn(floorState(backend)["notes"], restaurant))
                if (note.value("id", qint64{0}) > since) notes.push_back(note);
            return ScriptedResponse::json(200, {{"notes", notes}});
        });
    backend.on("GET", "/api/v1/vendor/waiter-payment/outstanding",
               [&backend](const RecordedRequest& request) {
                   const std::string restaurant = keyOf(restaurantOf(backend, request));
                   return ScriptedResponse::json(
                       200,
                       {{"order_ids", listIn(floorState(backend)["outstanding"], restaurant)}});
               });
}

void TableFloorDouble::setReadDelay(BackendDouble& backend, int minMs, int maxMs) {
    floorState(backend)["read_delay"] = Json::array({minMs, maxMs});
}

void TableFloorDouble::cutPush(BackendDouble& backend, const QString& token, int nth, bool stored) {
    floorState(backend)["cuts"][token.toStdString()] = {{"nth", nth}, {"stored", stored}};
}

void TableFloorDouble::bindToken(BackendDouble& backend, const QString& token,
                                 qint64 restaurantId) {
    floorState(backend)["tokens"][token.toStdString()] = restaurantId;
}

Json TableFloorDouble::floorOf(BackendDouble& backend, qint64 restaurantId) {
    const Json& floors = floorState(backend)["floors"];
    const std::string key = keyOf(restaurantId);
    return floors.contains(key) ? floors[key] : Json::object();
}

// Replaces the whole document without merging and records no push; the POST handler adds that
// itself.
void TableFloorDouble::setFloor(BackendDouble& backend, qint64 restaurantId, Json document) {
    floorState(backend)["floors"][keyOf(restaurantId)] = std::move(document);
}

QList<Json> TableFloorDouble::pushesOf(BackendDouble& backend, qint64 restaurantId) {
    QList<Json> out;
    for (const Json& push : listIn(floorState(backend)["pushes"], keyOf(restaurantId)))
        out.append(push);
    return out;
}

void TableFloorDouble::addWaiterNote(BackendDouble& backend, qint64 restaurantId, Json note) {
    Json& notes = listIn(floorState(backend)["notes"], keyOf(restaurantId));
    // With two notes already held, the new one gets id 3; an id the case supplies is kept.
    if (!note.contains("id")) note["id"] = static_cast<qint64>(notes.size()) + 1;
    notes.push_back(std::move(note));
}

void TableFloorDouble::setOutstanding(BackendDouble& backend, qint64 restaurantId, Json orderIds) {
    floorState(backend)["outstanding"][keyOf(restaurantId)] = std::move(orderIds);
}
