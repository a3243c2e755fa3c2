/*
 * Keeps the list of devices signed in to the restaurant and serves its registration, heartbeat,
 * listing and removal. Each handler resolves the bearer token to an account through the "tokens"
 * map of the shared state and answers 401 when there is none. A device registers by POST and is
 * from then on known by its device_uuid, which the heartbeat and the removal take from the path.
 * The owner's and the employee's routes work on the same list.
 */
#include <QDateTime>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

// UTC in ISO form, such as 2024-05-10T18:30:00Z, the same shape as the times of the seeded
// session.
std::string now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// Who the bearer token names (kept by the sign-in fixtures); null for no token or an unknown one.
Json signedInAccount(BackendDouble& backend, const RecordedRequest& request) {
    // The scheme must be spelled exactly "Bearer " with its space; those 7 characters are cut off
    // and the rest is the key looked up in "tokens".
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer ")) return nullptr;
    const std::string token = header.mid(7).toStdString();
    const Json& tokens = backend.state()["tokens"];
    const auto it = tokens.find(token);
    return it == tokens.end() ? Json(nullptr) : *it;
}

// The pointer leads into the array itself, so writes through it change the stored session. It
// holds only until a session is added or removed.
Json* sessionOf(Json& sessions, const std::string& uuid) {
    for (Json& session : sessions)
        if (session["device_uuid"] == uuid) return &session;
    return nullptr;
}

// The device-session routes under one base path: the owner's and the employee's are served alike.
void installUnder(BackendDouble& backend, const QString& base) {
    // Registering is an upsert on device_uuid: a new device gets an id and 201, a known one keeps
    // its id, has its fields rewritten and gets 200. The account found for the token must carry
    // user_type, user_name and user_email, because it is const and a const lookup does not
    // tolerate a missing key.
    backend.on("POST", base, [&backend](const RecordedRequest& request) {
        const Json account = signedInAccount(backend, request);
        if (account.is_null())
            return ScriptedResponse::json(401, fixture::errorBody("auth-001", "Unauthenticated."));
        const Json body = request.json();
        if (!body.is_object() || !body.contains("device_uuid") || !body["device_uuid"].is_string())
            return ScriptedResponse::json(
                422, fixture::errorBody("device_uuid", "O campo device_uuid é obrigatório."));
        Json& sessions = backend.state()["device_sessions"];
        Json* session = sessionOf(sessions, body["device_uuid"].get<std::string>());
        const bool created = session == nullptr;
        if (created) {
            Json& counter = backend.state()["device_session_next_id"];
            // The row starts with its id alone and is filled by the code shared with the update.
            // The pointer is taken after the push, since growing the array may move its elements.
            sessions.push_back({{"id", counter.get<qint64>()}});
            counter = counter.get<qint64>() + 1;
            session = &sessions.back();
        }
        // A field left out of the body is written as null, also over a value the session had
        // before.
        for (const char* key :
             {"device_uuid", "device_name", "platform", "app_version", "os_version", "model"})
            (*session)[key] = body.contains(key) ? body[key] : Json(nullptr);
        (*session)["user_type"] = account["user_type"];
        (*session)["user_name"] = account["user_name"];
        (*session)["user_email"] = account["user_email"];
        (*session)["login_at"] = now();
        (*session)["last_seen_at"] = now();
        return ScriptedResponse::json(created ? 201 : 200, {{"data", *session}});
    });

    // base is captured by value because the handler runs after installUnder has returned, when the
    // reference it was given may no longer be valid.
    backend.onPrefix("PATCH", base + QLatin1Char('/'),
                     [&backend, base](const RecordedRequest& request) {
                         // base + "/" + id + "/heartbeat"
                         const QString rest = request.path.mid(base.size() + 1);
                         // The route is checked before the token, so an unknown path gets 404 even
                         // without a sign-in.
                         if (!rest.endsWith(QLatin1String("/heartbeat")))
                             return ScriptedResponse::json(
                                 404, fixture::errorBody("route", "Rota não encontrada."));
                         if (signedInAccount(backend, request).is_null())
                             return ScriptedResponse::json(
                                 401, fixture::errorBody("auth-001", "Unauthenticated."));
                         // "/heartbeat" is 10 characters long, so a rest of "abc/heartbeat" leaves
                         // the uuid "abc".
                         const std::string uuid = rest.chopped(10).toStdString();
                         Json* session = sessionOf(backend.state()["device_sessions"], uuid);
                         // A heartbeat never creates a session; a device that was removed gets 404
                         // until it registers again.
                         if (!session)
                             return ScriptedResponse::json(
                                 404, fixture::errorBody("device", "Sessão não encontrada."));
                         const Json body = request.json();
                         // Unlike in the registration, a name left out here keeps the stored one.
                         if (body.is_object() && body.contains("device_name"))
                             (*session)["device_name"] = body["device_name"];
                         (*session)["last_seen_at"] = now();
                         return ScriptedResponse::json(200, {{"message", "ok"}});
                     });
}

}  // namespace

void installDeviceSessionFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("device_sessions")) {
        // A tablet of the restaurant, seen a while ago, so the list is never empty.
        state["device_sessions"] = Json::parse(R"([{
            "id": 1, "device_uuid": "5b0f8f6e-3c1a-4d2b-9e7f-0a1b2c3d4e5f",
            "device_name": "Tablet Salão", "platform": "android", "app_version": "1.0.0",
            "os_version": "Android 13", "model": "SM-X200", "user_type": "vendor_employee",
            "user_name": "Ana Costa", "user_email": "ana@example.com",
            "login_at": "2024-05-10T18:30:00Z", "last_seen_at": "2024-05-12T21:05:00Z"
        }])");
    }
    // The seeded session has id 1, so counting goes on from 2. The counter must exist before the
    // first registration, which reads it as a number. Each key is set only if absent, so data
    // already in the state, such as tokens from the sign-in, is kept.
    if (!state.contains("device_session_next_id")) state["device_session_next_id"] = 2;
    if (!state.contains("tokens")) state["tokens"] = Json::object();

    installUnder(backend, QStringLiteral("/api/v1/vendor/device-sessions"));
    installUnder(backend, QStringLiteral("/api/v1/vendor/employee/device-sessions"));

    // Listing and removal are installed under the owner's path alone. The answer holds every
    // session, whichever account registered it.
    backend.on("GET", "/api/v1/vendor/device-sessions", [&backend](const RecordedRequest& request) {
        if (signedInAccount(backend, request).is_null())
            return ScriptedResponse::json(401, fixture::errorBody("auth-001", "Unauthenticated."));
        return ScriptedResponse::json(200, {{"data", backend.state()["device_sessions"]}});
    });

    backend.onPrefix(
        "DELETE", "/api/v1/vendor/device-sessions/", [&backend](const RecordedRequest& request) {
            if (signedInAccount(backend, request).is_null())
                return ScriptedResponse::json(401,
                                              fixture::errorBody("auth-001", "Unauthenticated."));
            const std::string uuid =
                request.path.mid(QStringLiteral("/api/v1/vendor/device-sessions/").size())
                    .toStdString();
            Json& sessions = backend.state()["device_sessions"];
            for (auto it = sessions.begin(); it != sessions.end(); ++it) {
                if ((*it)["device_uuid"] == uuid) {
                    // erase invalidates the iterator, hence the immediate return. Only the session
                    // goes: the token stays in "tokens", so the device can register anew and then
                    // gets a new id.
                    sessions.erase(it);
                    return ScriptedResponse::json(200, {{"message", "Dispositivo removido."}});
                }
            }
            return ScriptedResponse::json(404,
                                          fixture::errorBody("device", "Sessão não encontrada."));
        });
}
