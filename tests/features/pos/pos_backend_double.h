#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "support/backend_double.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

// The back end's POS endpoints as the double serves them, with their state in memory: the orders
// placed (every body recorded as it came), the tables closed, the partial payments of each order
// and the waiters' notes. The tests of order taking and the standalone double both install it.
class PosBackendDouble final {
public:
    struct State {
        qint64 nextOrderId = 5001;
        qint64 nextPaymentId = 1;
        qint64 nextNoteId = 1;
        // While set, place-order answers this status with an error body and stores nothing.
        std::optional<int> refusePlaceOrder;
        // While set, place-order answers wait until the test releases them.
        bool holdPlaceOrder = false;
        // The connection of the next place-order closes without an answer, before the order is
        // stored or after.
        enum class Cut { none, beforeStored, afterStored };
        Cut cutNextPlaceOrder = Cut::none;
        QList<Json> placedOrders;
        QList<Json> closeTableBodies;
        // order id → its payments
        Json payments = Json::object();
        // order id → the latest waiter note
        Json waiterNotes = Json::object();
        // Answers the commands under "orders/" these routes do not own (the order fixtures' edit
        // and finalisation, where they stand beside them); none answers 404.
        BackendDouble::Handler otherOrderCommands;
        // What the product search looks through.
        Json products = Json::array();
        // Told of every order placed, with its id: the standalone double keeps it as an order
        // of its own, so the order's reads answer for it as the real back end's do.
        std::function<void(const Json&)> onPlaced;
        // Told of every payment of a table the back end takes, a partial payment or a closing,
        // with its order id and body: the standalone double books its cash-register split into
        // the open session, as the back end does.
        std::function<void(qint64, const Json&)> onTablePayment;
        // Told of every table the back end closes, with its order id, after its payment.
        std::function<void(qint64)> onTableClosed;
    };

    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString vendor = QStringLiteral("/api/v1/vendor/");
        backend.on("POST", vendor + "pos/place-order", [state](const RecordedRequest& r) {
            const State::Cut cut = std::exchange(state->cutNextPlaceOrder, State::Cut::none);
            if (cut == State::Cut::beforeStored) return ScriptedResponse::dropped();
            ScriptedResponse answer = placeOrder(*state, r);
            if (state->holdPlaceOrder) answer.held();
            if (cut == State::Cut::afterStored) return ScriptedResponse::dropped();
            return answer;
        });
        backend.on("POST", vendor + "pos/close-table", [state](const RecordedRequest& r) {
            const Json body = r.json();
            state->closeTableBodies.append(body);
            if (state->onTablePayment && body.is_object())
                state->onTablePayment(body.value("order_id", qint64(0)), body);
            if (state->onTableClosed && body.is_object())
                state->onTableClosed(body.value("order_id", qint64(0)));
            return ScriptedResponse::json(200, Json{{"message", "Mesa fechada"}});
        });
        installOrderRoutes(backend, state);
        return state;
    }

    // The placed orders as the back end's reads show them: among the running orders, with their
    // lines; the order history holds none.
    static void serveOrderReads(BackendDouble& backend, const std::shared_ptr<State>& state) {
        const QString vendor = QStringLiteral("/api/v1/vendor/");
        backend.on("GET", vendor + "current-orders", [state](const RecordedRequest&) {
            Json list = Json::array();
            for (const Json& placed : state->placedOrders)
                list.push_back(Json{{"id", placed["id"]},
                                    {"order_amount", placed.value("order_amount", 0.0)},
                                    {"order_status", "confirmed"},
                                    {"order_type", placed.value("order_type", "pos")},
                                    {"created_at", placed["created_at"]},
                                    {"details_count", placed.value("cart", Json::array()).size()}});
            return ScriptedResponse::json(200, list);
        });
        backend.on("GET", vendor + "completed-orders", [](const RecordedRequest&) {
            return ScriptedResponse::json(200, Json{{"total_size", 0},
                                                    {"limit", "10"},
                                                    {"offset", "1"},
                                                    {"orders", Json::array()}});
        });
        backend.on("GET", vendor + "order-details", [state](const RecordedRequest& r) {
            const qint64 id =
                QUrlQuery(r.query).queryItemValue(QStringLiteral("order_id")).toLongLong();
            for (const Json& placed : state->placedOrders) {
                if (placed["id"] != id) continue;
                Json lines = Json::array();
                for (const Json& item : placed.value("cart", Json::array()))
                    lines.push_back(Json{{"food_id", item.value("food_id", 0)},
                                         {"quantity", item.value("quantity", 1)},
                                         {"price", item.value("price", 0.0)}});
                return ScriptedResponse::json(200, lines);
            }
            return ScriptedResponse::json(404, Json{{"message", "Pedido não encontrado."}});
        });
    }

    // The placed orders answer the order read ("/order?order_id="), as the board asks after an
    // order it was told of. Not for a double whose order fixtures serve that path themselves.
    static void servePlacedOrders(BackendDouble& backend, const std::shared_ptr<State>& state) {
        backend.on(
            "GET", QStringLiteral("/api/v1/vendor/order"), [state](const RecordedRequest& r) {
                const qint64 id =
                    QUrlQuery(r.query).queryItemValue(QStringLiteral("order_id")).toLongLong();
                for (const Json& order : state->placedOrders)
                    if (order.value("id", 0LL) == id)
                        return ScriptedResponse::json(200, orderRecord(order));
                return ScriptedResponse::json(404, Json{{"message", "Pedido não encontrado."}});
            });
    }

    // A placed order as the back end lists it: pending, made now, with its contact as the
    // delivery address.
    static Json orderRecord(const Json& placed) {
        const std::string now = QDateTime::currentDateTimeUtc()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                    .toStdString();
        const Json cart = placed.value("cart", Json::array());
        Json order{
            {"id", placed.value("id", 0LL)},
            {"order_amount", placed.value("order_amount", 0.0)},
            {"coupon_discount_amount", 0},
            {"payment_status", "unpaid"},
            {"order_status", "pending"},
            {"total_tax_amount", placed.value("tax", 0.0)},
            {"payment_method", placed.value("payment_method", Json(nullptr))},
            {"payment_method_label", placed.value("payment_method_label", Json(nullptr))},
            {"order_type", placed.value("order_type", Json(nullptr))},
            {"created_via", "vendor_app"},
            {"created_at", now},
            {"updated_at", now},
            {"pending", now},
            {"delivery_charge", placed.value("delivery_charge", 0.0)},
            {"order_note", placed.value("order_note", Json(nullptr))},
            {"details_count", cart.is_array() ? cart.size() : 0},
            {"delivery_address",
             {{"contact_person_name", placed.value("contact_person_name", Json(nullptr))},
              {"contact_person_number", placed.value("contact_person_number", Json(nullptr))},
              {"address", placed.value("address", Json(nullptr))}}}};
        if (placed.contains("matched_neighborhood"))
            order["matched_neighborhood"] = placed["matched_neighborhood"];
        if (placed.contains("eat_in")) order["eat_in"] = placed["eat_in"];
        return order;
    }

private:
    static ScriptedResponse placeOrder(State& s, const RecordedRequest& r) {
        State* state = &s;
        if (state->refusePlaceOrder)
            return ScriptedResponse::json(
                *state->refusePlaceOrder,
                Json{{"errors",
                      Json::array({{{"code", "order"}, {"message", "Pedido recusado"}}})}});
        Json order = r.json();
        const qint64 id = state->nextOrderId++;
        order["id"] = id;
        // The double's clock is the test's.
        order["created_at"] =
            json::toStd(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        state->placedOrders.append(order);
        if (state->onPlaced) state->onPlaced(order);
        return ScriptedResponse::json(200, Json{{"message", "Pedido criado"}, {"order_id", id}});
    }

    static void installOrderRoutes(BackendDouble& backend, const std::shared_ptr<State>& state) {
        const QString vendor = QStringLiteral("/api/v1/vendor/");
        backend.on("POST", vendor + "product/search", [state](const RecordedRequest& r) {
            const QString name = json::toQString(r.json().value("name", Json("")));
            Json found = Json::array();
            for (const Json& product : state->products)
                if (json::toQString(product.value("name", Json("")))
                        .contains(name, Qt::CaseInsensitive))
                    found.push_back(product);
            return ScriptedResponse::json(200, found);
        });
        backend.onPrefix("GET", vendor + "orders/", [state](const RecordedRequest& r) {
            const QString key = orderKey(r.path);
            if (r.path.endsWith(QStringLiteral("/partial-payments")))
                return ScriptedResponse::json(200, summary(*state, key));
            if (r.path.endsWith(QStringLiteral("/waiter-payment/latest"))) {
                const std::string k = key.toStdString();
                return ScriptedResponse::json(
                    200, Json{{"note", state->waiterNotes.contains(k) ? state->waiterNotes[k]
                                                                      : Json(nullptr)}});
            }
            return ScriptedResponse::json(404, Json::object());
        });
        backend.onPrefix("POST", vendor + "orders/", [state](const RecordedRequest& r) {
            const QString key = orderKey(r.path);
            const std::string k = key.toStdString();
            const Json body = r.json();
            if (r.path.endsWith(QStringLiteral("/partial-payments"))) {
                Json payment = body;
                payment["id"] = state->nextPaymentId++;
                payment["order_id"] = key.toLongLong();
                payment["active"] = true;
                state->payments[k].push_back(payment);
                if (state->onTablePayment) state->onTablePayment(key.toLongLong(), body);
                return ScriptedResponse::json(201, payment);
            }
            if (r.path.endsWith(QStringLiteral("/waiter-payment/request"))) {
                state->waiterNotes[k] = Json{{"id", state->nextNoteId++},
                                             {"order_id", key.toLongLong()},
                                             {"status", "requested"}};
                return ScriptedResponse::json(200, Json{{"message", "ok"}});
            }
            if (r.path.endsWith(QStringLiteral("/waiter-payment/save"))) {
                // The note carries its total and the waiter's name, as the cashier's banner shows.
                const Json split = body.value("split", Json::array());
                double total = 0;
                for (const Json& part : split)
                    if (part.is_object()) total += part.value("amount", 0.0);
                state->waiterNotes[k] = Json{{"id", state->nextNoteId++},
                                             {"order_id", key.toLongLong()},
                                             {"status", "saved"},
                                             {"total_amount", total},
                                             {"employee_name", body.value("employee_name", Json())},
                                             {"split", split}};
                return ScriptedResponse::json(200, Json{{"message", "ok"}});
            }
            if (state->otherOrderCommands) return state->otherOrderCommands(r);
            return ScriptedResponse::json(404, Json::object());
        });
        backend.onPrefix("DELETE", vendor + "partial-payments/", [state](const RecordedRequest& r) {
            const qint64 id = r.path.section('/', -1).toLongLong();
            for (auto& [order, list] : state->payments.items())
                for (Json& payment : list)
                    if (payment["id"] == id) {
                        payment["active"] = false;
                        payment["reversed_reason"] = json::toStd(QUrlQuery(r.query).queryItemValue(
                            QStringLiteral("reason"), QUrl::FullyDecoded));
                    }
            return ScriptedResponse::json(200, Json{{"message", "Estornado"}});
        });
    }

    static QString orderKey(const QString& path) { return path.section('/', 5, 5); }

    static Json summary(const State& state, const QString& key) {
        const std::string k = key.toStdString();
        double paid = 0;
        Json list = state.payments.contains(k) ? state.payments[k] : Json::array();
        for (const Json& payment : list)
            if (payment.value("active", false)) paid += payment.value("amount", 0.0);
        double total = 0;
        for (const Json& order : state.placedOrders)
            if (order.value("id", 0LL) == key.toLongLong())
                total = order.value("order_amount", 0.0);
        return Json{{"order_id", key.toLongLong()},
                    {"order_total", total},
                    {"total_paid", paid},
                    {"remaining", total - paid},
                    {"payments", list}};
    }
};
