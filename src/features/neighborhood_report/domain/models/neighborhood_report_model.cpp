/*
 * Turns the report's JSON into totals and rows, and reorders rows for the screen. Totals and rows
 * use the same three keys, so one helper reads both.
 */
#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"

#include "util/json_reader.h"

namespace {

struct Figures {
    qint64 orders = 0;
    double value = 0;
    double fee = 0;
};

Figures figuresOf(const JsonReader& r) {
    return Figures{r.integerOrText("total_orders").value_or(0),
                   r.numberOrText("total_order_value").value_or(0),
                   r.numberOrText("total_delivery_fee").value_or(0)};
}

}  // namespace

NeighborhoodReportSummary NeighborhoodReportSummary::fromJson(const Json& json) {
    json::requireObject(json, "NeighborhoodReportSummary");
    const JsonReader r(json);
    NeighborhoodReportSummary row;
    // Without a name the row keeps its default, the unmatched name, and so counts as unmatched.
    if (const std::optional<QString> name = r.asText("neighborhood")) row.neighborhood = *name;
    const Figures figures = figuresOf(r);
    row.totalOrders = figures.orders;
    row.totalOrderValue = figures.value;
    row.totalDeliveryFee = figures.fee;
    return row;
}

NeighborhoodReportResponse NeighborhoodReportResponse::fromJson(const Json& json) {
    json::requireObject(json, "NeighborhoodReportResponse");
    const JsonReader r(json);
    NeighborhoodReportResponse response;
    // Without a totals object the three totals stay 0; they are not summed from the rows.
    if (const std::optional<Json> totals = r.object("totals")) {
        const Figures figures = figuresOf(JsonReader(*totals));
        response.totalOrders = figures.orders;
        response.totalOrderValue = figures.value;
        response.totalDeliveryFee = figures.fee;
    }
    // A missing list leaves the summary empty, while a row that throws ends the whole parse.
    if (const std::optional<Json> rows = r.array("summary"))
        for (const Json& row : *rows)
            response.summary.append(NeighborhoodReportSummary::fromJson(row));
    response.topNeighborhood = r.asText("top_neighborhood");
    return response;
}

QList<NeighborhoodReportSummary> neighborhoodCardOrder(
    const QList<NeighborhoodReportSummary>& rows) {
    // Two passes keep the received order within each group: rows A, unmatched, B come out as A, B,
    // unmatched.
    QList<NeighborhoodReportSummary> ordered;
    ordered.reserve(rows.size());
    for (const NeighborhoodReportSummary& row : rows)
        if (!row.isUnmatched()) ordered.append(row);
    for (const NeighborhoodReportSummary& row : rows)
        if (row.isUnmatched()) ordered.append(row);
    return ordered;
}
