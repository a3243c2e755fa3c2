/*
 * Serves the cancellation of iFood orders: one route lists the reasons, the other takes a code and
 * cancels. Both find the order by the id in the path, in the same "orders" list the board's routes
 * read, so a canceled order leaves the running list at its next request.
 */
#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The path's order id of "/api/v1/vendor/ifood/<id>/<action>"; -1 when it has none.
qint64 ifoodOrderIdOf(const QString& path) {
    return fixture::pathIdAfter(path, QStringLiteral("/api/v1/vendor/ifood/"));
}

// Null both for an unknown id and for an order that was not created via "ifood", so the callers
// answer 404 in either case. The pointer leads into the state, and writing through it changes the
// stored order.
Json* ifoodOrderOf(BackendDouble& backend, qint64 id) {
    Json& orders = backend.state()["orders"];
    Json* order = fixture::entryWithId(orders, id);
    if (!order || order->value("created_via", std::string()) != "ifood") return nullptr;
    return order;
}

}  // namespace

void installOrderCancellationFixtures(BackendDouble& backend) {
    // iFood's reasons as its cancellation endpoint gives them; one comes without a description.
    backend.onPrefix("GET", "/api/v1/vendor/ifood/", [&backend](const RecordedRequest& r) {
        if (!r.path.endsWith(QLatin1String("/cancellation-reasons")))
            return ScriptedResponse::json(404, Json::object());
        if (!ifoodOrderOf(backend, ifoodOrderIdOf(r.path)))
            return fixture::refused(404, "order", "Pedido do iFood não encontrado.");
        return ScriptedResponse::json(
            200, {{"data", Json::array({{{"code", "501"}, {"description", "Problemas de sistema"}},
                                        {{"code", "503"}, {"description", "Item indisponível"}},
                                        {{"code", "506"}, {"description", "Restaurante fechado"}},
                                        {{"code", "509"}}})}});
    });
    backend.onPrefix("POST", "/api/v1/vendor/ifood/", [&backend](const RecordedRequest& r) {
        if (!r.path.endsWith(QLatin1String("/cancel")))
            return ScriptedResponse::json(404, Json::object());
        const Json body = r.json();
        // Recorded before the checks, so a refused cancellation can be seen too.
        fixture::rememberReceived(backend, "orders_received", "ifood-cancel", body);
        Json* order = ifoodOrderOf(backend, ifoodOrderIdOf(r.path));
        if (!order) return fixture::refused(404, "order", "Pedido do iFood não encontrado.");
        // A missing code stops the request before the status is written. The code is not compared
        // with the list above.
        if (fixture::textField(body, "code").empty())
            return fixture::refused(422, "code", "Informe o motivo do cancelamento.");
        (*order)["order_status"] = "canceled";
        return ScriptedResponse::json(200, {{"message", "Cancelado no iFood"}});
    });
}
