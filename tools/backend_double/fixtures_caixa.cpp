/*
 * Fills the cash register double with past shifts and answers the requests around the sale waiting
 * to be brought in. installCaixaFixtures installs the double first, because the state it returns
 * is what the shifts are written to: twelve generated ones, then yesterday's short one. ReportDay
 * makes one shift by repeated calls to step, which books movements in that state and files their
 * orders under detail_orders. The push handler and the returned booking function hold the same
 * state by shared pointer, so a sale booked later joins the movements made here.
 */
#include "fixtures.h"

#include <array>

#include "features/caixa/caixa_backend_double.h"

namespace {

// The period report's history: 2,000 movements over the twelve shifts before yesterday's, of
// every kind the register books, with the orders of the deliveries and take-aways.
constexpr int reportMovements = 2000;
constexpr int reportSessions = 12;

// One shift being generated. The references tie it to the shared state and order list, so it must
// not outlive them. minute starts again with each shift, while nextOrder is handed in and read
// back so that order ids run on without repeats.
struct ReportDay final {
    CaixaBackendDouble::State& state;
    Json& orders;
    QString day;
    qint64 session = 0;
    int minute = 0;
    qint64 nextOrder = 0;

    // Moves the shift's clock on four minutes per call, so the first movement falls at 10:04. The
    // remainder of 720 keeps the time between 10:00 and 21:56, inside the session's 09:30 to
    // 23:05, by starting over after 180 calls.
    std::string at() {
        minute += 4;
        const QTime time = QTime(10, 0).addSecs(60 * (minute % 720));
        return (day + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"))).toStdString();
    }

    // Appends one movement and returns a reference to it, so the caller can add items or change
    // the status. Use the reference before the next add: a push_back may move the elements and
    // leave it dangling.
    Json& add(const char* tipo, const char* metodo, double valor, const QString& descricao,
              const std::string& createdAt, std::optional<qint64> orderId = std::nullopt) {
        Json m = {{"id", state.nextMovementId++},
                  {"caixa_session_id", session},
                  {"tipo", tipo},
                  {"metodo_pagamento", metodo},
                  {"valor", QString::number(valor, 'f', 2).toStdString()},
                  {"descricao", descricao.toStdString()},
                  {"created_at", createdAt},
                  {"order_id", orderId ? Json(*orderId) : Json(nullptr)},
                  {"order_status", "delivered"},
                  {"employee_name", minute % 3 ? "Maria Souza" : "João Lima"},
                  {"itens", Json::array()}};
        state.movements.push_back(std::move(m));
        return state.movements.back();
    }

    // Picks 1 to 3 neighbouring menu entries, wrapping at the end, so the same seed gives the same
    // list. Seed 5 gives three lines: Pudim twice for 24.0, Pizza Calabresa once for 49.9 and
    // Coxinha twice for 17.0.
    static Json items(int seed) {
        static const std::array<std::pair<const char*, double>, 6> menu{
            {{"Pizza Calabresa", 49.9}, {"Coxinha", 8.5}, {"Refrigerante 2L", 14.0},
             {"Hambúrguer da Casa", 32.9}, {"Suco de Laranja", 9.9}, {"Pudim", 12.0}}};
        Json list = Json::array();
        for (int k = 0; k < 1 + seed % 3; ++k) {
            const auto& [name, price] = menu[size_t((seed + k) % int(menu.size()))];
            const int quantity = 1 + (seed + k) % 2;
            list.push_back({{"nome", name}, {"quantidade", quantity},
                            {"preco_unitario", price}, {"subtotal", price * quantity}});
        }
        return list;
    }

    // Files a delivered and paid order and returns its id for the movements that pay for it. A pos
    // order gets no customer, a take_away one gets a customer, and a delivery gets an address as
    // well.
    qint64 order(const char* type, int seed) {
        static const std::array<std::array<const char*, 3>, 4> people{
            {{"Ana", "Lima", "+5511912345678"}, {"Carlos", "Pereira", "+5511987654321"},
             {"Beatriz", "Rocha", "+5521998877665"}, {"Diego", "Alves", "+5511933221100"}}};
        const auto& person = people[size_t(seed % int(people.size()))];
        const qint64 id = nextOrder++;
        const bool table = QLatin1String(type) == QLatin1String("pos");
        Json o = {{"id", id},
                  {"order_type", type},
                  {"order_status", "delivered"},
                  {"payment_status", "paid"},
                  {"delivery_instruction", seed % 4 == 0 && !table ? "Tocar o interfone" : ""},
                  {"order_note", seed % 5 == 0 ? "Sem cebola" : ""}};
        if (!table)
            o["customer"] = {{"id", 500 + seed % 4}, {"f_name", person[0]},
                             {"l_name", person[1]}, {"phone", person[2]}};
        if (QLatin1String(type) == QLatin1String("delivery"))
            o["delivery_address"] = {
                {"contact_person_name", std::string(person[0]) + " " + person[1]},
                {"contact_person_number", person[2]},
                {"address", "Rua Augusta, " + std::to_string(100 + seed) + " - Consolação"}};
        orders.push_back(std::move(o));
        return id;
    }

    // One step of the shift, by its place in a cycle of twenty.
    void step(int i) {
        // Twenty steps book 25 movements, since some kinds book two: 0 puts cash in, 1 to 7 are
        // counter sales, 8 to 11 tables, 12 to 14 deliveries, 15 and 16 take-aways, 17 a deposit,
        // 18 a cancelled sale with its refund and 19 a crediario sale.
        const int kind = i % 20;
        const std::string when = at();
        if (kind == 0) {
            add("suprimento", "dinheiro", 100, QStringLiteral("Reforço de troco"), when);
        } else if (kind <= 7) {
            const QString sale = QStringLiteral("Venda PDV ") + QString::number(10000 + i);
            const char* methods[] = {"dinheiro", "pix", "credito", "debito"};
            Json& first = add("venda", methods[i % 4], 20 + i % 40, sale, when);
            first["itens"] = items(i);
            // Every movement of a sale carries its items, as the back end lists them.
            if (kind % 3 == 0) add("venda", "pix", 15, sale, when)["itens"] = items(i);
            // Twenty is a multiple of four, so within kinds 1 to 7 this holds for kind 4 alone,
            // whose method is dinheiro. Step 24 books a sale of 44 and then 3.50 of change going
            // out.
            if (i % 4 == 0 && kind % 2 == 0)
                add("sangria", "dinheiro", 3.5, QStringLiteral("Troco de ") + sale, when);
        } else if (kind <= 11) {
            const qint64 id = order("pos", i);
            const QString mesa = QStringLiteral("Mesa ") + QString::number(1 + i % 15) +
                                 QStringLiteral(" #") + QString::number(id);
            Json& first = add("venda", "credito", 60 + i % 50, mesa, when, id);
            first["itens"] = items(i + 1);
            if (kind == 9) add("venda", "dinheiro", 25, mesa, when, id)["itens"] = items(i + 1);
        } else if (kind <= 14) {
            const qint64 id = order("delivery", i);
            Json& sale = add("venda", kind == 13 ? "dinheiro" : "pix", 45 + i % 30,
                             QStringLiteral("Delivery #") + QString::number(id), when, id);
            sale["itens"] = items(i + 2);
            static const char* logins[] = {"guest", "logged", "app"};
            // Keyed by the movement's id, not the order's, as is retiradaTipo below.
            state.deliveryLogin.insert(sale["id"].get<qint64>(), QString::fromLatin1(logins[i % 3]));
        } else if (kind <= 16) {
            const qint64 id = order("take_away", i);
            Json& sale = add("venda", "debito", 30 + i % 20,
                             QStringLiteral("Retirada #") + QString::number(id), when, id);
            sale["itens"] = items(i + 3);
            state.retiradaTipo.insert(sale["id"].get<qint64>(),
                                      kind == 15 ? QStringLiteral("comer") : QStringLiteral("levar"));
        } else if (kind == 17) {
            add("sangria", "dinheiro", 150, QStringLiteral("Depósito bancário"), when);
        } else if (kind == 18) {
            const qint64 id = order("pos", i);
            const QString mesa = QStringLiteral("Mesa ") + QString::number(1 + i % 15);
            Json& sale = add("venda", "dinheiro", 38, mesa + QStringLiteral(" #") + QString::number(id),
                             when, id);
            sale["order_status"] = "canceled";
            sale["itens"] = items(i);
            // The refund takes out the same 38 under the same order id, so the pair cancels out in
            // cash. The second call to at dates it four minutes later.
            Json& refund = add("sangria", "dinheiro", 38, QStringLiteral("Devolução de ") + mesa,
                               at(), id);
            refund["order_status"] = "canceled";
        } else {
            Json& sale = add("venda", "crediario", 54.9, QStringLiteral("Venda PDV ") +
                                                             QString::number(10000 + i), when);
            sale["itens"] = items(i);
        }
    }
};

void addReportHistory(BackendDouble& backend, CaixaBackendDouble::State& state) {
    Json& orders = backend.state()["detail_orders"];
    if (!orders.is_array()) orders = Json::array();
    const size_t first = state.movements.size();
    qint64 nextOrder = 7001;
    // Runs from 13 days ago to 2 days ago, oldest first, so that session and movement ids grow
    // with the dates.
    for (int back = reportSessions + 1; back >= 2; --back) {
        const QDate date = QDate::currentDate().addDays(-back);
        const QString day = QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
        state.sessions.push_back(Json{{"id", state.nextSessionId++},
                                      {"restaurant_id", 1},
                                      {"user_id", 1},
                                      {"operador_nome", back % 2 ? "Maria" : "João"},
                                      {"fundo_inicial", "150.00"},
                                      {"opened_at", (day + " 09:30:00").toStdString()},
                                      {"closed_at", (day + " 23:05:00").toStdString()},
                                      {"status", "closed"}});
        ReportDay shift{state, orders, day, state.sessions.back()["id"].get<qint64>(), 0, nextOrder};
        // Targets are running totals from the first movement, so the remainder of 2000 / 12 is
        // spread out: 166 after the first shift, 333 after the second, 2000 after the last. A step
        // may book two movements and pass the target by one, which the next shift makes up for.
        const size_t target = first + size_t(reportMovements) * size_t(reportSessions + 2 - back) /
                                          size_t(reportSessions);
        for (int i = 0; state.movements.size() < target; ++i) shift.step(i);
        nextOrder = shift.nextOrder;
    }
}

}  // namespace

CashSaleBooking installCaixaFixtures(BackendDouble& backend) {
    const std::shared_ptr<CaixaBackendDouble::State> state = CaixaBackendDouble::install(backend);
    addReportHistory(backend, *state);
    // Yesterday's shift, closed, so the history and the period report have something to show;
    // no session is open, so the program starts at the opening screen.
    const QString yesterday =
        QLocale::c().toString(QDate::currentDate().addDays(-1), QStringLiteral("yyyy-MM-dd"));
    state->sessions.push_back(Json{{"id", state->nextSessionId++},
                                   {"restaurant_id", 1},
                                   {"user_id", 1},
                                   {"operador_nome", "Maria"},
                                   {"fundo_inicial", "150.00"},
                                   {"opened_at", (yesterday + " 08:00:00").toStdString()},
                                   {"closed_at", (yesterday + " 22:10:00").toStdString()},
                                   {"status", "closed"}});
    const qint64 session = state->sessions.back()["id"].get<qint64>();
    // With the opening 150.00 these leave 150 + 50 + 32.40 - 20 = 212.40 in cash; the 64.90 came
    // by pix.
    CaixaBackendDouble::addMovement(*state, session, "suprimento", "dinheiro", 50, "Troco");
    CaixaBackendDouble::addMovement(*state, session, "venda", "pix", 64.9, "Venda PDV 1");
    CaixaBackendDouble::addMovement(*state, session, "venda", "dinheiro", 32.4, "Venda PDV 2");
    CaixaBackendDouble::addMovement(*state, session, "sangria", "dinheiro", 20, "Depósito");

    // One iFood sale finished while no session was open, for the closing screen to bring in;
    // the card terminal has nothing pending.
    auto ifoodPendente = std::make_shared<bool>(true);
    backend.on("GET", QStringLiteral("/api/v1/vendor/pinpdv/express"), [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, Json{{"vendas", Json::array()},
                      {"resumo", Json{{"qtd_pendente", 0}, {"total_pendente", 0}}}});
    });
    // This handler and the one for the push read the flag through one shared pointer; copies of a
    // plain bool would leave the sale pending here after it was booked.
    backend.on("GET", QStringLiteral("/api/v1/vendor/ifood/pending-caixa"),
               [ifoodPendente](const RecordedRequest&) {
                   if (!*ifoodPendente)
                       return ScriptedResponse::json(
                           200, Json{{"qtd", 0}, {"valor", 0}, {"data", Json::array()}});
                   return ScriptedResponse::json(
                       200, Json{{"qtd", 1},
                                 {"valor", 58.9},
                                 {"data", Json::array({Json{{"id", 501}, {"valor", 58.9}}})}});
               });
    backend.on("POST", QStringLiteral("/api/v1/vendor/ifood/501/push-caixa"),
               [state, ifoodPendente](const RecordedRequest& r) {
                   // A body that isn't an object, or lacks the session id, gives null, which
                   // matches no session and ends in the 422 below.
                   const Json body = r.json();
                   const Json sessionId = body.is_object() ? body.value("caixa_session_id", Json())
                                                           : Json();
                   bool open = false;
                   // Indexing a const Json needs the key to exist, so every entry in sessions must
                   // have status and id.
                   for (const Json& s : state->sessions)
                       if (s["status"] == "open" && s["id"] == sessionId) open = true;
                   // Booking needs both an open session and a sale still pending, so a second push
                   // of the same sale gets 422 and adds no second movement.
                   if (!*ifoodPendente || !open)
                       return ScriptedResponse::json(422, Json{{"message", "Venda indisponível"}});
                   *ifoodPendente = false;
                   CaixaBackendDouble::addMovement(*state, sessionId.get<qint64>(), "venda", "pix",
                                                   58.9, "iFood #501");
                   return ScriptedResponse::json(201, Json{{"message", "Venda incluída"}});
               });
    // Books a sale into the open session and ties it to its order. It returns false and books
    // nothing while no session is open, so the caller must look at the result.
    return [state](qint64 orderId, const QString& metodo, double valor, const QString& descricao) {
        const Json* open = nullptr;
        for (const Json& s : state->sessions)
            if (s["status"] == "open") open = &s;
        if (!open) return false;
        Json& sale = CaixaBackendDouble::addMovement(*state, (*open)["id"].get<qint64>(), "venda",
                                                     metodo, valor, descricao);
        sale["order_id"] = orderId;
        return true;
    };
}
