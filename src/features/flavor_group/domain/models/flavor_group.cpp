/*
 * Converts a flavour group from and to the server's JSON and prices an item from its chosen
 * flavours. Fields stay optional in both directions, so a missing value survives the round trip as
 * null, except for the counts, which get defaults on reading.
 */
#include "features/flavor_group/domain/models/flavor_group.h"

#include <algorithm>
#include <numeric>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The default stands in for an absent value only; one that is present but unreadable gives none,
// so "min" of 2.5 does not become 1.
std::optional<qint64> flavorCount(const JsonReader& r, std::string_view key, qint64 whenAbsent) {
    if (!r.has(key)) return whenAbsent;
    return r.integerOrText(key);
}

}  // namespace

FlavorGroup FlavorGroup::fromJson(const Json& json) {
    json::requireObject(json, "flavour group");
    const JsonReader r(json);
    FlavorGroup g;
    g.id = r.integer("id");
    g.name = r.text("name");
    g.pricingRule = r.text("pricing_rule");
    g.min = flavorCount(r, "min", 1);
    g.max = flavorCount(r, "max", 2);
    // Anything other than an array leaves the list of products empty.
    if (const Json* ids = r.value("food_ids"); ids && ids->is_array()) {
        for (const Json& entry : *ids)
            if (const std::optional<qint64> id = json::integerOrText(entry)) g.foodIds.append(*id);
    }
    return g;
}

Json FlavorGroup::toJson() const {
    using json::orNull;
    // Starting from an explicit array makes a group without products write [] and not null.
    Json foods = Json::array();
    for (qint64 id : foodIds) foods.push_back(id);
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["pricing_rule"] = orNull(pricingRule);
    out["min"] = orNull(min);
    out["max"] = orNull(max);
    out["food_ids"] = std::move(foods);
    return out;
}

std::optional<double> FlavorGroup::flavorPrice(const std::optional<QString>& pricingRule,
                                               const QList<double>& prices) {
    if (prices.isEmpty()) return std::nullopt;
    // Prices 30 and 50 give 50 here and 40 below. An absent rule compares unequal and so falls
    // through to the average.
    if (pricingRule == highestRule) return *std::max_element(prices.begin(), prices.end());
    return std::accumulate(prices.begin(), prices.end(), 0.0) / static_cast<double>(prices.size());
}
