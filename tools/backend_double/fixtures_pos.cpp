#include <QDateTime>
#include <QString>

#include "fixtures.h"
#include "fixtures_common.h"

#include "features/pos/pos_backend_double.h"

namespace {

double numberIn(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

const Json* productWithId(const Json& products, const Json& id) {
    for (const Json& product : products)
        if (id.is_number_integer() && product.value("id", Json()) == id) return &product;
    return nullptr;
}

// One line of the placed order as the order's details answer it: the product's name and the
// add-ons' names and prices come from the catalogue, as the back end fills them in.
Json detailLine(const Json& cartLine, qint64 orderId, qint64 lineId, const Json& products) {
    const Json foodId = cartLine.value("food_id", Json());
    const Json* product = productWithId(products, foodId);
    const double price = numberIn(cartLine, "price");
    const qint64 quantity = cartLine.value("quantity", qint64(1));
    Json addOns = Json::array();
    double addOnsPerUnit = 0;
    const Json ids = cartLine.value("add_on_ids", Json::array());
    const Json qtys = cartLine.value("add_on_qtys", Json::array());
    const Json offered = product ? product->value("add_ons", Json::array()) : Json::array();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Json* addOn = offered.is_array() ? productWithId(offered, ids.at(i)) : nullptr;
        if (!addOn) continue;
        const qint64 count =
            i < qtys.size() && qtys.at(i).is_number() ? qtys.at(i).get<qint64>() : 1;
        addOns.push_back({{"id", addOn->value("id", Json())},
                          {"name", addOn->value("name", Json(""))},
                          {"price", numberIn(*addOn, "price")},
                          {"quantity", count}});
        addOnsPerUnit += numberIn(*addOn, "price") * double(count);
    }
    Json food = {{"id", foodId}, {"price", price}, {"status", 1}};
    food["name"] = product ? product->value("name", Json("")) : Json("Produto");
    Json line = {{"id", lineId},
                 {"food_id", foodId},
                 {"order_id", orderId},
                 {"price", price},
                 {"food_details", food},
                 {"variation", cartLine.value("variation", Json::array())},
                 {"add_ons", addOns},
                 {"discount_on_food", numberIn(cartLine, "discount_amount")},
                 {"discount_type", "amount"},
                 {"quantity", quantity},
                 {"tax_amount", numberIn(cartLine, "tax_amount")},
                 {"variant", ""},
                 // Every unit carries its add-ons.
                 {"total_add_on_price", addOnsPerUnit * double(quantity)}};
    if (cartLine.contains("note")) line["note"] = cartLine["note"];
    return line;
}

// The order the back end keeps for a placed POS or table order, with its lines.
Json placedRecord(const Json& body, const Json& products) {
    const qint64 id = body.value("id", qint64(0));
    const std::string now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    const bool table = body.contains("table_number");
    Json order = {{"id", id},
                  {"order_amount", numberIn(body, "order_amount")},
                  {"paid_amount", numberIn(body, "paid_amount")},
                  {"coupon_discount_amount", 0},
                  {"restaurant_discount_amount", numberIn(body, "discount")},
                  {"payment_status", table ? "unpaid" : "paid"},
                  // A counter sale is paid and handed over at once; a table's order stays open.
                  {"order_status", table ? "processing" : "delivered"},
                  {"total_tax_amount", numberIn(body, "tax")},
                  {"payment_method", body.value("payment_method", Json("cash_on_delivery"))},
                  {"order_type", "pos"},
                  {"created_via", "vendor_app"},
                  {"created_at", now},
                  {"updated_at", now},
                  {"delivery_charge", 0.0},
                  {"restaurant_name", "Cantina da Maria"}};
    if (body.contains("troco")) order["troco"] = body["troco"];
    if (table) order["table_number"] = body["table_number"];
    if (body.contains("order_note")) order["order_note"] = body["order_note"];
    Json details = Json::array();
    qint64 lineId = id * 10;
    for (const Json& cartLine : body.value("cart", Json::array()))
        details.push_back(detailLine(cartLine, id, ++lineId, products));
    order["details_count"] = details.size();
    return {{"order", order}, {"details", details}};
}

}  // namespace

void installPosFixtures(BackendDouble& backend, CashSaleBooking bookSale) {
    const std::shared_ptr<PosBackendDouble::State> state = PosBackendDouble::install(backend);
    // A table's payment enters the register as the cash-register split it carries, one sale per
    // method, under the description the sheet wrote ("Mesa 5 (parcial)"); a closing carries a
    // split only when nothing was booked before it.
    state->onTablePayment = [bookSale](qint64 orderId, const Json& body) {
        const Json split = body.value("caixa_split", Json::array());
        if (!bookSale || !split.is_array()) return;
        const QString descricao =
            body.contains("descricao_caixa")
                ? QString::fromStdString(body.value("descricao_caixa", std::string()))
                : QStringLiteral("Pedido #") + QString::number(orderId);
        for (const Json& part : split) {
            if (!part.is_object()) continue;
            const double amount = numberIn(part, "amount");
            if (amount <= 0) continue;
            bookSale(orderId, QString::fromStdString(part.value("method", std::string("dinheiro"))),
                     amount, descricao);
        }
    };
    // A closed table's order is paid and over, as the reports then read it.
    state->onTableClosed = [&backend](qint64 orderId) {
        // Placed at a table, or made by a move of lines to a table with none.
        Json& placed = backend.state()["placed_orders"];
        const auto it = placed.is_object() ? placed.find(std::to_string(orderId)) : placed.end();
        Json* found = placed.is_object() && it != placed.end() && it->contains("order")
                          ? &(*it)["order"]
                          : nullptr;
        if (!found && backend.state()["orders"].is_array())
            found = fixture::entryWithId(backend.state()["orders"], orderId);
        if (!found) return;
        Json& order = *found;
        order["order_status"] = "delivered";
        order["payment_status"] = "paid";
        order["updated_at"] = QDateTime::currentDateTime()
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  .toStdString();
    };
    // The counter's routes under "orders/" stand over the order fixtures' own: what they do not
    // answer (an edit, a finalisation) goes on to those.
    state->otherOrderCommands = orderCommandRoutes(backend);
    state->onPlaced = [&backend](const Json& body) {
        // An order typed in at the counter for delivery or take-away joins the running orders, so
        // the board and the order's screens find it and move it on as they do the others.
        if (body.value("order_type", std::string("pos")) != "pos") {
            Json& orders = backend.state()["orders"];
            if (orders.is_array()) orders.push_back(PosBackendDouble::orderRecord(body));
            return;
        }
        const Json record = placedRecord(body, fixture::catalogueProducts(backend));
        backend.state()["placed_orders"][std::to_string(body.value("id", qint64(0)))] = record;
    };
}
