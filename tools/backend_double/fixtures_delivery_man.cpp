#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// The restaurant's own delivery men free for an order, and the assignment, which the orders of
// the double then carry.
namespace {

Json freeDeliveryMen() {
    return Json::array({{{"id", 3},
                         {"name", "Rui Alves"},
                         {"image", "rui.png"},
                         {"current_orders", 1},
                         {"lat", "-23.5880"},
                         {"lng", "-46.6330"},
                         {"location", "Vila Mariana"},
                         {"distance", "1.2 km"}},
                        {{"id", 4},
                         {"name", "Paula Nunes"},
                         {"image", "paula.png"},
                         {"current_orders", 0},
                         {"lat", "-23.5950"},
                         {"lng", "-46.6400"},
                         {"location", "Moema"},
                         {"distance", "2.8 km"}}});
}

Json& deliveryMenState(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("delivery_men")) state["delivery_men"] = freeDeliveryMen();
    return state["delivery_men"];
}

}  // namespace

void installDeliveryManFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/delivery-man/get-delivery-man-list",
               [&backend](const RecordedRequest&) {
                   return ScriptedResponse::json(200, deliveryMenState(backend));
               });

    backend.on("GET", "/api/v1/vendor/delivery-man/assign-deliveryman",
               [&backend](const RecordedRequest& r) {
                   const qint64 manId = fixture::queryParameter(r, "delivery_man_id").toLongLong();
                   const qint64 orderId = fixture::queryParameter(r, "order_id").toLongLong();
                   const Json* man = fixture::entryWithId(deliveryMenState(backend), manId);
                   if (!man)
                       return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
                   Json& state = backend.state();
                   Json* order = state.contains("orders")
                                     ? fixture::entryWithId(state["orders"], orderId)
                                     : nullptr;
                   if (!order) return fixture::refused(404, "order", "Pedido não encontrado.");
                   const std::string name = man->value("name", std::string());
                   const auto space = name.find(' ');
                   (*order)["delivery_man"] = {
                       {"id", manId},
                       {"f_name", name.substr(0, space)},
                       {"l_name", space == std::string::npos ? "" : name.substr(space + 1)},
                       {"image", man->value("image", std::string())}};
                   return ScriptedResponse::json(200, {{"message", "Entregador atribuído"}});
               });
}
