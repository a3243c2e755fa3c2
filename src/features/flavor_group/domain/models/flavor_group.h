#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// A named set of menu products that combine as the flavours of one item ("Pizza Grande"), with
// the least and greatest number of flavours in one item and the rule that prices it.
struct FlavorGroup final {
    static inline const QString averageRule = QStringLiteral("average");
    static inline const QString highestRule = QStringLiteral("highest");

    std::optional<qint64> id;
    std::optional<QString> name;
    // "average" or "highest".
    std::optional<QString> pricingRule;
    std::optional<qint64> min;
    // The ordered product itself counts as one of them.
    std::optional<qint64> max;
    // The products that serve as flavours.
    QList<qint64> foodIds;

    // Throws JsonReadError when "id" is not an integer or "name" or "pricing_rule" not a text.
    // "min" defaults to 1 and "max" to 2 when absent or null; both read as whole numbers also from
    // text ("3"), a fraction (2.5, 3.0 as well) giving none. Entries of "food_ids" that are not
    // whole numbers are left out.
    static FlavorGroup fromJson(const Json& json);
    // "id", "name", "pricing_rule", "min", "max", "food_ids", absent values as null.
    Json toJson() const;

    // The price of an item made of the chosen flavours' prices by a pricing rule: the highest of
    // them for "highest"; their sum divided by their number for "average" and for any other rule
    // or none. No flavour chosen gives no price.
    static std::optional<double> flavorPrice(const std::optional<QString>& pricingRule,
                                             const QList<double>& prices);

    bool operator==(const FlavorGroup&) const = default;
};
