/*
 * Serves a notification feed and lets the entries marked as deletable be removed. The feed is
 * built once, on the first request to either route, with times counted back from the moment the
 * double started, and then lives in the backend's state. Listing and deleting work on that same
 * array, so a deleted entry is gone from the next listing.
 */
#include <QDateTime>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

// The restaurant's notification feed over three days, as the back end sends it: the texts inside
// "data", the order's id as text or number, and a few notifications the restaurant may delete.
namespace {

// Listing matches this path itself, while deleting adds a slash and expects the id after it.
const QString feedPath = QStringLiteral("/api/v1/vendor/notifications");

// Negative minutes lie before the start: with a start at 12:00:00, -5 gives 11:55:00. The text
// carries no time zone, so it reads in whatever zone the start was given in.
std::string at(const QDateTime& started, int minutes) {
    return started.addSecs(qint64(minutes) * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// Both times get the same value, so no entry looks changed since it was created.
Json notification(qint64 id, const std::string& createdAt, Json data, bool deletable) {
    return Json{{"id", id},
                {"data", std::move(data)},
                {"created_at", createdAt},
                {"updated_at", createdAt},
                {"deletable", deletable}};
}

// Runs from newest to oldest, and nothing sorts it later, so a new entry must be put in its place
// by hand. The order id comes as text in 1, as a number in 2 and 3, as an empty text in 5, and not
// at all in 4 and 6, so a reader has to cope with each form.
Json initialFeed(const QDateTime& started) {
    // Minutes in a day, 1440: entry 4 at -1440 - 60 lies 25 hours back and entry 6 at -2880 - 30
    // lies 48 and a half.
    const int day = 24 * 60;
    return Json::array(
        {notification(1, at(started, -5),
                      {{"title", "Novo pedido #1001"},
                       {"description", "Ana Lima fez um pedido de R$ 89,80 para entrega."},
                       {"type", "new_order"},
                       {"order_id", "1001"}},
                      false),
         notification(2, at(started, -25),
                      {{"title", "Mesa 7 pediu a conta"},
                       {"description", "O garçom registrou o pagamento da mesa 7."},
                       {"type", "payment_request"},
                       {"order_id", 1003}},
                      true),
         notification(3, at(started, -90),
                      {{"title", "Pedido #1002 confirmado"},
                       {"description", "O pedido de Bruno Reis está sendo preparado."},
                       {"type", "order_status"},
                       {"order_id", 1002}},
                      false),
         notification(4, at(started, -day - 60),
                      {{"title", "Cardápio de inverno"},
                       {"description",
                        "Os novos caldos já podem ser cadastrados. Veja as sugestões da "
                        "plataforma para a estação."},
                       {"image", "inverno.png"},
                       {"type", "general"}},
                      true),
         notification(5, at(started, -day - 240),
                      {{"title", "Status do pedido atualizado"},
                       {"description", "Um pedido foi entregue."},
                       {"type", "order_status"},
                       {"order_id", ""}},
                      true),
         notification(6, at(started, -2 * day - 30),
                      {{"title", "Pagamento registrado"},
                       {"description", "Mesa 3 paga em PIX."},
                       {"type", "payment_saved"}},
                      true)});
}

// The start time counts only on the call that seeds the feed. An emptied feed keeps its key and
// isn't filled again.
Json& feedState(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state();
    if (!state.contains("notifications")) state["notifications"] = initialFeed(started);
    return state["notifications"];
}

}  // namespace

void installNotificationFixtures(BackendDouble& backend, const QDateTime& started) {
    // The start time is captured by value because the handler runs after this function has
    // returned; the backend is held by reference and must outlive the handler.
    backend.on("GET", feedPath, [&backend, started](const RecordedRequest&) {
        return ScriptedResponse::json(200, feedState(backend, started));
    });
    backend.onPrefix(
        "DELETE", feedPath + QLatin1Char('/'), [&backend, started](const RecordedRequest& r) {
            const qint64 id = fixture::pathIdAfter(r.path, feedPath + QLatin1Char('/'));
            Json& feed = feedState(backend, started);
            for (auto it = feed.begin(); it != feed.end(); ++it) {
                if (it->value("id", qint64(-1)) != id) continue;
                // An entry without the flag counts as protected. Deleting 1 gives a 403, deleting
                // 2 succeeds, and deleting 2 again gives the 404 below, since it is no longer in
                // the feed.
                if (!it->value("deletable", false))
                    return fixture::refused(403, "notification",
                                            "Esta notificação não pode ser excluída.");
                // The iterator is invalid after this, so the handler returns at once.
                feed.erase(it);
                return ScriptedResponse::json(200, {{"message", "Notificação excluída"}});
            }
            return fixture::refused(404, "notification", "Notificação não encontrada.");
        });
}
