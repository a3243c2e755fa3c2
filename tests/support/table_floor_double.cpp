#include "support/table_floor_double.h"

#include <QUrlQuery>

#include "support/backend_double.h"

namespace {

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

qint64 restaurantOf(BackendDouble& backend, const RecordedRequest& request) {
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer ")) return TableFloorDouble::defaultRestaurantId;
    const std::string token = header.mid(7).toStdString();
    const Json& bound = floorState(backend)["tokens"];
    if (bound.contains(token)) return bound[token].get<qint64>();
    const Json& signedIn = backend.state()["tokens"];
    if (signedIn.is_object() && signedIn.contains(token) &&
        signedIn[token].value("restaurant_id", Json()).is_number_integer())
        return signedIn[token]["restaurant_id"].get<qint64>();
    return TableFloorDouble::defaultRestaurantId;
}

Json& listIn(Json& object, const std::string& key) {
    if (!object[key].is_array()) object[key] = Json::array();
    return object[key];
}

}  // namespace

void TableFloorDouble::install(BackendDouble& backend) {
    floorState(backend);
    backend.on("GET", "/api/v1/vendor/table-settings", [&backend](const RecordedRequest& request) {
        const Json floor = floorOf(backend, restaurantOf(backend, request));
        return ScriptedResponse::json(200, floor);
    });
    backend.on("POST", "/api/v1/vendor/table-settings", [&backend](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object())
            return ScriptedResponse::json(
                422, {{"errors", {{{"code", "tables"}, {"message", "Documento inválido."}}}}});
        const qint64 restaurant = restaurantOf(backend, request);
        setFloor(backend, restaurant, body);
        listIn(floorState(backend)["pushes"], keyOf(restaurant)).push_back(body);
        return ScriptedResponse::json(200, {{"message", "Configurações de mesa salvas"}});
    });
    backend.on(
        "GET", "/api/v1/vendor/waiter-payment/pending", [&backend](const RecordedRequest& request) {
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

void TableFloorDouble::bindToken(BackendDouble& backend, const QString& token,
                                 qint64 restaurantId) {
    floorState(backend)["tokens"][token.toStdString()] = restaurantId;
}

Json TableFloorDouble::floorOf(BackendDouble& backend, qint64 restaurantId) {
    const Json& floors = floorState(backend)["floors"];
    const std::string key = keyOf(restaurantId);
    return floors.contains(key) ? floors[key] : Json::object();
}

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
    if (!note.contains("id")) note["id"] = static_cast<qint64>(notes.size()) + 1;
    notes.push_back(std::move(note));
}

void TableFloorDouble::setOutstanding(BackendDouble& backend, qint64 restaurantId, Json orderIds) {
    floorState(backend)["outstanding"][keyOf(restaurantId)] = std::move(orderIds);
}
