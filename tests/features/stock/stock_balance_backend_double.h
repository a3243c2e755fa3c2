/*
 * Keeps stock counts and product stocks in memory and answers the requests that list, preview,
 * store, change, finalize and delete counts. A new or edited count goes through `balanceOf`, whose
 * `lines` compares the counted quantities with the stock held at that moment; finalizing then
 * calls `apply`, which overwrites that stock. The order matters: after `apply` the differences
 * would come out as zero. Only a pending count can be changed, while a finalized one can still be
 * read.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <string>

#include "support/backend_double.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

// The back end's stock counts, with their state in memory: the saved counts with their lines,
// newest first, and the stock of each product, which a finalized count sets to what was
// counted. Every command body received is kept.
class StockBalanceBackendDouble final {
public:
    struct State {
        // Newest first; each with its "category_ids" and "items" lines.
        Json balances = Json::array();
        // Starts at 1, so the 0 that an unreadable id in a path parses to finds no count.
        qint64 nextId = 1;
        // By product id as text: {"name", "category_name", "stock"}; a product not here has a
        // stock of 0 and no name.
        Json products = Json::object();
        // The status a stored count answers with (the back end uses both).
        int createdStatus = 201;
        // In arrival order: previews, stores, finalizations and updates share this list, while
        // reads and deletions add nothing.
        Json bodies = Json::array();
        // Fills the products and counts at the first request, so that none is made while the
        // double starts.
        std::function<void(State&)> onFirstUse;
    };

    // `command` cuts this length plus one slash off the path to reach the id, so the routes and
    // that parsing must share the value.
    static inline const QString base = QStringLiteral("/api/v1/vendor/stock/balances");

    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        backend.on("GET", base, [state](const RecordedRequest& r) {
            return list(used(*state), QUrlQuery(r.query));
        });
        backend.on("POST", base + QStringLiteral("/preview"), [state](const RecordedRequest& r) {
            const Json body = r.json();
            // `used` runs before `lines`, so a first-use fill already supplies the stocks. A
            // preview takes no id and moves no stock.
            used(*state).bodies.push_back(body);
            return ScriptedResponse::json(
                200, Json{{"category_ids", body.value("category_ids", Json::array())},
                          {"items", lines(*state, body.value("items", Json::array()))}});
        });
        backend.on("POST", base, [state](const RecordedRequest& r) {
            const Json body = r.json();
            used(*state).bodies.push_back(body);
            // The lines take their `stock_before` here, ahead of `apply`. With 12 held and 9
            // counted the line says -3, and only then does the stock become 9.
            Json made = balanceOf(*state, state->nextId++, body);
            // Put in front to keep the array newest first, the order in which `list` pages it.
            state->balances.insert(state->balances.begin(), made);
            if (made["status"] == "finalized") apply(*state, made);
            return ScriptedResponse::json(state->createdStatus,
                                          Json{{"message", "ok"}, {"balance", summary(made)}});
        });
        backend.onPrefix("*", base + u'/',
                         [state](const RecordedRequest& r) { return command(used(*state), r); });
        return state;
    }

    // A product the counts know, with the stock the back end holds of it.
    static void addProduct(State& state, qint64 id, const std::string& name, const Json& stock,
                           const std::string& categoryName = "") {
        // Replaces a product already known by this id. `stock` has to be a number, since `lines`
        // subtracts it.
        state.products[std::to_string(id)] =
            Json{{"name", name}, {"category_name", categoryName}, {"stock", stock}};
    }

    // `count` saved counts, one every three days back from `newest`, every fourth finalized.
    static void seed(State& state, int count, const QDateTime& newest) {
        // Products have to be added first, because the lines read their stock now. For `i` = 3 the
        // items are 80, 88 and 96, counted as 43, 44 and 45, finalized, without categories and
        // dated nine days before `newest`. Seeded counts do not go through `apply`, so product
        // stocks stay as they were.
        for (int i = 0; i < count; ++i) {
            Json items = Json::array();
            for (int k = 0; k < 3; ++k)
                items.push_back(Json{{"item_type", "food"},
                                     {"item_id", 8 * (1 + (i * 3 + k) % 150)},
                                     {"counted_quantity", 40 + (i + k) % 15}});
            Json body{{"category_ids", i % 3 == 0 ? Json::array() : Json::array({1 + i % 6})},
                      {"items", items},
                      {"status", i % 4 == 3 ? "finalized" : "pending"}};
            Json made = balanceOf(state, state.nextId++, body);
            made["created_at"] =
                json::toStd(newest.addDays(-3 * i).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            state.balances.push_back(made);
        }
    }

private:
    // Each handler goes through here before it reads the state; one that did not could answer the
    // first request from an unfilled state.
    static State& used(State& state) {
        if (std::function<void(State&)> fill = std::move(state.onFirstUse)) {
            state.onFirstUse = nullptr;
            fill(state);
        }
        return state;
    }

    static ScriptedResponse failure(int status, const char* message) {
        return ScriptedResponse::json(
            status,
            Json{{"errors", Json::array({Json{{"code", "balance"}, {"message", message}}})}});
    }

    // An unknown id gives an empty object, so `lines` falls back on its defaults: no name and a
    // stock of 0.
    static Json product(const State& state, qint64 id) {
        const std::string key = std::to_string(id);
        return state.products.contains(key) ? state.products[key] : Json::object();
    }

    // The lines of a count as the back end works them out from the stock it holds now.
    static Json lines(const State& state, const Json& items) {
        Json out = Json::array();
        for (const Json& item : items) {
            const Json known = product(state, item.value("item_id", qint64(0)));
            const Json before = known.value("stock", Json(0));
            const Json counted = item.value("counted_quantity", Json(0));
            // Whole numbers stay whole: 9 counted against 12 gives -3. If either side is
            // fractional both are read as doubles, so 10 against 12.5 gives -2.5.
            const Json difference = before.is_number_integer() && counted.is_number_integer()
                                        ? Json(counted.get<qint64>() - before.get<qint64>())
                                        : Json(counted.get<double>() - before.get<double>());
            Json line{{"item_type", item.value("item_type", "food")},
                      {"item_id", item.value("item_id", qint64(0))},
                      {"name", known.value("name", "")},
                      {"unit", "UN"},
                      {"stock_before", before},
                      {"stock_counted", counted},
                      {"difference", difference}};
            // For a product without a category the key is left out, not sent empty.
            const std::string category = known.value("category_name", "");
            if (!category.empty()) line["category_name"] = category;
            out.push_back(line);
        }
        return out;
    }

    static std::string labelOf(const Json& ids) {
        if (!ids.is_array() || ids.empty()) return "Todos os grupos selecionados";
        return std::to_string(ids.size()) + " grupo(s) selecionado(s)";
    }

    static Json balanceOf(const State& state, qint64 id, const Json& body) {
        const Json ids = body.value("category_ids", Json::array());
        // The time comes from `Clock`, so a test can fix it. Its fixed-width text lets `list`
        // compare dates as strings.
        return Json{{"id", id},
                    {"status", body.value("status", "pending")},
                    {"created_at",
                     json::toStd(Clock::now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))},
                    {"categories_label", labelOf(ids)},
                    {"category_ids", ids},
                    {"items", lines(state, body.value("items", Json::array()))}};
    }

    // The short form for lists and for the answers to storing and updating; a GET by id returns
    // the count with its lines.
    static Json summary(const Json& balance) {
        Json out = balance;
        out.erase("items");
        out.erase("category_ids");
        return out;
    }

    // A finalized count sets each product's stock to what was counted.
    static void apply(State& state, const Json& balance) {
        // If a product is on two lines, the later one wins.
        for (const Json& line : balance["items"]) {
            const std::string key = std::to_string(line.value("item_id", qint64(0)));
            // A product first met in a count is created here, so the next count starts from what
            // was counted instead of 0.
            if (!state.products.contains(key)) state.products[key] = Json{{"name", line["name"]}};
            state.products[key]["stock"] = line["stock_counted"];
        }
    }

    static ScriptedResponse list(const State& state, const QUrlQuery& q) {
        const int limit = qMax(1, q.queryItemValue("limit").toInt());
        const int offset = qMax(1, q.queryItemValue("offset").toInt());
        const QString from = q.queryItemValue("date_from", QUrl::FullyDecoded);
        const QString to = q.queryItemValue("date_to", QUrl::FullyDecoded);
        const QString status = q.queryItemValue("status", QUrl::FullyDecoded);
        const QStringList statuses = status.split(u',', Qt::SkipEmptyParts);
        const std::size_t first = std::size_t(offset - 1) * std::size_t(limit);
        std::size_t matched = 0;
        Json page = Json::array();
        for (const Json& balance : state.balances) {
            const QString at = json::toQString(balance["created_at"]);
            // A text comparison, which needs the query's dates in the same layout as `created_at`.
            if (!from.isEmpty() && at < from.left(19)) continue;
            // Cut to minutes, so the last minute is included: an end of 14:37:00 keeps a count
            // made at 14:37:12.
            if (!to.isEmpty() && at.left(16) > to.left(16)) continue;
            if (!statuses.isEmpty() && !statuses.contains(json::toQString(balance["status"])))
                continue;
            // `matched` goes up for each count that passes the filters, in the page or not, so it
            // is both the position and the total.
            if (matched >= first && matched < first + std::size_t(limit))
                page.push_back(summary(balance));
            ++matched;
        }
        return ScriptedResponse::json(200, Json{{"total_size", matched}, {"balances", page}});
    }

    // Points into `state.balances`; inserting or erasing there invalidates it.
    static Json* find(State& state, qint64 id) {
        for (Json& balance : state.balances)
            if (balance["id"] == id) return &balance;
        return nullptr;
    }

    // GET, PUT and DELETE of "balances/<id>", and PATCH of "balances/<id>/finalize".
    static ScriptedResponse command(State& state, const RecordedRequest& r) {
        // "7/finalize" splits into "7" and "finalize"; for "7" alone, `parts.value(1)` below gives
        // an empty string instead of reading out of range.
        const QStringList parts = r.path.mid(base.size() + 1).split(u'/');
        Json* balance = find(state, parts.first().toLongLong());
        if (!balance) return failure(404, "Balanço não encontrado.");
        if (r.method == "GET") return ScriptedResponse::json(200, *balance);
        const bool pending = (*balance)["status"] == "pending";
        if (r.method == "PATCH" && parts.value(1) == QLatin1String("finalize")) {
            // Recorded before the status is tested, so a refused finalization shows up too.
            state.bodies.push_back(r.json());
            if (!pending) return failure(422, "Este balanço já foi finalizado.");
            (*balance)["status"] = "finalized";
            // Works from the saved lines: their `stock_before` and difference stay as stored, even
            // if the stock has moved since.
            apply(state, *balance);
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        }
        if (!pending) return failure(422, "Este balanço já foi finalizado.");
        if (r.method == "DELETE") {
            for (auto it = state.balances.begin(); it != state.balances.end(); ++it)
                if (&*it == balance) {
                    // `balance` dangles from here on, so the loop ends at once and the answer does
                    // not use it.
                    state.balances.erase(it);
                    break;
                }
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        }
        if (r.method == "PUT") {
            const Json body = r.json();
            state.bodies.push_back(body);
            // The lines are worked out anew from the current stock, while the id and creation time
            // carry over, so the count keeps its place in the list.
            Json made = balanceOf(state, (*balance)["id"].get<qint64>(), body);
            made["created_at"] = (*balance)["created_at"];
            *balance = made;
            if (made["status"] == "finalized") apply(state, *balance);
            return ScriptedResponse::json(state.createdStatus,
                                          Json{{"message", "ok"}, {"balance", summary(made)}});
        }
        return failure(405, "Método não permitido.");
    }
};
