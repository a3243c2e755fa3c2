/*
 * Converts food report pages and their food rows from JSON and back. Reading first requires an
 * object, then takes each field through JsonReader; writing mirrors the keys, with exceptions for
 * the average's caption and an absent food list. Absent values in a row stay absent in memory and
 * are written as null, so they are not mistaken for zero.
 */
#include "features/reports/domain/models/food_report_model.h"

#include "util/json.h"
#include "util/json_reader.h"

Foods Foods::fromJson(const Json& json) {
    json::requireObject(json, "foods");
    const JsonReader r(json);
    Foods f;
    f.image = r.text("image");
    f.name = r.text("name");
    f.totalOrderCount = r.integer("total_order_count");
    f.unitPrice = r.number("unit_price");
    f.totalAmountSold = r.number("total_amount_sold");
    f.totalDiscountGiven = r.number("total_discount_given");
    f.averageSaleValue = r.number("average_sale_value");
    f.totalRatingsGiven = r.integer("total_ratings_given");
    f.averageRatings = r.number("average_ratings");
    return f;
}

Json Foods::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["image"] = orNull(image);
    out["name"] = orNull(name);
    out["total_order_count"] = orNull(totalOrderCount);
    out["unit_price"] = orNull(unitPrice);
    out["total_amount_sold"] = orNull(totalAmountSold);
    out["total_discount_given"] = orNull(totalDiscountGiven);
    out["average_sale_value"] = orNull(averageSaleValue);
    out["total_ratings_given"] = orNull(totalRatingsGiven);
    out["average_ratings"] = orNull(averageRatings);
    return out;
}

namespace {

std::optional<QList<double>> numberList(const JsonReader& r, std::string_view key) {
    const std::optional<Json> list = r.array(key);
    // An absent list stays apart from an empty one: the first gives nullopt, the second a list
    // without values.
    if (!list) return std::nullopt;
    QList<double> out;
    out.reserve(qsizetype(list->size()));
    for (const Json& value : *list) {
        // Integers pass as numbers too: [10, 2.5] gives 10.0 and 2.5, while [10, "2.5"] throws and
        // the page is not read, since dropping one value would shift the rest against the labels.
        if (!value.is_number()) throw JsonReadError(std::string(key), "expected a list of numbers");
        out.append(value.get<double>());
    }
    return out;
}

}  // namespace

FoodReportModel FoodReportModel::fromJson(const Json& json) {
    json::requireObject(json, "FoodReportModel");
    const JsonReader r(json);
    FoodReportModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.integer("limit");
    m.offset = r.text("offset");
    const std::optional<QStringList> labels = r.textList("label");
    if (!labels) throw JsonReadError("label", "missing");
    m.label = *labels;
    m.earning = numberList(r, "earning");
    // Not optional in the model: a page without the average reads as 0 and is written back as 0.
    m.earningAvg = r.number("earning_avg").value_or(0);
    m.avgType = r.text("avg_type");
    m.foods = r.records<Foods>("foods");
    return m;
}

Json FoodReportModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    Json labels = Json::array();
    for (const QString& text : label) labels.push_back(json::toStd(text));
    out["label"] = labels;
    if (earning) {
        Json values = Json::array();
        for (const double value : *earning) values.push_back(value);
        out["earning"] = values;
    } else {
        // Written as null when absent, whereas an absent food list gets no key at all.
        out["earning"] = nullptr;
    }
    out["earning_avg"] = earningAvg;
    if (foods) out["foods"] = json::list(*foods);
    return out;
}
