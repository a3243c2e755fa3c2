#pragma once

#include <functional>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <memory>
#include <optional>

#include "support/backend_double.h"
#include "util/json.h"

// The back end's unified expense list as the double serves it: rows kept in memory, filtered by
// period and date basis or by cash-register sessions, by kind and by search, paged, and totalled
// as the back end does (the rows that count in the total; the sales cancelled without a refund
// apart). The expense tests and the standalone double both install it.
class ExpenseBackendDouble final {
public:
    // One row: what the answer shows, and what the back end filters it by without showing it.
    struct Row {
        Json item;
        QDate launched;
        QDate finished;
        std::optional<qint64> sessionId;
    };
    struct State {
        // Newest first, as the back end lists them.
        QList<Row> rows;
        // Rows the back end assembles from elsewhere (the cash register's withdrawals) at each
        // request, newer than `rows`; none unless set.
        std::function<QList<Row>()> liveRows;
    };

    static inline const QString listPath = QStringLiteral("/api/v1/vendor/get-expense-unificado");
    static inline const QString exportPath =
        QStringLiteral("/api/v1/vendor/get-expense-unificado-export");

    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        backend.on("GET", listPath,
                   [state](const RecordedRequest& r) { return answer(*state, r, true); });
        backend.on("GET", exportPath,
                   [state](const RecordedRequest& r) { return answer(*state, r, false); });
        return state;
    }

    // `count` rows of every kind over the days before `started`, newest first: one in five of
    // yesterday's in session `yesterdaySession`, a few without "counts_in_total" or an order.
    static void fill(State& state, int count, const QDateTime& started,
                     std::optional<qint64> yesterdaySession) {
        static const char* const kinds[] = {"discount_on_product", "free_delivery",
                                            "coupon_discount",     "sangria",
                                            "cancelado_com_estorno", "cancelado_sem_estorno"};
        static const char* const descriptions[] = {
            "Desconto de 10% na pizza",  "Frete grátis acima de R$ 80",
            "Cupom BEMVINDO",            "Sangria para depósito",
            "Pedido cancelado & estornado", "Cliente desistiu"};
        for (int i = 0; i < count; ++i) {
            const int kind = i % 6;
            // Spread over 90 days, about 33 rows a day, the newest first.
            const QDateTime at = started.addSecs(-qint64(i) * 2600 - 600);
            Json item{{"uid", "desp-" + std::to_string(i + 1)},
                      {"kind", kinds[kind]},
                      {"amount", std::round((4.5 + (i % 37) * 1.75) * 100) / 100},
                      {"description", descriptions[kind]},
                      {"created_at", at.toUTC().toString(Qt::ISODate).toStdString()}};
            if (kind != 3) item["order_id"] = 50000 + count - i;
            if (kind == 5)
                item["counts_in_total"] = false;
            else if (i % 10 != 7)
                item["counts_in_total"] = true;
            Row row{item, at.date(), at.addSecs(3 * 3600).date(), std::nullopt};
            if (at.date() == started.date().addDays(-1) && i % 5 == 0)
                row.sessionId = yesterdaySession;
            state.rows.append(row);
        }
    }

    // What the double answers a list (`paged`) or export request with.
    static ScriptedResponse answer(const State& state, const RecordedRequest& request,
                                   bool paged) {
        const QUrlQuery query(request.query);
        Json rows = Json::array();
        double total = 0;
        double informative = 0;
        QList<Row> all = state.liveRows ? state.liveRows() : QList<Row>{};
        all.append(state.rows);
        for (const Row& row : all) {
            if (!matches(row, query)) continue;
            const double amount = row.item.value("amount", 0.0);
            if (row.item.value("kind", std::string()) == "cancelado_sem_estorno")
                informative += amount;
            else if (row.item.value("counts_in_total", true))
                total += amount;
            rows.push_back(row.item);
        }
        if (!paged) return ScriptedResponse::json(200, Json{{"items", rows}});
        const int limit = query.queryItemValue("limit").toInt();
        const int offset = query.queryItemValue("offset").toInt();
        Json page = Json::array();
        const int first = (offset - 1) * limit;
        for (int i = first; i >= 0 && i < first + limit && i < int(rows.size()); ++i)
            page.push_back(rows[size_t(i)]);
        return ScriptedResponse::json(200, Json{{"total_size", rows.size()},
                                                {"limit", limit},
                                                {"total_despesas", cents(total)},
                                                {"total_informativo", cents(informative)},
                                                {"items", page}});
    }

private:
    static double cents(double value) { return std::round(value * 100) / 100; }

    static bool matches(const Row& row, const QUrlQuery& query) {
        const QStringList sessions =
            query.allQueryItemValues(QStringLiteral("caixa_session_id[]"), QUrl::FullyDecoded);
        if (!sessions.isEmpty()) {
            if (!row.sessionId || !sessions.contains(QString::number(*row.sessionId)))
                return false;
        } else {
            const QDate from = QDate::fromString(query.queryItemValue("from"), Qt::ISODate);
            const QDate to = QDate::fromString(query.queryItemValue("to"), Qt::ISODate);
            const QDate day =
                query.queryItemValue("date_basis") == QLatin1String("finalizacao") ? row.finished
                                                                                   : row.launched;
            if ((from.isValid() && day < from) || (to.isValid() && day > to)) return false;
        }
        const QStringList kinds =
            query.allQueryItemValues(QStringLiteral("tipos[]"), QUrl::FullyDecoded);
        if (!kinds.contains(QString::fromStdString(row.item.value("kind", std::string()))))
            return false;
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        if (search.isEmpty()) return true;
        const Json order = row.item.value("order_id", Json());
        if (order.is_number_integer() && QString::number(order.get<qint64>()) == search)
            return true;
        return QString::fromStdString(row.item.value("description", std::string()))
            .contains(search, Qt::CaseInsensitive);
    }
};
