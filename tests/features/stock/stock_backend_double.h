/*
 * Answers stock requests from memory, with levels, movement history and suppliers held in one
 * `State` that the handlers and the test share. Each handler first passes the state through
 * `used`, which runs a pending `onFirstUse`; the read routes then answer with copies of the
 * matching rows. Among the routes only the supplier creation adds data. The seed functions build
 * repeatable rows, without any randomness.
 */
#pragma once

#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <string>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/text_normalize_helper.h"

// The back end's stock as the double serves it, with its state in memory: the levels of the
// foods, add-ons and options, the movements, and the suppliers with every creation received.
// The stock tests and the standalone double both install it.
class StockBackendDouble final {
public:
    struct State {
        Json items = Json::array();
        Json movements = Json::array();
        Json suppliers = Json::array();
        // Used by both `seedSuppliers` and `createSupplier`, so a supplier created after seeding
        // six gets id 7.
        qint64 nextSupplierId = 1;
        // The status a successful creation answers with (the back end uses both).
        int createdStatus = 201;
        // Fills the stock at the first stock request, so that a large stock is not made while
        // the double starts.
        std::function<void(State&)> onFirstUse;
    };

    // Each handler captures the returned pointer, so a change made to the state later,
    // `onFirstUse` included, shows at the next request.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/stock/");
        backend.on("GET", base + "list", [state](const RecordedRequest& r) {
            return list(used(*state), QUrlQuery(r.query));
        });
        // The history has no filter: only `limit` and `offset` of the query count.
        backend.on("GET", base + "history", [state](const RecordedRequest& r) {
            return page(used(*state).movements, QUrlQuery(r.query), "movements");
        });
        backend.on("GET", base + "suppliers/", [state](const RecordedRequest& r) {
            return suppliers(used(*state), QUrlQuery(r.query));
        });
        backend.on("POST", base + "suppliers/store", [state](const RecordedRequest& r) {
            return createSupplier(used(*state), r.json());
        });
        return state;
    }

    // `count` levels: foods, add-ons and options in turn, every kind of stock and level among them.
    static void seedItems(State& state, int count) {
        // The columns repeat at different lengths: item type after 3 rows, stock type after 4,
        // level after 6. For `i` = 5 the row is "Borda recheada 6", a variation with id 6, stock
        // type "daily", a null level and price 15. Ids start from 1 on each call, so a second call
        // on the same state repeats them.
        static const char* foods[] = {"Pizza Calabresa", "Hambúrguer da Casa", "Coxinha",
                                      "Suco de Laranja", "Açaí 500 ml",        "Pastel de Queijo"};
        static const char* addons[] = {"Bacon extra", "Cheddar", "Granola", "Ovo"};
        static const char* options[] = {"Tamanho G", "Borda recheada", "Copo 700 ml"};
        static const Json stocks[] = {Json(40), Json(0), Json(3), Json(5), Json(6), Json(nullptr)};
        static const char* kinds[] = {"limited", "daily", "unlimited", "limited"};
        for (int i = 0; i < count; ++i) {
            const int kind = i % 3;
            // Dividing by 3 gives each type its own running index; `i % 6` alone would reach only
            // foods 0 and 3.
            const std::string name = kind == 0   ? std::string(foods[(i / 3) % 6])
                                     : kind == 1 ? std::string(addons[(i / 3) % 4])
                                                 : std::string(options[(i / 3) % 3]);
            Json item{{"item_id", i + 1},
                      {"item_type", kind == 0   ? "food"
                                    : kind == 1 ? "addon"
                                                : "variation"},
                      {"name", name + " " + std::to_string(i + 1)},
                      {"stock_type", kinds[i % 4]},
                      {"available_stock", stocks[i % 6]},
                      {"price", 10.0 + i % 40}};
            state.items.push_back(item);
        }
    }

    // `count` movements, newest first, of every kind.
    static void seedMovements(State& state, int count) {
        static const char* kinds[] = {"order",        "entry",      "exit",
                                      "manual_entry", "adjustment", "cancel"};
        for (int i = 0; i < count; ++i) {
            // Orders and exits take out 1 to 4 units, the other kinds put in 1 to 9. As `before`
            // is at least 20, the level stays at 16 or more. For `i` = 2, an exit of -3 from 22
            // leaves 19.
            const int quantity = (i % 6 == 0 || i % 6 == 2) ? -(1 + i % 4) : 1 + i % 9;
            const int before = 20 + i % 30;
            Json m{{"id", count - i},
                   {"item_id", 1 + i % 300},
                   {"item_type", i % 5 == 0   ? "addon"
                                 : i % 7 == 0 ? "variation"
                                              : "food"},
                   {"item_name", "Item " + std::to_string(1 + i % 300)},
                   {"movement_type", kinds[i % 6]},
                   {"quantity", quantity},
                   {"stock_before", before},
                   {"stock_after", before + quantity},
                   {"created_at", "2026-03-" + std::string(i % 28 + 1 < 10 ? "0" : "") +
                                      std::to_string(i % 28 + 1) + "T10:30:00"}};
            // Only manual entries carry a reason; on other rows the key is absent, not null.
            if (i % 6 == 3) m["reason"] = "NF 1234 — Distribuidora Central";
            state.movements.push_back(m);
        }
    }

    // Only builds the row: the caller stores it and picks an id that `nextSupplierId` will not
    // reach later.
    static Json supplier(qint64 id, const std::string& name, const std::string& document) {
        return Json{{"id", id},
                    {"name", name},
                    {"corporate_name", name + " Ltda"},
                    {"document", document},
                    {"phone", "11999990000"},
                    {"address", nullptr},
                    {"status", 1}};
    }

    static void seedSuppliers(State& state, int count) {
        static const char* names[] = {"Distribuidora Central", "Hortifruti Bom Preço",
                                      "Laticínios Serra",      "Frigorífico Paulista",
                                      "Bebidas & Cia",         "Padaria Pão Quente"};
        for (int i = 0; i < count; ++i) {
            // Odd rows keep all 14 digits and even rows the first 11, so both document lengths
            // occur. Row 0 gives 10000000007919, cut to 10000000007. Even rows lie 15838 apart, so
            // they stay distinct without the last three digits.
            const std::string digits = std::to_string(10000000000000LL + 7919LL * (i + 1));
            state.suppliers.push_back(
                supplier(state.nextSupplierId++,
                         std::string(names[i % 6]) + (i < 6 ? "" : " " + std::to_string(i + 1)),
                         i % 2 ? digits : digits.substr(0, 11)));
        }
    }

private:
    static State& used(State& state) {
        if (std::function<void(State&)> fill = std::move(state.onFirstUse)) {
            // Cleared before the call, so the fill runs once; a moved-from std::function has an
            // unspecified value, hence the explicit reset.
            state.onFirstUse = nullptr;
            fill(state);
        }
        return state;
    }

    // `search` must arrive normalized, as only the value is normalized here. An empty search keeps
    // every row, even one whose value is not a string.
    static bool matches(const Json& value, const QString& search) {
        if (search.isEmpty()) return true;
        return value.is_string() &&
               TextNormalizeHelper::normalize(json::toQString(value)).contains(search);
    }

    // One page of `all` by the query's limit and offset (page numbers from 1).
    static ScriptedResponse page(const Json& all, const QUrlQuery& q, const char* key) {
        // A missing or unreadable number parses as 0 and is raised to 1, so a query without a
        // limit gets one row.
        const int limit = qMax(1, q.queryItemValue("limit").toInt());
        const int offset = qMax(1, q.queryItemValue("offset").toInt());
        Json items = Json::array();
        // Widened before multiplying, so large pages do not overflow an int. With limit 10 and
        // offset 3 it starts at row 20; of 25 rows the page then holds 5.
        const std::size_t from = std::size_t(offset - 1) * std::size_t(limit);
        for (std::size_t i = from; i < all.size() && i < from + std::size_t(limit); ++i)
            items.push_back(all[i]);
        return ScriptedResponse::json(
            200,
            Json{{"total_size", all.size()}, {"limit", limit}, {"offset", offset}, {key, items}});
    }

    static ScriptedResponse list(const State& state, const QUrlQuery& q) {
        const QString type = q.queryItemValue("item_type", QUrl::FullyDecoded);
        const QString search =
            TextNormalizeHelper::normalize(q.queryItemValue("search", QUrl::FullyDecoded));
        Json kept = Json::array();
        for (const Json& item : state.items)
            if ((type.isEmpty() || item["item_type"] == json::toStd(type)) &&
                matches(item["name"], search))
                kept.push_back(item);
        // Paged after filtering, so `total_size` counts the matching rows, not the whole stock.
        return page(kept, q, "stock_items");
    }

    static ScriptedResponse suppliers(const State& state, const QUrlQuery& q) {
        const QString search =
            TextNormalizeHelper::normalize(q.queryItemValue("search", QUrl::FullyDecoded));
        Json kept = Json::array();
        // Keeps at most 100 matches and reports no total, as this route has no pages.
        for (const Json& s : state.suppliers)
            if (kept.size() < 100 && (matches(s["name"], search) || matches(s["document"], search)))
                kept.push_back(s);
        return ScriptedResponse::json(200, Json{{"suppliers", kept}});
    }

    static ScriptedResponse createSupplier(State& state, const Json& body) {
        // Gathers an error for each absent or empty field, so an empty body gets three at once; a
        // refused body stores nothing and uses up no id.
        Json errors = Json::array();
        for (const char* key : {"name", "corporate_name", "document"})
            if (!body.contains(key) || body[key] == "")
                errors.push_back(Json{
                    {"code", key}, {"message", std::string("O campo ") + key + " é obrigatório."}});
        if (!errors.empty()) return ScriptedResponse::json(422, Json{{"errors", errors}});
        // Keeps all that was sent, then overrides any `id` or `status` in it.
        Json made = body;
        made["id"] = state.nextSupplierId++;
        made["status"] = 1;
        state.suppliers.push_back(made);
        return ScriptedResponse::json(
            state.createdStatus, Json{{"message", "Fornecedor cadastrado"}, {"supplier", made}});
    }
};
