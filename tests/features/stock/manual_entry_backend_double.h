/*
 * Answers the client's manual-entry requests from one State in memory, so a test can seed
 * receipts, act through the client and then read what was stored. The handlers share that State
 * through a shared_ptr, so it lives while either the test or a handler holds it. Requests that
 * touch receipts pass through one gate, which first runs a pending fill. Receipts are whole JSON
 * objects: the list drops their lines, the single read returns them and the cost query searches
 * them. Nothing sorts them by date, so whoever adds one keeps the newest in front.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <string>

#include "features/stock/stock_backend_double.h"
#include "support/backend_double.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

// The back end's goods receipts typed in by hand, with their state in memory: the receipts with
// their lines, newest first, and the last cost paid per product; with the stock's double, the
// products made on the spot join its foods. Every command body received is kept.
class ManualEntryBackendDouble final {
public:
    struct State {
        // Newest first, as the list answers them; each with "items".
        Json batches = Json::array();
        // Seeding and saving both draw from this counter, so their ids do not meet. A receipt put
        // in by hand does not move it: with one of id 50 in a fresh state, the next save still
        // gets 1.
        qint64 nextBatchId = 1;
        qint64 nextProductId = 900001;
        // The status a stored receipt, change or product answers with (the back end uses both).
        int createdStatus = 200;
        // Bodies of saves, updates and last-cost queries in order of arrival; a DELETE adds none.
        Json bodies = Json::array();
        // Fills the receipts at the first request, so that many are not made while the double
        // starts.
        std::function<void(State&)> onFirstUse;
    };

    // The caller keeps the returned State to seed it and to read it back. A second call would make
    // a separate one.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/stock/");
        backend.on("GET", base + "manual-entries",
                   [state](const RecordedRequest& r) { return list(used(*state), QUrlQuery(r.query)); });
        // The id is the last segment of the path. Text that is no number reads as 0, which the
        // counter does not hand out, so it ends in the 404.
        backend.onPrefix("GET", base + "manual-entries/", [state](const RecordedRequest& r) {
            const Json* batch = find(used(*state), r.path.section(u'/', -1).toLongLong());
            if (!batch) return notFound();
            return ScriptedResponse::json(200, Json{{"entry", *batch}});
        });
        backend.on("POST", base + "manual-entry/batch", [state](const RecordedRequest& r) {
            const Json body = r.json();
            // A pending fill has to run before the id is taken below, because a fill that seeds
            // draws from the same counter.
            used(*state).bodies.push_back(body);
            Json batch = batchOf(state->nextBatchId++, body);
            // The receipt is stored whatever createdStatus holds; that field changes only the
            // status of the answer.
            state->batches.insert(state->batches.begin(), batch);
            return ScriptedResponse::json(state->createdStatus, Json{{"message", "ok"}, {"id", batch["id"]}});
        });
        backend.on("POST", base + "manual-entry/last-costs", [state](const RecordedRequest& r) {
            state->bodies.push_back(r.json());
            return lastCosts(used(*state), r.json());
        });
        backend.onPrefix("*", base + "manual-entry/", [state](const RecordedRequest& r) {
            return command(used(*state), r);
        });
        return state;
    }

    // The product made on the spot during an entry becomes a food of the stock's double, with
    // no stock of its own, so the search that follows finds it.
    static void installQuickProducts(BackendDouble& backend, std::shared_ptr<State> state,
                                     std::shared_ptr<StockBackendDouble::State> stock) {
        backend.on("POST", QStringLiteral("/api/v1/vendor/product/store"),
                   [state, stock](const RecordedRequest& r) {
                       // The names come as JSON text in a form field, and the first one is taken.
                       // Text that does not parse becomes null and, like an empty array, leaves
                       // the product with an empty name.
                       const Json names =
                           json::parse(r.formField(QStringLiteral("translations")).toStdString())
                               .value_or(Json());
                       const std::string name =
                           names.is_array() && !names.empty() ? names[0].value("value", "") : "";
                       Json item{{"item_id", state->nextProductId++},
                                 {"item_type", "food"},
                                 {"name", name},
                                 {"stock_type", json::toStd(r.formField(QStringLiteral("stock_type")))},
                                 {"available_stock", 0},
                                 {"price", r.formField(QStringLiteral("price")).toDouble()}};
                       // The id stored is the id answered, so the client can recognise the product
                       // when it searches for it.
                       stock->items.push_back(item);
                       return ScriptedResponse::json(state->createdStatus,
                                                     Json{{"message", "ok"}, {"id", item["item_id"]}});
                   });
    }

    // `count` receipts of a few suppliers, newest first, one a day back from `newest`.
    static void seed(State& state, int count, const QDateTime& newest) {
        static const char* suppliers[] = {"Distribuidora Central", "Hortifruti Bom Preço",
                                          "Laticínios Serra"};
        for (int i = 0; i < count; ++i) {
            // One line per receipt, its values following from i: for i = 4 it is product 5,
            // quantity 6 at 8.5, so a total of 51, from supplier 2.
            Json items = Json::array({Json{{"product_id", 1 + i % 50},
                                           {"product_name", "Item " + std::to_string(1 + i % 50)},
                                           {"quantity", 2 + i % 7},
                                           {"unit_price", 4.5 + i % 10},
                                           {"product_price", 12.0},
                                           {"stock_type", "limited"},
                                           {"available_stock", 10 + i % 20}}});
            Json batch{{"id", state.nextBatchId++},
                       {"supplier_id", 1 + i % 3},
                       {"supplier_name", suppliers[i % 3]},
                       {"created_at", json::toStd(newest.addDays(-i).toString(Qt::ISODate))},
                       {"items", items}};
            batch["total"] = totalOf(items);
            // Appended, so receipts already held stay in front of the seeded ones.
            state.batches.push_back(batch);
        }
    }

private:
    // Clears the field before running the fill, because a moved-from std::function may still hold
    // its target. The fill so runs once, even if it came back through here.
    static State& used(State& state) {
        if (std::function<void(State&)> fill = std::move(state.onFirstUse)) {
            state.onFirstUse = nullptr;
            fill(state);
        }
        return state;
    }

    static ScriptedResponse notFound() {
        return ScriptedResponse::json(
            404, Json{{"errors", Json::array({Json{{"code", "entry"},
                                                   {"message", "Entrada não encontrada."}}})}});
    }

    static double totalOf(const Json& items) {
        double total = 0;
        // A missing quantity or price counts as zero, so its line adds nothing.
        for (const Json& item : items)
            total += item.value("quantity", 0) * item.value("unit_price", 0.0);
        return total;
    }

    // The pointer leads into the array itself, so it holds only until a receipt is added or
    // erased.
    static Json* find(State& state, qint64 id) {
        for (Json& batch : state.batches)
            if (batch["id"] == id) return &batch;
        return nullptr;
    }

    // Builds the stored receipt for a save and for an update alike. Names are made from the ids,
    // as in "Fornecedor 2", so an updated receipt loses the name it was seeded with, and its date
    // becomes the Clock's now.
    static Json batchOf(qint64 id, const Json& body) {
        Json items = Json::array();
        for (const Json& item : body.value("items", Json::array())) {
            Json line = item;
            line["product_name"] = "Produto " + std::to_string(item.value("product_id", 0));
            line["stock_type"] = "limited";
            items.push_back(line);
        }
        return Json{{"id", id},
                    {"supplier_id", body.value("supplier_id", Json())},
                    {"supplier_name", "Fornecedor " + std::to_string(body.value("supplier_id", 0))},
                    {"created_at", json::toStd(Clock::now().toString(Qt::ISODate))},
                    {"total", totalOf(items)},
                    {"items", items}};
    }

    static ScriptedResponse list(const State& state, const QUrlQuery& q) {
        // Both are at least 1, also when missing. The offset is a page number counted from 1:
        // limit 25 with offset 3 starts at row 50.
        const int limit = qMax(1, q.queryItemValue("limit").toInt());
        const int offset = qMax(1, q.queryItemValue("offset").toInt());
        const QString supplier = q.queryItemValue("supplier_id");
        // Fully decoded, so "2026-04-02%2023%3A59%3A00" becomes "2026-04-02 23:59:00", the form
        // compared below.
        const QString from = q.queryItemValue("from", QUrl::FullyDecoded);
        const QString to = q.queryItemValue("to", QUrl::FullyDecoded);
        // Only the rows of the page asked for are copied: the rest are only counted.
        const std::size_t first = std::size_t(offset - 1) * std::size_t(limit);
        std::size_t matched = 0;
        Json page = Json::array();
        for (const Json& batch : state.batches) {
            if (!supplier.isEmpty() && batch.value("supplier_id", Json()) != Json(supplier.toLongLong()))
                continue;
            // A receipt without a date is in every period.
            const Json date = batch.value("created_at", Json());
            // Dates are compared as text, which works because the year comes first. The T sorts
            // after a space, so left in place it would put "2026-04-02T10:00:00" after "2026-04-02
            // 23:59:00".
            const QString at = date.is_string() ? json::toQString(date).replace(u'T', u' ') : QString();
            if (!at.isEmpty() && !from.isEmpty() && at < from) continue;
            if (!at.isEmpty() && !to.isEmpty() && at > to) continue;
            // Here matched is the row's position among the matches, so it goes up only afterwards.
            // With 60 matches, limit 25 and offset 3, rows 50 to 59 are sent and total_size is 60.
            if (matched >= first && matched < first + std::size_t(limit)) {
                Json row = batch;
                row.erase("items");
                page.push_back(std::move(row));
            }
            ++matched;
        }
        return ScriptedResponse::json(200, Json{{"total_size", matched}, {"entries", page}});
    }

    static ScriptedResponse lastCosts(const State& state, const Json& body) {
        // Null when the body names no receipt to leave out; it equals no numeric id, so none is
        // skipped.
        const Json exclude = body.value("exclude_batch_id", Json());
        Json costs = Json::object();
        for (const Json& id : body.value("product_ids", Json::array())) {
            // Each id asked for gets a key, null when no receipt has the product. Ids 1 and 2001
            // against one receipt with product 1 at 9.0 give 9.0 and null.
            costs[std::to_string(id.get<qint64>())] = nullptr;
            for (const Json& batch : state.batches) {
                // The receipts are const here, so "id", and "unit_price" on a matching line, must
                // be present: operator[] cannot add them.
                if (batch["id"] == exclude) continue;
                bool found = false;
                for (const Json& item : batch.value("items", Json::array()))
                    if (item.value("product_id", Json()) == id) {
                        costs[std::to_string(id.get<qint64>())] = item["unit_price"];
                        found = true;
                    }
                // The first receipt with the product is the newest, so older ones are not read.
                // Within one receipt the product's last line wins.
                if (found) break;
            }
        }
        return ScriptedResponse::json(200, Json{{"costs", costs}});
    }

    // PUT and DELETE of one receipt ("manual-entry/<id>").
    static ScriptedResponse command(State& state, const RecordedRequest& r) {
        const qint64 id = r.path.section(u'/', -1).toLongLong();
        Json* batch = find(state, id);
        if (!batch) return notFound();
        if (r.method == "DELETE") {
            for (auto it = state.batches.begin(); it != state.batches.end(); ++it)
                if ((*it)["id"] == id) {
                    state.batches.erase(it);
                    break;
                }
            return ScriptedResponse::json(200, Json{{"message", "ok"}});
        }
        // A method other than DELETE replaces the receipt where it stands, keeping its id and its
        // place in the list.
        const Json body = r.json();
        state.bodies.push_back(body);
        *batch = batchOf(id, body);
        return ScriptedResponse::json(state.createdStatus, Json{{"message", "ok"}});
    }
};
