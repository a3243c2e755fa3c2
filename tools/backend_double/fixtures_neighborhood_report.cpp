#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/backend_double.h"
#include "util/json.h"

// The delivery-fee report by neighbourhood: a month of delivery orders up to the start, spread
// over 25 neighbourhoods and a share whose address matched none, summed per neighbourhood for the
// period and date asked for. Amounts come as numbers on some rows and as numeric texts on others,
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

Json reportOf(const QList<DeliveryOrder>& orders, const RecordedRequest& request) {
    const QDate from =
        QDate::fromString(fixture::queryParameter(request, "date_from"), Qt::ISODate);
    const QDate to = QDate::fromString(fixture::queryParameter(request, "date_to"), Qt::ISODate);
    const bool finished =
        fixture::queryParameter(request, "date_basis") == QLatin1String("finalizacao");
    struct Sum {
        qint64 orders = 0;
        double value = 0;
        double fee = 0;
    };
    std::array<Sum, neighborhoods.size()> sums{};
    Sum unmatched;
    Sum all;
    for (const DeliveryOrder& order : orders) {
        const QDate day = finished ? order.finished : order.placed;
        if (day < from || day > to) continue;
        Sum& sum = order.neighborhood < 0 ? unmatched : sums[size_t(order.neighborhood)];
        for (Sum* s : {&sum, &all}) {
            ++s->orders;
            s->value += order.value;
            s->fee += order.fee;
        }
    }
    const Json unmatchedRow{{"neighborhood", nullptr},
                            {"total_orders", unmatched.orders},
                            {"total_order_value", amount(unmatched.value, true)},
                            {"total_delivery_fee", amount(unmatched.fee, false)}};
    bool unmatchedPlaced = unmatched.orders == 0;
    Json summary = Json::array();
    Json top;
    qint64 most = 0;
    for (size_t i = 0; i < sums.size(); ++i) {
        const Sum& sum = sums[i];
        if (sum.orders == 0) continue;
        // The unmatched row comes where the back end's grouping puts it: after the fifth, or
        // last in a period of fewer neighbourhoods.
        if (summary.size() == 5 && !unmatchedPlaced) {
            summary.push_back(unmatchedRow);
            unmatchedPlaced = true;
        }
        summary.push_back({{"neighborhood", neighborhoods[i]},
                           {"total_orders", sum.orders},
                           {"total_order_value", amount(sum.value, i % 2 == 0)},
                           {"total_delivery_fee", amount(sum.fee, i % 3 == 0)}});
        if (sum.orders > most) {
            most = sum.orders;
            top = neighborhoods[i];
        }
    }
    if (!unmatchedPlaced) summary.push_back(unmatchedRow);
    return {{"date_from", fixture::queryParameter(request, "date_from").toStdString()},
            {"date_to", fixture::queryParameter(request, "date_to").toStdString()},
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
    const QList<DeliveryOrder> orders = monthOrders(started);
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-neighborhood-report"),
               [orders](const RecordedRequest& request) {
                   return ScriptedResponse::json(200, reportOf(orders, request));
               });
}
