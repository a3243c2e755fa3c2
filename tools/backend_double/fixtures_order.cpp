/*
 * Fills the double's JSON state with restaurant orders and registers the HTTP handlers that serve
 * and change them. Builders make each record from a common base, withAmounts then works out the
 * totals from the same lines the details endpoint answers, and the install function stores the
 * lists in backend.state(). The handlers look orders up by id in that shared state, so a status
 * set by one POST shows in the next GET. The start moment has to be set before a builder runs,
 * because the dates in the records are written relative to it. Bodies the command routes accept
 * are also kept under "orders_received".
 */
#include <QDateTime>

#include <cmath>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The moment the fixtures are placed around: the orders were made a little before it, so a person
// who starts the double sees fresh orders, and a test that fixes its clock passes that moment.
QDateTime& startedAt() {
    // A function's static lives as long as the process, so every builder and handler shares this
    // one moment. It begins as an invalid QDateTime, which the install function reads as "not set
    // yet".
    static QDateTime moment;
    return moment;
}

// The date text the back end writes, `minutes` after the start (before it when negative).
std::string at(double minutes) {
    // The minutes become whole seconds before they are added, so fractions of a minute count:
    // at(0.5) is 30 seconds after the start and at(-43) is 2580 seconds before it. The fields run
    // from year to second with fixed widths, so comparing two of these texts also compares the
    // moments, which the order report's sorting relies on.
    return startedAt()
        .addSecs(static_cast<qint64>(minutes * 60))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// The date alone, `days` after the start.
std::string day(int days) {
    // Counting happens on the calendar date, so month and year ends are crossed correctly and the
    // hour of the start plays no part.
    return startedAt().date().addDays(days).toString(Qt::ISODate).toStdString();
}

Json item(qint64 id, qint64 orderId, const char* name, double price, qint64 quantity) {
    return Json{
        {"id", id},
        {"food_id", 500 + id},
        {"order_id", orderId},
        {"price", price},
        {"food_details", {{"id", 500 + id}, {"name", name}, {"price", price}, {"status", 1}}},
        {"variation", Json::array()},
        {"add_ons", Json::array()},
        {"discount_on_food", 0},
        {"discount_type", "amount"},
        {"quantity", quantity},
        {"tax_amount", 0},
        {"variant", ""},
        {"total_add_on_price", 0}};
}

// The email and the image are present but null rather than left out, so a reader meets keys that
// exist without a text.
Json customer(qint64 id, const char* first, const char* last, const char* phone) {
    return Json{{"id", id},       {"f_name", first},  {"l_name", last},
                {"phone", phone}, {"email", nullptr}, {"image", nullptr}};
}

// The fields every order shares; callers overwrite or add what makes their order special. The
// amount given here does not last: withAmounts replaces it, together with details_count, in each
// stored list, and the malformed order of the running list overwrites it with a text.
Json baseOrder(qint64 id, const char* status, const char* type, const char* via, double amount,
               const char* payment) {
    // The type is wrapped in a std::string because comparing two char pointers with == would
    // compare addresses, not letters. A delivery order gets a charge of 7.00 and every other type
    // 0.00; "pending" repeats the creation time, since the moment of a status is kept under the
    // status's own name.
    return Json{{"id", id},
                {"order_amount", amount},
                {"coupon_discount_amount", 0},
                {"payment_status", "unpaid"},
                {"order_status", status},
                {"total_tax_amount", 0},
                {"payment_method", payment},
                {"order_type", type},
                {"created_via", via},
                {"created_at", at(-43)},
                {"updated_at", at(-40)},
                {"delivery_charge", std::string(type) == "delivery" ? 7.0 : 0.0},
                {"pending", at(-43)},
                {"details_count", 2},
                {"processing_time", 25},
                {"restaurant_name", "Cantina da Maria"}};
}

// Running orders of every kind the board shows.
Json initialOrders() {
    // The amount passed in is not what the board shows. Order 1001 is given 89.80, but its lines
    // are one pizza at 39.90 and two drinks at 12.50, and with the 7.00 delivery charge
    // withAmounts stores 71.90.
    Json delivery =
        baseOrder(1001, "pending", "delivery", "catalog_online", 89.8, "cash_on_delivery");
    delivery["customer"] = customer(31, "Ana", "Lima", "+5511912345678");
    // The coordinates are texts, not numbers, so a reader has to parse them. Orders 1005 and 1006
    // carry an address with the "address" key alone, which exercises the case where everything
    // else is missing.
    delivery["delivery_address"] = {{"contact_person_name", "Ana Lima"},
                                    {"contact_person_number", "+5511912345678"},
                                    {"address_type", "home"},
                                    {"address", "Rua das Acácias, 45 - Vila Mariana"},
                                    {"latitude", "-23.5891"},
                                    {"longitude", "-46.6345"}};
    delivery["matched_neighborhood"] = "Vila Mariana";
    delivery["troco"] = "10.20";
    // Having this key is what makes the status route ask for a code before it marks the order
    // delivered. It must stay a text, because that route reads it as a std::string.
    delivery["otp"] = "4821";

    Json takeAway =
        baseOrder(1002, "confirmed", "take_away", "vendor_app", 42.5, "digital_payment");
    takeAway["payment_method_label"] = "pix";
    takeAway["eat_in"] = false;
    takeAway["customer"] = customer(32, "Bruno", "Reis", "+5511988880000");
    // The status name is the key for the time it was reached, the same form update-order-status
    // writes.
    takeAway["confirmed"] = at(-41);

    Json dineIn = baseOrder(1003, "processing", "dine_in", "vendor_app", 120, "cash_on_delivery");
    // A number here, while order 1004 below has its table as the text "12"; the two keep both
    // forms in front of whoever reads the list.
    dineIn["table_number"] = 7;

    Json counter = baseOrder(1004, "processing", "pos", "vendor_app", 35, "digital_payment");
    counter["payment_method_label"] = "credito";
    counter["table_number"] = "12";

    // Created via "ifood", which is the value the iFood cancellation routes require before they
    // accept an order; the other running orders are refused there.
    Json ifood = baseOrder(1005, "pending", "delivery", "ifood", 64.9, "digital_payment");
    ifood["ifood_display_id"] = 7731;
    ifood["ifood_pickup_code"] = "2468";
    ifood["customer"] = customer(33, "Carla", "Dias", "+5511977776666");
    ifood["delivery_address"] = {{"address", "Av. Paulista, 1000"}};

    Json scheduled =
        baseOrder(1006, "accepted", "delivery", "catalog_online", 150, "cash_on_delivery");
    scheduled["scheduled"] = 1;
    // 16 hours and 15 minutes after the start, that is 975 minutes, so the order always lies in
    // the future of the start moment and falls on the next day when the start is later than 07:45.
    scheduled["schedule_at"] = at(16 * 60 + 15);
    scheduled["customer"] = customer(34, "Davi", "Melo", "+5511966665555");
    scheduled["delivery_address"] = {{"address", "Rua Harmonia, 300"}};
    // This key changes the shape of the order-details answer: an object holding the order and its
    // subscription instead of a bare array of lines.
    scheduled["subscription_id"] = 5;

    return Json::array({delivery, takeAway, dineIn, counter, ifood, scheduled});
}

// Orders reached only by their id (the order details screen's examples): a delivery order with
// its delivery man, a table order, a counter order and a delivered order with proof photos. They
// are not among the running orders.
Json detailOrders() {
    // Its lines come from detailLinesOf, not from the common pair the other orders share, so the
    // id 123 here and the one tested there have to stay the same.
    Json delivery =
        baseOrder(123, "processing", "delivery", "catalog_online", 26, "cash_on_delivery");
    delivery["customer"] = customer(41, "Helena", "Prado", "+5511955554444");
    delivery["delivery_address"] = {{"contact_person_name", "Helena Prado"},
                                    {"contact_person_number", "+5511955554444"},
                                    {"address_type", "home"},
                                    {"address", "Rua Augusta, 1500 - Consolação"},
                                    {"latitude", "-23.5558"},
                                    {"longitude", "-46.6596"},
                                    {"road", "Rua Augusta"},
                                    {"house", "1500"},
                                    {"floor", "3"}};
    delivery["delivery_man"] = {{"id", 7},
                                {"f_name", "Rui"},
                                {"l_name", "Costa"},
                                {"phone", "+5511944443333"},
                                {"email", "rui@example.com"},
                                {"image", "rui.png"}};
    delivery["confirmed"] = at(-41);
    // These charges make amountOf go through most of its terms. The lines give 22.50; less 1.00
    // discount, plus 0.50 tax, plus 5.00 delivery and 1.00 tips, less 2.00 coupon, the total is
    // 26.00, the same figure baseOrder was given above.
    delivery["restaurant_discount_amount"] = 1.0;
    delivery["total_tax_amount"] = 0.5;
    delivery["delivery_charge"] = 5.0;
    delivery["coupon_discount_amount"] = 2.0;
    delivery["dm_tips"] = 1.0;
    delivery["cutlery"] = true;
    delivery["delivery_instruction"] = "Deixar na portaria";
    delivery["details_count"] = 1;

    Json table = baseOrder(124, "processing", "pos", "vendor_app", 57.3, "digital_payment");
    table["payment_method_label"] = "credito";
    table["table_number"] = 5;
    table["customer"] = customer(42, "Igor", "Nunes", "+5511933332222");

    Json counter = baseOrder(125, "confirmed", "take_away", "vendor_app", 52.3, "cash_on_delivery");
    // The tips and the delivery charge are set on an order that is not a delivery, and amountOf
    // counts them for deliveries alone. The total is therefore the 64.90 of its lines and not
    // 71.90.
    counter["dm_tips"] = 3.0;
    counter["delivery_charge"] = 4.0;
    counter["order_note"] = "Sem cebola na pizza, por favor.";
    counter["customer"] = customer(43, "Júlia", "Alves", "+5511922221111");

    Json delivered = baseOrder(126, "delivered", "delivery", "vendor_app", 64.9, "partial_payment");
    delivered["customer"] = customer(44, "Lucas", "Moreira", "+5511911110000");
    delivered["delivery_address"] = {{"contact_person_name", "Lucas Moreira"},
                                     {"address", "Alameda Santos, 200"}};
    // Unlike the delivery man of order 123, this one has a null phone and no image key at all.
    delivered["delivery_man"] = {{"id", 8},
                                 {"f_name", "Sara"},
                                 {"l_name", "Lopes"},
                                 {"phone", nullptr},
                                 {"email", "sara@example.com"}};
    delivered["delivered"] = at(-5);
    delivered["payment_status"] = "paid";
    delivered["order_proof"] =
        Json::array({"prova-1.jpg", "prova-2.jpg", "prova-3.jpg", "prova-4.jpg"});
    // Two payments, so withAmounts keeps the first and gives the second what is left. The total
    // becomes 64.90 + 7.00 = 71.90, the wallet keeps its 20.00 and the second payment ends at
    // 51.90 instead of the 44.90 written here.
    delivered["payments"] = Json::array({{{"id", 1},
                                          {"order_id", 126},
                                          {"amount", 20.0},
                                          {"payment_status", "paid"},
                                          {"payment_method", "wallet"}},
                                         {{"id", 2},
                                          {"order_id", 126},
                                          {"amount", 44.9},
                                          {"payment_status", "paid"},
                                          {"payment_method", "cash_on_delivery"}}});
    return Json::array({delivery, table, counter, delivered});
}

// The one line of order 123: 2 × 10.00 with one add-on of 2.50.
Json detailLinesOf(qint64 orderId) {
    // Null, not an empty array, says that the order has no lines of its own; linesOf tests for it
    // and then uses the common pair.
    if (orderId != 123) return Json();
    Json line = item(1231, 123, "Pizza Margherita", 10.0, 2);
    // The same option is written twice in different shapes: under food_details as "variations"
    // with a type, and on the line itself as "variation" without one.
    line["food_details"]["variations"] =
        Json::array({{{"name", "Tamanho"},
                      {"type", "single"},
                      {"values", Json::array({{{"label", "Grande"}}})}}});
    line["variation"] =
        Json::array({{{"name", "Tamanho"}, {"values", Json::array({{{"label", "Grande"}}})}}});
    line["add_ons"] =
        Json::array({{{"name", "Borda de catupiry"}, {"price", 2.5}, {"quantity", 1}}});
    // Repeats the add-on's price times its quantity. amountOf reads the add_ons entries and not
    // this sum, so the two must be changed together.
    line["total_add_on_price"] = 2.5;
    return Json::array({line});
}

Json detailsOf(qint64 orderId) {
    // The history's orders (from 900) differ in size; the others hold the same two lines.
    const qint64 pizzas = orderId >= 900 && orderId < 1000 ? 1 + orderId % 3 : 1;
    // Order 905 shows the sizes: 905 % 3 is 2, so three pizzas, and 905 % 2 is 1, so two drinks,
    // which makes 119.70 + 25.00 = 144.70 before the delivery charge. Outside the range it is one
    // pizza and two drinks, 64.90.
    const qint64 drinks = orderId >= 900 && orderId < 1000 ? orderId % 2 + 1 : 2;
    return Json::array({item(orderId * 10 + 1, orderId, "Pizza Calabresa", 39.9, pizzas),
                        item(orderId * 10 + 2, orderId, "Refrigerante 2L", 12.5, drinks)});
}

// The lines the details endpoint serves for an order of the double.
Json linesOf(qint64 orderId) {
    // Both withAmounts and the details endpoint go through here. If one of them chose the lines in
    // another way, an order's total would no longer agree with the lines shown for it.
    const Json lines = detailLinesOf(orderId);
    return lines.is_null() ? detailsOf(orderId) : lines;
}

// A missing key, a null or a text counts as 0, which lets amountOf name every possible charge
// while an order carries just the ones it needs.
double number(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The order's amount from its lines and charges, summed as the order details sum them, so the
// board's total and the details' total of one order are the same.
double amountOf(const Json& order, const Json& lines) {
    double subtotal = 0;
    for (const Json& line : lines) {
        subtotal += number(line, "price") * number(line, "quantity");
        // Add-ons are added once per line, by their own quantity, and are not multiplied by the
        // line's. For order 123 that is 2 × 10.00 + 1 × 2.50 = 22.50, not 25.00.
        for (const Json& addOn : line.value("add_ons", Json::array()))
            subtotal += number(addOn, "price") * number(addOn, "quantity");
    }
    const bool delivery = order.value("order_type", std::string()) == "delivery";
    // The orders built here set no tax_status, so their tax is added on top; with "included" it is
    // taken as already part of the prices and left out of the sum.
    const bool taxIncluded = order.value("tax_status", std::string()) == "included";
    const double total =
        subtotal - number(order, "restaurant_discount_amount") +
        (taxIncluded ? 0 : number(order, "total_tax_amount")) +
        (delivery ? number(order, "delivery_charge") + number(order, "dm_tips") : 0) -
        number(order, "coupon_discount_amount") + number(order, "additional_charge") +
        number(order, "extra_packaging_amount") - number(order, "ref_bonus_amount");
    // Sums of prices such as 39.9 have no exact binary form, so the total is brought back to whole
    // cents before it is stored and compared.
    return std::round(total * 100) / 100;
}

// Every order of the list gets the amount of its lines; a paid order's payments keep their share.
Json withAmounts(Json orders) {
    // The list was taken by value, so the changes are made on this function's own copy, which is
    // then returned. The order's charges must already be set, because a charge added afterwards
    // would not be in the total.
    for (Json& o : orders) {
        const qint64 id = o.value("id", qint64(0));
        o["order_amount"] = amountOf(o, linesOf(id));
        o["details_count"] = linesOf(id).size();
        // Runs after order_amount is set, since the second payment is that total less the first.
        // It applies to exactly two payments; any other number of them keeps its amounts as
        // written.
        if (o.contains("payments") && o["payments"].size() == 2)
            o["payments"][1]["amount"] = std::round((o["order_amount"].get<double>() -
                                                     o["payments"][0]["amount"].get<double>()) *
                                                    100) /
                                         100;
    }
    return orders;
}

// Ended orders with the ids 900 to 922, inside the range for which detailsOf varies the sizes.
// They are built newest first, and the completed-orders route keeps that order because it does not
// sort. At ten to a page they fill two pages and leave three for a last one.
Json history() {
    Json list = Json::array();
    for (qint64 i = 0; i < 23; ++i) {
        // Every seventh order is refunded: i is 6, 13 and 20, so the ids are 906, 913 and 920, and
        // the other twenty are delivered.
        const bool refunded = i % 7 == 6;
        Json o = baseOrder(900 + i, refunded ? "refunded" : "delivered", "delivery", "vendor_app",
                           30 + i, "cash_on_delivery");
        o["payment_status"] = "paid";
        // A day's orders, one every hour back from the start.
        o["created_at"] = at(-60.0 * double(i + 1));
        o["pending"] = o["created_at"];
        // Delivered 40 minutes after it was made, and refunded 10 minutes after that. Even the
        // newest order, made 60 minutes before the start, has its delivery at -20 and its refund
        // at -10, so no time lies after the start.
        o["delivered"] = at(-60.0 * double(i + 1) + 40);
        o["updated_at"] = o["delivered"];
        if (refunded) o["refunded"] = at(-60.0 * double(i + 1) + 50);
        list.push_back(o);
    }
    return list;
}

// The value of the first pair with that name. The "=" is part of the comparison, so a name that
// merely begins another one does not match it. A missing name, an empty value or one that is not a
// whole number gives the fallback: "offset=abc" is read as the fallback 1 in the completed-orders
// route.
qint64 queryNumber(const RecordedRequest& r, const QString& name, qint64 fallback) {
    for (const QString& pair : r.query.split(QLatin1Char('&'))) {
        if (pair.startsWith(name + QLatin1Char('='))) {
            bool ok = false;
            const qint64 v = pair.mid(name.size() + 1).toLongLong(&ok);
            return ok ? v : fallback;
        }
    }
    return fallback;
}

// The text is returned as it stands in the query, without percent-decoding, which is enough for
// plain words such as a status. An absent name gives an empty text.
QString queryText(const RecordedRequest& r, const QString& name) {
    for (const QString& pair : r.query.split(QLatin1Char('&')))
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    return {};
}

// Returns a pointer into the list itself, so what a POST handler writes through it changes the
// stored order. It is good until the list grows or is replaced, so handlers look the order up anew
// on each request. Null means no order has the id.
Json* findOrder(Json& orders, qint64 id) {
    for (Json& o : orders)
        if (o.value("id", qint64(-1)) == id) return &o;
    return nullptr;
}

// An order placed through the POS routes (a counter sale, a table's order), with its lines; null
// when the double placed none with that id.
const Json* placedOrder(BackendDouble& backend, qint64 id) {
    // Indexing a key the state does not have puts a null there, so before the first placed order
    // this is a null and not an object. That is why is_object() is asked before the search. The
    // records are keyed by the id written as text.
    const Json& placed = backend.state()["placed_orders"];
    const auto it = placed.is_object() ? placed.find(std::to_string(id)) : placed.end();
    return placed.is_object() && it != placed.end() ? &*it : nullptr;
}

// The body of the 404 answers, a list of errors with a code and a message, the same shape the
// other failures of these routes use.
Json notFound() {
    return {{"errors", Json::array({{{"code", "order"}, {"message", "Pedido não encontrado."}}})}};
}

// What the fixture received, newest last, so a person or a test can see what the program sent.
}  // namespace

void installOrderFixtures(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state();
    // Has to come before the lists are built, since their dates are counted from this moment. It
    // is set just once: a second call in the same process keeps the first moment.
    if (!startedAt().isValid()) startedAt() = started;
    // Each list is built only when the state has none yet, so orders put there beforehand, or
    // changed since an earlier call, are kept.
    if (!state.contains("orders")) state["orders"] = withAmounts(initialOrders());
    if (!state.contains("order_history")) state["order_history"] = withAmounts(history());
    if (!state.contains("detail_orders")) state["detail_orders"] = withAmounts(detailOrders());
    // "list": the running orders as they are; "malformed": one unreadable order among them;
    // "fail": the list answers 500.
    if (!state.contains("current_orders_mode")) state["current_orders_mode"] = "list";
    // Made now: a key added to the state later moves the others, and the handlers hold them.
    if (!state.contains("orders_received")) state["orders_received"] = Json::object();

    // The handlers capture the double and fetch the state on each request instead of keeping a
    // reference into it, so a mode or an order changed between two requests counts at once.
    backend.on("GET", "/api/v1/vendor/current-orders", [&backend](const RecordedRequest&) {
        Json& s = backend.state();
        const std::string mode = s.value("current_orders_mode", std::string("list"));
        if (mode == "fail")
            return ScriptedResponse::json(
                500,
                {{"errors", Json::array({{{"code", "server"}, {"message", "Erro interno"}}})}});
        Json running = Json::array();
        // Ended orders are left out of this answer but stay in the state. An order that has just
        // been finalized therefore disappears from the board while its details can still be read
        // by id.
        for (const Json& o : s["orders"]) {
            const std::string status = o.value("order_status", std::string());
            if (status != "finalized" && status != "canceled" && status != "refunded" &&
                status != "delivered")
                running.push_back(o);
        }
        // The odd order has a text where the amount should be a number. It is made for this answer
        // and not stored, so asking for 1099 by its id gives a 404.
        if (mode == "malformed") {
            Json bad = baseOrder(1099, "pending", "delivery", "ifood", 0, "cash_on_delivery");
            bad["order_amount"] = "R$ 12,00";
            running.push_back(bad);
        }
        return ScriptedResponse::json(200, running);
    });

    // Looks through the placed orders first, then the running ones, the detail examples and the
    // history. The fixtures' own ids do not overlap (1001 to 1006, 123 to 126, 900 to 922). A
    // request without a usable order_id searches for -1 and ends in the 404.
    backend.on("GET", "/api/v1/vendor/order", [&backend](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, QStringLiteral("order_id"), -1);
        if (const Json* placed = placedOrder(backend, id))
            return ScriptedResponse::json(200, placed->at("order"));
        if (Json* o = findOrder(backend.state()["orders"], id))
            return ScriptedResponse::json(200, *o);
        if (Json* o = findOrder(backend.state()["detail_orders"], id))
            return ScriptedResponse::json(200, *o);
        if (Json* o = findOrder(backend.state()["order_history"], id))
            return ScriptedResponse::json(200, *o);
        return ScriptedResponse::json(404, notFound());
    });

    backend.on("GET", "/api/v1/vendor/order-details", [&backend](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, QStringLiteral("order_id"), -1);
        // A placed order brings its own lines in its record, so they are answered as they were
        // stored and not made up from the id.
        if (const Json* placed = placedOrder(backend, id))
            return ScriptedResponse::json(200, placed->at("details"));
        // Answered through linesOf, the same choice of lines withAmounts used for the total, so
        // order 123 gets its special line here and the others the common pair.
        if (findOrder(backend.state()["detail_orders"], id) ||
            findOrder(backend.state()["order_history"], id))
            return ScriptedResponse::json(200, linesOf(id));
        Json* o = findOrder(backend.state()["orders"], id);
        if (!o) return ScriptedResponse::json(404, notFound());
        // An order the platform brought in with its own lines answers them.
        if (o->contains("details")) return ScriptedResponse::json(200, o->at("details"));
        if (o->contains("subscription_id")) {
            // Works on a copy. If the lines were written into the stored order, the next request
            // would find a "details" key and take the branch above, answering the bare lines
            // without the subscription.
            Json order = *o;
            order["details"] = detailsOf(id);
            // The dates are counted from the start moment, 9 days before it to 51 after it, so the
            // subscription is running whenever the double is started.
            order["subscription"] = {{"id", order["subscription_id"]},
                                     {"status", "active"},
                                     {"start_at", day(-9)},
                                     {"end_at", day(51)},
                                     {"type", "weekly"},
                                     {"quantity", 1},
                                     {"billing_amount", 150},
                                     {"paid_amount", 150},
                                     {"is_paused_today", false}};
            return ScriptedResponse::json(200, {{"order", order}});
        }
        return ScriptedResponse::json(200, detailsOf(id));
    });

    backend.on("GET", "/api/v1/vendor/completed-orders", [&backend](const RecordedRequest& r) {
        const QString status = queryText(r, QStringLiteral("status"));
        // The offset is a page number that begins at 1, not a count of orders to skip.
        const qint64 offset = queryNumber(r, QStringLiteral("offset"), 1);
        const qint64 limit = queryNumber(r, QStringLiteral("limit"), 10);
        Json matching = Json::array();
        // The counter's sales are handed over as they are placed: the newest ended orders are
        // theirs, before the history.
        Json ended = Json::array();
        // Null until something has been placed, hence the is_object() check below; the history
        // alone is then answered.
        const Json& placed = backend.state()["placed_orders"];
        if (placed.is_object())
            for (const auto& [id, record] : placed.items())
                if (record.is_object() && record.contains("order") &&
                    record["order"].value("order_status", std::string()) == "delivered")
                    ended.push_back(record["order"]);
        // Walked backwards so that the last record of placed_orders comes first. Only delivered
        // sales were gathered above, so they belong to the "all" and "delivered" lists and to no
        // other.
        for (auto it = ended.rbegin(); it != ended.rend(); ++it)
            if (status == QLatin1String("all") || status == QLatin1String("delivered"))
                matching.push_back(*it);
        // Any other status is compared as it is: "refunded" gives the orders 906, 913 and 920. A
        // request without a status matches none of these orders, since each has one.
        for (const Json& o : backend.state()["order_history"]) {
            if (status == QLatin1String("all") ||
                o.value("order_status", std::string()) == status.toStdString())
                matching.push_back(o);
        }
        Json page = Json::array();
        // With 23 matches and a limit of 10, page 2 holds the indexes 10 to 19 and page 3 the
        // indexes 20 to 22. A page past the end is an empty list, not an error.
        for (qint64 i = (offset - 1) * limit; i < offset * limit && i < qint64(matching.size());
             ++i)
            page.push_back(matching[size_t(i)]);
        // The total counts every match and not just this page, so a reader can tell whether more
        // pages follow. The limit and the offset go back as texts while the total is a number.
        return ScriptedResponse::json(200, {{"total_size", matching.size()},
                                            {"limit", std::to_string(limit)},
                                            {"offset", std::to_string(offset)},
                                            {"orders", page}});
    });

    backend.on("POST", "/api/v1/vendor/update-order-status", [&backend](const RecordedRequest& r) {
        // The form is turned into a JSON record for later inspection. Of a file just the names and
        // the size are kept, not its bytes, and the token is replaced by a marker that tells
        // whether one was sent without storing it.
        Json received = Json::object();
        for (const RecordedPart& part : r.parts) {
            if (part.isFile) {
                // Pushing onto a key that does not exist yet makes it an array, so "files" appears
                // only when the form had at least one.
                received["files"].push_back({{"name", part.name.toStdString()},
                                             {"file_name", part.fileName.toStdString()},
                                             {"size", part.bytes.size()}});
            } else {
                received[part.name.toStdString()] =
                    part.name == QLatin1String("token")
                        ? std::string(part.bytes.isEmpty() ? "" : "<recebido>")
                        : part.bytes.toStdString();
            }
        }
        // Recorded before the order is looked up and the code compared, so a request that is
        // refused below can be seen as well.
        fixture::rememberReceived(backend, "orders_received", "update-order-status", received);
        // A missing or unreadable id becomes 0, which no order of the fixtures has, so it ends in
        // the 404. The search covers the running orders alone; an id of the history or of the
        // detail examples is not found here.
        const qint64 id = r.formField(QStringLiteral("order_id")).toLongLong();
        Json* o = findOrder(backend.state()["orders"], id);
        if (!o) return ScriptedResponse::json(404, notFound());
        const QString status = r.formField(QStringLiteral("status"));
        // The code matters for "delivered" alone, and just for an order that has one: 1001 needs
        // "4821", while 1005 is delivered without. A wrong code returns before anything is
        // written, so the order keeps its status. Otherwise the status is stored, and the present
        // time goes under the status's name.
        if (status == QLatin1String("delivered") && o->contains("otp") &&
            r.formField(QStringLiteral("otp")) !=
                QString::fromStdString((*o)["otp"].get<std::string>()))
            return ScriptedResponse::json(
                403,
                {{"errors",
                  Json::array({{{"code", "otp"}, {"message", "Código de entrega inválido."}}})}});
        (*o)["order_status"] = status.toStdString();
        (*o)[status.toStdString()] = QDateTime::currentDateTime()
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                         .toStdString();
        return ScriptedResponse::json(200, {{"message", "Status do pedido atualizado"}});
    });

    // Registered by prefix because the order's id stands in the middle of the path; the returned
    // handler takes the path apart itself.
    backend.onPrefix("POST", "/api/v1/vendor/orders/", orderCommandRoutes(backend));

    backend.on("POST", "/api/v1/vendor/pos/transfer-table", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        fixture::rememberReceived(backend, "orders_received", "transfer-table", body);
        // A body with "items" moves part of a table, and the answer names 2001 as the resulting
        // order. Without it the whole order moves and keeps the id that was sent. The stored
        // orders are not changed either way.
        const bool partial = body.is_object() && body.contains("items");
        return ScriptedResponse::json(
            200, {{"message", "Mesa transferida"},
                  {"resulting_order_id", partial ? 2001 : body.value("order_id", 0)}});
    });

    backend.on("POST", "/api/v1/vendor/pos/cancel-table", [&backend](const RecordedRequest& r) {
        // The request is recorded and confirmed, nothing more: the orders in the state stay as
        // they were.
        fixture::rememberReceived(backend, "orders_received", "cancel-table", r.json());
        return ScriptedResponse::json(200, {{"message", "Pedido de mesa cancelado"}});
    });

    backend.on("POST", "/api/v1/vendor/send-order-otp", [&backend](const RecordedRequest& r) {
        Json body = r.json();
        // Masked before the body is recorded, so the record shows that a token came but not which
        // one.
        if (body.is_object() && body.contains("token")) body["token"] = "<recebido>";
        fixture::rememberReceived(backend, "orders_received", "send-order-otp", body);
        return ScriptedResponse::json(200, {{"message", "Código enviado ao cliente"}});
    });

    // A fixed answer that needs no state, so nothing is captured. total_size is written by hand
    // and has to follow the number of reasons below it.
    backend.on("GET", "/api/v1/customer/order/cancellation-reasons", [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, {{"total_size", 3},
                  {"limit", "30"},
                  {"offset", "1"},
                  {"reasons", Json::array({{{"id", 1},
                                            {"reason", "Restaurante fechando"},
                                            {"user_type", "restaurant"},
                                            {"status", 1}},
                                           {{"id", 2},
                                            {"reason", "Item em falta"},
                                            {"user_type", "restaurant"},
                                            {"status", 1}},
                                           {{"id", 3},
                                            {"reason", "Sem entregador disponível"},
                                            {"user_type", "restaurant"},
                                            {"status", 1}}})}});
    });

    // A test or a person switches the running list's behaviour: {"mode":
    // "list"|"malformed"|"fail"}.
    backend.on("POST", "/double-control/orders/current-mode", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        // The mode is stored without a check. The list route compares it with "fail" and
        // "malformed" alone, so any other text behaves like "list", and a body without a mode
        // returns to "list".
        backend.state()["current_orders_mode"] = body.value("mode", std::string("list"));
        return ScriptedResponse::json(200, {{"mode", backend.state()["current_orders_mode"]}});
    });
}

BackendDouble::Handler orderCommandRoutes(BackendDouble& backend) {
    // The double is captured by reference, so it must outlive the handler returned here.
    return [&backend](const RecordedRequest& r) {
        // Skipping empty parts drops the one before the leading slash.
        // "/api/v1/vendor/orders/1001/finalize" gives six parts, with "1001" at index 4 and
        // "finalize" at index 5; a path with more or fewer is answered with a 404.
        const QStringList parts = r.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // api v1 vendor orders <id> <action>
        if (parts.size() != 6) return ScriptedResponse::json(404, notFound());
        const qint64 id = parts[4].toLongLong();
        // Searched before the action is looked at, so unlike update-order-status a command for an
        // unknown order leaves no record.
        Json* o = findOrder(backend.state()["orders"], id);
        if (!o) return ScriptedResponse::json(404, notFound());
        const Json body = r.json();
        // Finalizing also marks the order paid, and the status takes it off the running list from
        // the next request on.
        if (parts[5] == QLatin1String("finalize")) {
            fixture::rememberReceived(backend, "orders_received", "finalize", body);
            (*o)["order_status"] = "finalized";
            (*o)["payment_status"] = "paid";
            return ScriptedResponse::json(200, {{"message", "Pedido finalizado"}});
        }
        if (parts[5] == QLatin1String("edit-delivery")) {
            fixture::rememberReceived(backend, "orders_received", "edit-delivery", body);
            // Each key of the body replaces the order's value as a whole. A nested object such as
            // delivery_address is not merged, so keys the body leaves out of it are lost. The
            // total is not worked out again, and a body that is not an object changes nothing but
            // is still confirmed.
            if (body.is_object())
                for (auto it = body.begin(); it != body.end(); ++it) (*o)[it.key()] = it.value();
            return ScriptedResponse::json(200, {{"message", "Pedido atualizado"}});
        }
        return ScriptedResponse::json(404, notFound());
    };
}
