#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json.h"

// One neighbourhood of the delivery-fee report: its delivery orders of the period, what they sold
// and the delivery fee they brought in. Orders whose address matched no registered neighbourhood
// come as one row of their own, named `unmatchedName` (or sent without a name).
struct NeighborhoodReportSummary final {
    static inline const QString unmatchedName = QStringLiteral("Sem bairro encontrado");

    QString neighborhood = unmatchedName;
    qint64 totalOrders = 0;
    double totalOrderValue = 0;
    double totalDeliveryFee = 0;

    bool isUnmatched() const { return neighborhood == unmatchedName; }

    // Counts and amounts are read from a number or a numeric text, anything else giving 0; throws
    // JsonReadError only for a value that is not an object.
    static NeighborhoodReportSummary fromJson(const Json& json);
};

// The report's answer: the period's totals, the rows in the order the back end grouped them and
// the neighbourhood with the most orders.
struct NeighborhoodReportResponse final {
    qint64 totalOrders = 0;
    double totalOrderValue = 0;
    double totalDeliveryFee = 0;
    QList<NeighborhoodReportSummary> summary;
    std::optional<QString> topNeighborhood;

    // As the summary's rows; throws JsonReadError for a body that is not an object.
    static NeighborhoodReportResponse fromJson(const Json& json);
};

// The rows as the screen lists them: every matched row in the order received, then every
// unmatched one in the order received. The exports keep the order received.
QList<NeighborhoodReportSummary> neighborhoodCardOrder(
    const QList<NeighborhoodReportSummary>& rows);
