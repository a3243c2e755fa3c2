#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/backend_double.h"
#include "util/json.h"

// The delivery-fee report by neighbourhood: a month of delivery orders up to the start, spread
// over 25 neighbourhoods and a share whose address matched none, summed per neighbourhood for the
// period and date asked for, with the double's own delivery orders whose address matched one.
// Amounts come as numbers on some rows and as numeric texts on others,
// as the back end sends them.
namespace neighborhood_report_fixture {

const std::array<const char*, 25> neighborhoods = {
    "Vila Mariana", "Centro",       "Pinheiros", "Moema",       "Jardim Paulista",
    "Itaim Bibi",   "Perdizes",     "Santana",   "Tatuapé",     "Mooca",
    "Butantã",      "Lapa",         "Ipiranga",  "Saúde",       "Liberdade",
    "Bela Vista",   "Consolação",   "Brooklin",  "Campo Belo",  "Vila Madalena",
    "Aclimação",    "Vila Olímpia", "Cambuci",   "Barra Funda", "Água Branca"};

// One order of the month: where it went (-1: no neighbourhood matched), what it sold, its fee,
// and the days it was placed and finished.
struct DeliveryOrder {
    int neighborhood = -1;
    double value = 0;
    double fee = 0;
    QDate placed;
    QDate finished;
};

QList<DeliveryOrder> monthOrders(const QDateTime& started) {
    QList<DeliveryOrder> orders;
    quint32 seed = 88;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245U + 12345U;
        return int((seed >> 16) % quint32(below));
    };
    const QDate first(started.date().year(), started.date().month(), 1);
    // Every neighbourhood has had a delivery by the first evening.
    for (int i = 0; i < int(neighborhoods.size()); ++i)
        orders.append({i, 30.0 + i, 4.0 + i % 7, first, first});
    for (QDate day = first; day <= started.date(); day = day.addDays(1)) {
        const int count = 20 + next(15);
        for (int i = 0; i < count; ++i) {
            DeliveryOrder order;
            // The first neighbourhoods are the busiest; about one in twelve matched none.
            order.neighborhood = next(12) == 0 ? -1 : std::min(next(25), next(25));
            order.value = 25 + next(15000) / 100.0;
            order.fee = order.neighborhood < 0 ? 8 : 4 + order.neighborhood % 7;
            order.placed = day;
            // Late orders are finished the day after.
            order.finished = next(6) == 0 ? day.addDays(1) : day;
            orders.append(order);
        }
    }
    return orders;
}

// A decimal as a JSON number or as the back end's numeric text, by turns.
Json amount(double value, bool asText) {
    const double cents = std::round(value * 100) / 100;
    if (asText) return QString::number(cents, 'f', 2).toStdString();
    return cents;
}

// The month's made-up deliveries as the double keeps them in its state, for the report and for
// whoever reads the state: the neighbourhood (null when none matched), value, fee, the days.
Json historyOf(const QList<DeliveryOrder>& orders) {
    Json rows = Json::array();
    for (const DeliveryOrder& order : orders)
        rows.push_back(
            {{"neighborhood",
              order.neighborhood < 0 ? Json() : Json(neighborhoods[size_t(order.neighborhood)])},
             {"order_amount", order.value},
             {"delivery_charge", order.fee},
             {"placed", order.placed.toString(Qt::ISODate).toStdString()},
             {"finished", order.finished.toString(Qt::ISODate).toStdString()}});
    return rows;
}

std::string textOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double numberOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

// A delivery the double's orders hold with the neighbourhood its address matched, as a row of the
// history: cancelled ones earn no fee and are left out; it is finished on its last change.
std::optional<Json> deliveryOf(const Json& order) {
    if (textOf(order, "order_type") != "delivery" || !order.contains("matched_neighborhood"))
        return std::nullopt;
    const std::string status = textOf(order, "order_status");
    if (status == "canceled" || status == "refunded" || status == "failed") return std::nullopt;
    const Json matched = order["matched_neighborhood"];
    return Json{{"neighborhood", matched.is_string() ? matched : Json()},
                {"order_amount", numberOf(order, "order_amount")},
                {"delivery_charge", numberOf(order, "delivery_charge")},
                {"placed", textOf(order, "created_at").substr(0, 10)},
                {"finished", textOf(order, "updated_at").substr(0, 10)}};
}

Json reportOf(BackendDouble& backend, const RecordedRequest& request) {
    const std::string from = fixture::queryParameter(request, "date_from").toStdString();
    const std::string to = fixture::queryParameter(request, "date_to").toStdString();
    const bool finished =
        fixture::queryParameter(request, "date_basis") == QLatin1String("finalizacao");
    struct Sum {
        qint64 orders = 0;
        double value = 0;
        double fee = 0;
    };
    // The fixed neighbourhoods in their order, then the others as they come.
    QList<std::string> names;
    for (const char* name : neighborhoods) names.append(name);
    QHash<QString, Sum> sums;
    Sum unmatched;
    Sum all;
    const auto take = [&](const Json& row) {
        const std::string day = textOf(row, finished ? "finished" : "placed");
        if (day < from || day > to) return;
        const Json name = row.value("neighborhood", Json());
        Sum* sum = &unmatched;
        if (name.is_string()) {
            if (!names.contains(name.get<std::string>())) names.append(name.get<std::string>());
            sum = &sums[QString::fromStdString(name.get<std::string>())];
        }
        for (Sum* s : {sum, &all}) {
            ++s->orders;
            s->value += numberOf(row, "order_amount");
            s->fee += numberOf(row, "delivery_charge");
        }
    };
    Json& state = backend.state();
    for (const Json& row : state["neighborhood_history"]) take(row);
    if (state["orders"].is_array())
        for (const Json& order : state["orders"])
            if (const std::optional<Json> row = deliveryOf(order)) take(*row);
    const Json unmatchedRow{{"neighborhood", nullptr},
                            {"total_orders", unmatched.orders},
                            {"total_order_value", amount(unmatched.value, true)},
                            {"total_delivery_fee", amount(unmatched.fee, false)}};
    bool unmatchedPlaced = unmatched.orders == 0;
    Json summary = Json::array();
    Json top;
    qint64 most = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Sum sum = sums.value(QString::fromStdString(names.at(i)));
        if (sum.orders == 0) continue;
        // The unmatched row comes where the back end's grouping puts it: after the fifth, or
        // last in a period of fewer neighbourhoods.
        if (summary.size() == 5 && !unmatchedPlaced) {
            summary.push_back(unmatchedRow);
            unmatchedPlaced = true;
        }
        summary.push_back({{"neighborhood", names.at(i)},
                           {"total_orders", sum.orders},
                           {"total_order_value", amount(sum.value, i % 2 == 0)},
                           {"total_delivery_fee", amount(sum.fee, i % 3 == 0)}});
        if (sum.orders > most) {
            most = sum.orders;
            top = names.at(i);
        }
    }
    if (!unmatchedPlaced) summary.push_back(unmatchedRow);
    return {{"date_from", from},
            {"date_to", to},
            {"totals",
             {{"total_orders", all.orders},
              {"total_order_value", amount(all.value, true)},
              {"total_delivery_fee", amount(all.fee, true)}}},
            {"summary", summary},
            {"top_neighborhood", top}};
}

}  // namespace neighborhood_report_fixture

void installNeighborhoodReportFixtures(BackendDouble& backend, const QDateTime& started) {
    using namespace neighborhood_report_fixture;
    backend.state()["neighborhood_history"] = historyOf(monthOrders(started));
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-neighborhood-report"),
               [&backend](const RecordedRequest& request) {
                   return ScriptedResponse::json(200, reportOf(backend, request));
               });
}
