/*
 * Answers the cash register's routes on a BackendDouble from one in-memory State. install() binds
 * the routes to a fresh State and returns it, so a test can both drive the register over HTTP and
 * reach in to script refusals, lost answers or movements from elsewhere. Sessions and movements
 * are kept as plain JSON, linked by caixa_session_id; totals are never stored but summed from the
 * movements whenever an answer needs them. A movement is accepted over HTTP only for the open
 * session, while the history and the period report read closed ones too.
 */
#pragma once

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <memory>

#include "support/backend_double.h"
#include "util/clock.h"
#include "util/json.h"

// The back end's cash register as the double serves it, with its state in memory: one open
// session per restaurant at most, its movements, the history and the period report. The tests of
// the cash register and the standalone double both install it.
class CaixaBackendDouble final {
public:
    // Ids start at 1 and the counters only go up, so a deleted movement's id is not given out
    // again, and 0 can stand for an absent id in the handlers.
    struct State {
        Json sessions = Json::array();
        Json movements = Json::array();
        qint64 nextSessionId = 1;
        qint64 nextMovementId = 1;
        // Movements of these payment methods are refused with 500 while listed: a back end that
        // fails part of a sale.
        QSet<QString> refusedMethods;
        // Movements of these methods are stored, but their answer is lost on the way back.
        QSet<QString> lostAnswerMethods;
        // Every movement body the double received, refused ones included.
        QList<Json> movementBodies;
        // The origin of a delivery sale ("guest", "logged", "app"; "guest" when not listed) and
        // the mode of a take-away ("comer", "levar"; "levar" when not listed), by movement id, as
        // the back end reads them from the sale's order.
        QHash<qint64, QString> deliveryLogin;
        QHash<qint64, QString> retiradaTipo;
        // The period report's pages are held while set, for a test to see the screen waiting.
        bool holdPeriodPages = false;
    };

    // The state of the register installed last on that double, for the routes of other features
    // that read the register (the expense report's withdrawals); null before.
    static std::shared_ptr<State> installedOn(const BackendDouble& backend) {
        // An unknown double gives an empty weak pointer, and a State that has been destroyed gives
        // an expired one; lock() turns both into null.
        return installed().value(&backend).lock();
    }

    // Each call starts an empty register and replaces the double's earlier entry. The handlers
    // capture the shared pointer by value, which keeps the State alive as long as they exist, even
    // when the caller drops the returned pointer.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        installed().insert(&backend, state);
        const QString base = QStringLiteral("/api/v1/vendor/caixa/");
        backend.on("POST", base + "abrir",
                   [state](const RecordedRequest& r) { return abrir(*state, r.json()); });
        backend.on("POST", base + "fechar",
                   [state](const RecordedRequest& r) { return fechar(*state, r.json()); });
        // No open session is a normal answer here: 200 with a null "caixa", not a 404. The session
        // comes without totals.
        backend.on("GET", base + "ativo", [state](const RecordedRequest&) {
            const Json* open = openSession(*state);
            return ScriptedResponse::json(200, Json{{"caixa", open ? *open : Json(nullptr)}});
        });
        // Walks backwards to list the newest movement first. An absent or unreadable session_id
        // becomes 0, which no session opened here has, so the list is then empty.
        backend.on("GET", base + "transacoes", [state](const RecordedRequest& r) {
            const qint64 id = QUrlQuery(r.query).queryItemValue("session_id").toLongLong();
            Json list = Json::array();
            for (auto it = state->movements.rbegin(); it != state->movements.rend(); ++it)
                if ((*it)["caixa_session_id"] == id) list.push_back(*it);
            return ScriptedResponse::json(200, Json{{"transacoes", list}});
        });
        backend.on("POST", base + "transacao",
                   [state](const RecordedRequest& r) { return registrar(*state, r.json()); });
        // The id is the last path segment: "transacao/7" deletes movement 7. Text that is no
        // number becomes 0 and ends in the 404.
        backend.onPrefix("DELETE", base + "transacao/", [state](const RecordedRequest& r) {
            const qint64 id = r.path.section('/', -1).toLongLong();
            Json& list = state->movements;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)["id"] == id) {
                    // Erasing invalidates the iterator, so the handler returns at once instead of
                    // going on with the loop.
                    list.erase(it);
                    return ScriptedResponse::empty(204);
                }
            }
            return ScriptedResponse::json(404, Json{{"message", "Transação não encontrada"}});
        });
        backend.on("GET", base + "historico", [state](const RecordedRequest& r) {
            return historico(*state, QUrlQuery(r.query));
        });
        // The hold flag is read on each request, so a test can let one page through and hold the
        // next.
        backend.on("GET", base + "transacoes-periodo", [state](const RecordedRequest& r) {
            ScriptedResponse page = periodo(*state, QUrlQuery(r.query), true);
            page.hold = state->holdPeriodPages;
            return page;
        });
        // Uses the same filters as the paged route but returns every matching row, without totals,
        // and ignores the hold flag.
        backend.on("GET", base + "transacoes-periodo-export", [state](const RecordedRequest& r) {
            return periodo(*state, QUrlQuery(r.query), false);
        });
        return state;
    }

    // A session closed by another PC of the restaurant.
    static void closeElsewhere(State& state) {
        // Does nothing when no session is open. Afterwards a client that still believes in its
        // session gets 404 on closing it and 422 on adding a movement.
        if (Json* open = openSession(state)) {
            (*open)["status"] = "closed";
            (*open)["closed_at"] = now();
        }
    }

    // Adds a movement of the given origin as another PC or the back end would have stored it.
    static Json& addMovement(State& state, qint64 sessionId, const QString& tipo,
                             const QString& metodo, double valor, const QString& descricao) {
        // Goes around the route's checks: the session may be closed, refusedMethods has no say and
        // movementBodies is left alone. The amount is kept as text with two decimals, so 12.5 is
        // stored as "12.50", unlike a posted one, which keeps the shape it was sent in.
        Json m = {{"id", state.nextMovementId++},
                  {"caixa_session_id", sessionId},
                  {"tipo", tipo.toStdString()},
                  {"metodo_pagamento", metodo.toStdString()},
                  {"valor", QString::number(valor, 'f', 2).toStdString()},
                  {"descricao", descricao.toStdString()},
                  {"created_at", now()},
                  {"order_id", nullptr},
                  {"itens", Json::array()}};
        // The reference returned below points into this array; a later insertion or deletion can
        // invalidate it, so use it before the next change.
        state.movements.push_back(std::move(m));
        return state.movements.back();
    }

private:
    // Keyed by the double's address. Only weak pointers are kept, so the table does not prolong a
    // State's life, and an entry left by a destroyed double reads as null.
    static QHash<const BackendDouble*, std::weak_ptr<State>>& installed() {
        static QHash<const BackendDouble*, std::weak_ptr<State>> states;
        return states;
    }

    // Year first and zero-padded, so comparing two such texts compares the times. The date filters
    // rely on this when they take the first ten characters. The C locale keeps the digits
    // independent of the machine's settings.
    static std::string now() {
        return QLocale::c()
            .toString(Clock::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toStdString();
    }

    // At most one session can match, because abrir() refuses a second. The pointer leads into the
    // sessions array and lasts until that array changes size.
    static Json* openSession(State& state) {
        for (Json& s : state.sessions)
            if (s["status"] == "open") return &s;
        return nullptr;
    }

    // Totals as the back end writes them: to the cent.
    static double cents(double x) { return std::round(x * 100) / 100; }

    // Copes with both shapes found in the list: "12.50" as text and 12.5 as a number give the same
    // amount.
    static double amountOf(const Json& m) {
        const Json& v = m["valor"];
        return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble()
                             : v.get<double>();
    }

    // The conflict is checked before the body, so even a malformed request gets 409 while a
    // session is open, and that answer carries the open session.
    static ScriptedResponse abrir(State& state, const Json& body) {
        if (const Json* open = openSession(state))
            return ScriptedResponse::json(
                409, Json{{"message", "Já existe um caixa aberto"}, {"caixa", *open}});
        // The opening amount has to arrive as a JSON number; the same value as text is refused,
        // although it is text in the answer.
        if (!body.is_object() || !body.contains("fundo_inicial") ||
            !body["fundo_inicial"].is_number())
            return ScriptedResponse::json(422, Json{{"message", "fundo_inicial inválido"}});
        Json session = {
            {"id", state.nextSessionId++},
            {"restaurant_id", body.value("restaurant_id", Json(1))},
            {"user_id", 1},
            {"operador_nome", "Maria"},
            // The back end writes money as text with a decimal point.
            {"fundo_inicial",
             QString::number(body["fundo_inicial"].get<double>(), 'f', 2).toStdString()},
            {"opened_at", now()},
            {"closed_at", nullptr},
            {"status", "open"}};
        state.sessions.push_back(session);
        return ScriptedResponse::json(201, Json{{"caixa", session}});
    }

    // Works on its own copy of the session, so the stored one stays without totals and each call
    // reflects the movements of that moment. With a fund of 100.00, a cash sale of 50, a card sale
    // of 30, a top-up of 20 and a withdrawal of 10, sales come to 80 and the expected cash to 100
    // + 50 + 20 - 10 = 160.
    static Json withTotals(const State& state, Json session) {
        double vendas = 0, suprimentos = 0, sangrias = 0, dinheiro = 0;
        Json porMetodo = Json::object();
        qint64 count = 0;
        for (const Json& m : state.movements) {
            if (m["caixa_session_id"] != session["id"]) continue;
            ++count;
            const double v = amountOf(m);
            const std::string tipo = m["tipo"].get<std::string>();
            if (tipo == "venda") {
                vendas += v;
                const std::string metodo = m["metodo_pagamento"].get<std::string>();
                // The default of 0.0 starts a method at its first sale; methods without sales do
                // not appear at all.
                porMetodo[metodo] = porMetodo.value(metodo, 0.0) + v;
                // Only cash sales reach the drawer, so other methods count as sales but not
                // towards the expected cash.
                if (metodo == "dinheiro") dinheiro += v;
            } else if (tipo == "suprimento") {
                suprimentos += v;
            } else {
                // Every kind other than a sale or a top-up lands here and lowers the expected
                // cash.
                sangrias += v;
            }
        }
        const double fundo =
            QString::fromStdString(session["fundo_inicial"].get<std::string>()).toDouble();
        // Rounds after the summing, so rounding errors do not add up. The binding refers to the
        // stored value, and the assignment changes the object itself.
        for (auto& [method, total] : porMetodo.items()) total = cents(total.get<double>());
        session["total_vendas"] = cents(vendas);
        session["total_suprimentos"] = cents(suprimentos);
        session["total_sangrias"] = cents(sangrias);
        session["total_por_metodo"] = porMetodo;
        session["quantidade_transacoes"] = count;
        session["saldo_dinheiro_esperado"] = cents(fundo + dinheiro + suprimentos - sangrias);
        return session;
    }

    // The id must be that of the open session, so closing the same session twice gives 404 the
    // second time. An absent id is read as 0 and matches none.
    static ScriptedResponse fechar(State& state, const Json& body) {
        Json* open = openSession(state);
        if (!open || !body.is_object() || body.value("session_id", Json(0)) != (*open)["id"])
            return ScriptedResponse::json(404, Json{{"message", "Caixa não encontrado"}});
        (*open)["status"] = "closed";
        (*open)["closed_at"] = now();
        // The totals are taken after the status and closing time are set, so the answer shows the
        // session as closed.
        return ScriptedResponse::json(200, Json{{"caixa", withTotals(state, *open)}});
    }

    // The body is recorded before any check, which is how refused attempts come to be listed as
    // well. The is_object() test has to precede value(), which throws on anything but an object.
    static ScriptedResponse registrar(State& state, const Json& body) {
        state.movementBodies.append(body);
        const Json* open = openSession(state);
        if (!open || !body.is_object() || body.value("caixa_session_id", Json(0)) != (*open)["id"])
            return ScriptedResponse::json(422, Json{{"message", "Caixa fechado"}});
        const QString metodo = QString::fromStdString(body.value("metodo_pagamento", ""));
        // The refusal comes before an id is taken or anything is stored, so a later retry finds no
        // trace of this attempt.
        if (state.refusedMethods.contains(metodo))
            return ScriptedResponse::json(500, Json{{"message", "Falha ao gravar"}});
        // Stored as sent, with the server's id and time written over any that the client supplied.
        Json m = body;
        m["id"] = state.nextMovementId++;
        m["created_at"] = now();
        state.movements.push_back(m);
        // The movement is already stored at this point. Nothing here detects repeats, so a client
        // that simply sends it again ends up with two.
        if (state.lostAnswerMethods.contains(metodo)) return ScriptedResponse::dropped();
        return ScriptedResponse::json(201, Json{{"transacao", m}});
    }

    // Selects sessions by the day they were opened, both ends included; one that runs past
    // midnight belongs to its first day. An empty bound leaves that side open. Sessions come
    // oldest first, with totals computed afresh.
    static ScriptedResponse historico(const State& state, const QUrlQuery& query) {
        const QString from = query.queryItemValue("data_inicio");
        const QString to = query.queryItemValue("data_fim");
        Json list = Json::array();
        for (const Json& s : state.sessions) {
            const QString day = QString::fromStdString(s["opened_at"].get<std::string>()).left(10);
            if (!from.isEmpty() && day < from) continue;
            if (!to.isEmpty() && day > to) continue;
            list.push_back(withTotals(state, s));
        }
        return ScriptedResponse::json(200, Json{{"caixas", list}});
    }

    // Lists arrive as a repeated bracketed name: "tipos[]=mesa&tipos[]=pdv" gives the two values
    // "mesa" and "pdv". A name that does not occur gives an empty list.
    static QStringList values(const QUrlQuery& query, const QString& name) {
        return query.allQueryItemValues(name + QStringLiteral("[]"), QUrl::FullyDecoded);
    }

    // A missing key, a null and a value that is not text all read as an empty string, so callers
    // need no checks of their own.
    static QString textOf(const Json& m, const char* key) {
        const auto it = m.find(key);
        return it != m.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                : QString();
    }

    // A sale's origin as its description tells it; a top-up or a withdrawal is its own kind.
    static QString originOf(const Json& m) {
        const QString tipo = textOf(m, "tipo");
        if (tipo != QLatin1String("venda")) return tipo;
        const QString descricao = textOf(m, "descricao");
        // Only the start of the text counts, and its case matters: "Mesa 4" gives "mesa", while a
        // sale with none of these beginnings falls through to "pdv".
        for (const char* origin : {"Mesa", "Delivery", "Retirada"})
            if (descricao.startsWith(QLatin1String(origin))) return QString::fromLatin1(origin).toLower();
        return QStringLiteral("pdv");
    }

    // The period report's filters, read once from the query: every movement is tested against them.
    struct Filters final {
        // An empty list does not mean the same everywhere: without sessions the date range
        // decides, but without tipos or methods no movement matches.
        QStringList sessions, tipos, login, retiradaTipo, methods;
        QString from, to, search;

        explicit Filters(const QUrlQuery& query)
            : sessions(values(query, QStringLiteral("caixa_session_id"))),
              tipos(values(query, QStringLiteral("tipos"))),
              login(values(query, QStringLiteral("login"))),
              retiradaTipo(values(query, QStringLiteral("retirada_tipo"))),
              methods(values(query, QStringLiteral("payment_methods"))),
              from(query.queryItemValue("from")),
              to(query.queryItemValue("to")),
              search(query.queryItemValue("search", QUrl::FullyDecoded)) {}
    };

    // Both ends are included, and an empty bound leaves its side open.
    static bool inPeriod(const Json& m, const Filters& f) {
        const QString day = textOf(m, "created_at").left(10);
        return (f.from.isEmpty() || day >= f.from) && (f.to.isEmpty() || day <= f.to);
    }

    // Looks in the description, ignoring case, and in the digits of the order number, where a part
    // is enough: "12" finds order 3124. Movements with a null order_id can match by description
    // only.
    static bool matchesSearch(const Json& m, const QString& search) {
        if (search.isEmpty()) return true;
        if (textOf(m, "descricao").contains(search, Qt::CaseInsensitive)) return true;
        const auto order = m.find("order_id");
        return order != m.end() && order->is_number_integer() &&
               QString::number(order->get<qint64>()).contains(search);
    }

    static bool matches(const State& state, const Json& m, const Filters& f) {
        // Listed sessions take the place of the date range, so from and to are not looked at when
        // there are any.
        if (f.sessions.isEmpty() ? !inPeriod(m, f)
                                 : !f.sessions.contains(QString::number(m["caixa_session_id"].get<qint64>())))
            return false;
        const QString origin = originOf(m);
        // Compares the derived origin, not the stored tipo: a table sale is selected by "mesa",
        // not by "venda".
        if (!f.tipos.contains(origin)) return false;
        const qint64 id = m["id"].get<qint64>();
        // The login filter concerns delivery sales alone, and the next one take-aways alone; other
        // origins pass both untouched.
        if (origin == QLatin1String("delivery") &&
            !f.login.contains(state.deliveryLogin.value(id, QStringLiteral("guest"))))
            return false;
        if (origin == QLatin1String("retirada") &&
            !f.retiradaTipo.contains(state.retiradaTipo.value(id, QStringLiteral("levar"))))
            return false;
        if (!f.methods.contains(textOf(m, "metodo_pagamento"))) return false;
        return matchesSearch(m, f.search);
    }

    // Filters and sums all movements first and cuts the page afterwards, so the totals and
    // total_size cover the whole selection and are the same on every page.
    static ScriptedResponse periodo(const State& state, const QUrlQuery& query, bool paged) {
        Json rows = Json::array();
        double vendas = 0, entradas = 0, saidas = 0;
        const Filters filters(query);
        for (auto it = state.movements.rbegin(); it != state.movements.rend(); ++it) {
            const Json& m = *it;
            if (!matches(state, m, filters)) continue;
            const double v = amountOf(m);
            const QString tipo = textOf(m, "tipo");
            // Sums by the stored tipo, so sales of every origin count together.
            if (tipo == QLatin1String("venda")) vendas += v;
            if (tipo == QLatin1String("suprimento")) entradas += v;
            if (tipo == QLatin1String("sangria")) saidas += v;
            rows.push_back(m);
        }
        if (!paged) return ScriptedResponse::json(200, Json{{"transacoes", rows}});
        const int limit = query.queryItemValue("limit").toInt();
        const int offset = query.queryItemValue("offset").toInt();
        Json page = Json::array();
        // The offset is a page number counted from 1, not a row: limit 10 with offset 2 starts at
        // row 10 and ends at row 19.
        const int first = (offset - 1) * limit;
        // An offset of 0 makes the start negative and the i >= 0 test then leaves the page empty.
        // A missing limit, read as 0, or a page past the end gives an empty page too, still with
        // the full totals.
        for (int i = first; i >= 0 && i < first + limit && i < int(rows.size()); ++i)
            page.push_back(rows[size_t(i)]);
        return ScriptedResponse::json(200, Json{{"total_size", rows.size()},
                                                {"total_vendas", cents(vendas)},
                                                {"total_entradas", cents(entradas)},
                                                {"total_saidas", cents(saidas)},
                                                {"transacoes", page}});
    }
};
