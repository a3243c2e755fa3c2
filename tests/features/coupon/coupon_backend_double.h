/*
 * Registers six request handlers on a backend double, all bound to one shared State, so what a
 * store, update, status or delete request writes is what the next list or view request reads.
 * Reads take their parameters from the query string, writes from a JSON body, and the
 * single-coupon routes look the coupon up by id in the same array. A test holds the same State and
 * can seed coupons, change them behind the program's back or switch on a failure between two
 * requests.
 */
#pragma once

#include <QString>
#include <QUrlQuery>

#include <memory>
#include <optional>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"

// The restaurant's coupons as the back end serves them, kept in memory: the pages of the list,
// one coupon by id, and the saves, status changes and deletions. The coupon tests and the
// standalone double both install it.
class CouponBackendDouble final {
public:
    struct State {
        // The id of the next coupon. A test that seeds coupons must take ids from here too, or a
        // later store would hand out an id already in use.
        qint64 nextId = 1;
        Json coupons = Json::array();
        // While set, a deletion answers this status.
        std::optional<int> refuseDelete;
        // While set, the list's pages from this offset on answer 500.
        std::optional<int> failFromOffset;
        // A back end that answers every offset with the first page.
        bool ignoreOffset = false;
    };

    // Each handler captures the shared pointer by value, so the State lives as long as a handler
    // or the caller holds it. Changes made through the returned pointer apply from the next
    // request on.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/");
        backend.on("GET", base + QStringLiteral("coupon-list"),
                   [state](const RecordedRequest& r) { return list(*state, r); });
        backend.on("GET", base + QStringLiteral("coupon/view-without-translate"),
                   [state](const RecordedRequest& r) { return view(*state, r); });
        backend.on("POST", base + QStringLiteral("coupon-store"),
                   [state](const RecordedRequest& r) { return save(*state, r, false); });
        backend.on("POST", base + QStringLiteral("coupon-update"),
                   [state](const RecordedRequest& r) { return save(*state, r, true); });
        backend.on("POST", base + QStringLiteral("coupon-status"),
                   [state](const RecordedRequest& r) { return status(*state, r); });
        backend.on("POST", base + QStringLiteral("coupon-delete"),
                   [state](const RecordedRequest& r) { return remove(*state, r); });
        return state;
    }

    // A coupon as the back end writes it; titles in Portuguese and English.
    static Json coupon(qint64 id, const QString& code, const char* couponType,
                       const char* discountType, qint64 discount, bool active = true) {
        const std::string title = "Cupom " + json::toStd(code);
        // The discount, types and status follow the arguments; dates, limits and the rest are
        // fixed, so tests can compare against them. total_uses varies with the id: coupon 9 has 9
        // % 7 = 2 uses.
        return Json{{"id", id},
                    {"title", title},
                    {"code", json::toStd(code)},
                    {"start_date", "2026-12-01"},
                    {"expire_date", "2027-01-31"},
                    {"min_purchase", 30},
                    {"max_discount", 20},
                    {"discount", discount},
                    {"discount_type", discountType},
                    {"coupon_type", couponType},
                    {"limit", 2},
                    {"status", active ? 1 : 0},
                    {"created_at", "2026-11-20T10:00:00.000000Z"},
                    {"updated_at", "2026-11-20T10:00:00.000000Z"},
                    {"data", nullptr},
                    {"total_uses", id % 7},
                    {"created_by", "vendor"},
                    {"customer_id", Json::array({"all"})},
                    {"slug", nullptr},
                    {"restaurant_id", 10},
                    {"translations",
                     Json::array({translation(id, "pt-BR", title), translation(id, "en", title)})}};
    }

private:
    static Json translation(qint64 couponId, const char* locale, const std::string& title) {
        // Keeps the two translations of one coupon apart: coupon 3 gets id 30 for pt-BR and 31 for
        // en.
        return Json{{"id", couponId * 10 + (std::string(locale) == "en" ? 1 : 0)},
                    {"translationable_type", "App\\Models\\Coupon"},
                    {"translationable_id", couponId},
                    {"locale", locale},
                    {"key", "title"},
                    {"value", title}};
    }

    // Gives whenAbsent not only for a missing key but also for empty or non-numeric text, since
    // toInt reports failure for these.
    static int queryInt(const RecordedRequest& r, const char* key, int whenAbsent) {
        bool ok = false;
        const int value = QUrlQuery(r.query).queryItemValue(QString::fromLatin1(key)).toInt(&ok);
        return ok ? value : whenAbsent;
    }

    // The pointer goes into the coupons array itself, so callers can edit in place. It dangles
    // once the array grows or is replaced.
    static Json* find(State& state, qint64 id) {
        for (Json& entry : state.coupons)
            if (entry.value("id", 0LL) == id) return &entry;
        return nullptr;
    }

    // Accepts the id as a number or as text. Without a usable id the result is 0, which matches no
    // coupon numbered from nextId, as that starts at 1.
    static qint64 idOf(const Json& body) {
        return json::integerOrText(body.value("coupon_id", Json())).value_or(0);
    }

    static ScriptedResponse list(const State& state, const RecordedRequest& r) {
        const int limit = queryInt(r, "limit", 10);
        // The offset is a page number counted from 1, not a count of coupons to skip.
        const int offset = state.ignoreOffset ? 1 : queryInt(r, "offset", 1);
        // Compares page numbers: with failFromOffset at 2, page 1 still answers and page 2 onwards
        // fails. With ignoreOffset set the page is 1 whatever was asked.
        if (state.failFromOffset && offset >= *state.failFromOffset)
            return ScriptedResponse::json(500, Json{{"message", "Erro interno"}});
        Json out = Json::array();
        // With limit 50 and offset 3 the page starts at index (3 - 1) * 50 = 100. A page past the
        // end is an empty array with status 200, not an error.
        const qsizetype first = qsizetype(offset - 1) * limit;
        for (qsizetype i = first; i < first + limit && i < qsizetype(state.coupons.size()); ++i)
            out.push_back(state.coupons[size_t(i)]);
        return ScriptedResponse::json(200, out);
    }

    // Answers an array holding the one coupon, not a bare object. It works on a copy, so the
    // stored coupon stays as it is.
    static ScriptedResponse view(State& state, const RecordedRequest& r) {
        const Json* entry = find(state, queryInt(r, "coupon_id", 0));
        if (!entry) return ScriptedResponse::json(404, Json{{"message", "Cupom não encontrado."}});
        Json untranslated = *entry;
        untranslated.erase("translations");
        untranslated["translations"] = entry->value("translations", Json::array());
        return ScriptedResponse::json(200, Json::array({untranslated}));
    }

    // Form values may arrive as text: "10" is stored as 10, while empty text or text that is no
    // whole number is stored as 0.
    static Json number(const Json& text) {
        const std::optional<qint64> whole = json::integerOrText(text);
        return whole ? Json(*whole) : Json(0);
    }

    static ScriptedResponse save(State& state, const RecordedRequest& r, bool update) {
        const Json body = r.json();
        // This check comes before the lookup, so an update with an empty code gets 403 even for an
        // unknown id. It also guarantees that the code key exists when it is read below for a new
        // coupon.
        if (json::toQString(body.value("code", Json(""))).isEmpty())
            return ScriptedResponse::json(
                403,
                Json{{"errors",
                      Json::array({{{"code", "code"}, {"message", "O código é obrigatório."}}})}});
        Json* entry = nullptr;
        if (update) {
            entry = find(state, idOf(body));
            if (!entry)
                return ScriptedResponse::json(404, Json{{"message", "Cupom não encontrado."}});
        } else {
            state.coupons.push_back(
                coupon(state.nextId++, json::toQString(body["code"]), "default", "percent", 0));
            // Taken after push_back, because growing the array can move its elements.
            entry = &state.coupons.back();
        }
        // A key missing from the body becomes empty text here and 0 in the next loop; the old
        // value is not kept.
        for (const char* key :
             {"code", "start_date", "expire_date", "discount_type", "coupon_type"})
            (*entry)[key] = body.value(key, Json(""));
        for (const char* key : {"discount", "max_discount", "min_purchase", "limit"})
            (*entry)[key] = number(body.value(key, Json("")));
        // The translations arrive as JSON text inside the JSON body. Text that does not parse
        // leaves the stored ones alone, while a missing key counts as "[]" and empties them.
        if (const std::optional<Json> titles =
                json::parse(body.value("translations", std::string("[]"))))
            (*entry)["translations"] = *titles;
        return ScriptedResponse::json(200,
                                      Json{{"message", update ? "Cupom atualizado com sucesso."
                                                              : "Cupom adicionado com sucesso."}});
    }

    static ScriptedResponse status(State& state, const RecordedRequest& r) {
        const Json body = r.json();
        Json* entry = find(state, idOf(body));
        if (!entry) return ScriptedResponse::json(404, Json{{"message", "Cupom não encontrado."}});
        (*entry)["status"] = number(body.value("status", Json(0)));
        return ScriptedResponse::json(200,
                                      Json{{"message", "Status do cupom atualizado com sucesso."}});
    }

    static ScriptedResponse remove(State& state, const RecordedRequest& r) {
        // The refusal is answered before the id is looked at and lasts until the test resets it.
        if (state.refuseDelete)
            return ScriptedResponse::json(*state.refuseDelete,
                                          Json{{"message", "Cupom em uso não pode ser excluído."}});
        const qint64 id = idOf(r.json());
        if (!find(state, id))
            return ScriptedResponse::json(404, Json{{"message", "Cupom não encontrado."}});
        // Builds a new array without the id, which ends the validity of pointers got from find().
        Json kept = Json::array();
        for (const Json& e : state.coupons)
            if (e.value("id", 0LL) != id) kept.push_back(e);
        state.coupons = std::move(kept);
        return ScriptedResponse::json(200, Json{{"message", "Cupom excluído com sucesso."}});
    }
};
