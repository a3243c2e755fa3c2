#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// One menu item of the food report: what it sold over the period and how it was rated. Every
// field may be missing; a text where a number is expected is a format error.
struct Foods final {
    // Read and kept; the report shows no picture.
    std::optional<QString> image;
    std::optional<QString> name;
    std::optional<qint64> totalOrderCount;
    std::optional<double> unitPrice;
    std::optional<double> totalAmountSold;
    std::optional<double> totalDiscountGiven;
    std::optional<double> averageSaleValue;
    std::optional<qint64> totalRatingsGiven;
    std::optional<double> averageRatings;

    static Foods fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Foods&) const = default;
};

// One page of the food report: its foods and its share of the earnings curve.
struct FoodReportModel final {
    // The foods of the whole period: it decides how many pages there are.
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    // The page as the back end writes it, a text.
    std::optional<QString> offset;
    // The chart's category labels, in order; a page must carry them.
    QStringList label;
    // The chart's values, one per label.
    std::optional<QList<double>> earning;
    double earningAvg = 0;
    // The caption of the average, shown as sent.
    std::optional<QString> avgType;
    std::optional<QList<Foods>> foods;

    // Throws JsonReadError when "label" is missing or a field is of another type.
    static FoodReportModel fromJson(const Json& json);
    // "foods" only when present; "avg_type" never.
    Json toJson() const;

    bool operator==(const FoodReportModel&) const = default;
};
