#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One option of a variation (a size, a crust) with its extra price and stock. Every value is held
// as the text the server sent: the stock and sales figures are carried back unchanged.
struct VariationOption final {
    std::optional<QString> label;
    // The extra price over the product's, a decimal text with a point ("5.5"); the text "null"
    // when the server sent none.
    std::optional<QString> optionPrice;
    std::optional<QString> extraInfo;
    std::optional<QString> totalStock;
    std::optional<QString> stockType;
    std::optional<QString> sellCount;
    // None for an option added in the form and not stored yet.
    std::optional<QString> optionId;
    std::optional<QString> currentStock;

    // Throws JsonReadError when the label is not a text.
    static VariationOption fromJson(const Json& json);
    // Every key, absent values as null.
    Json toJson() const;

    bool operator==(const VariationOption&) const = default;
};

// One variation of a product, such as its size: single or multiple choice, how many options to
// choose and whether a choice is required.
struct Variation final {
    // The text "null" for a variation the server sent without an id.
    std::optional<QString> variationId;
    std::optional<QString> name;
    // "single" or "multi".
    std::optional<QString> type;
    // Decimal integers as text; a text that is not one (the text "null" included) means 0.
    std::optional<QString> min;
    std::optional<QString> max;
    // "on" (or "1") when a choice is required.
    std::optional<QString> required;
    // The options, under the key "values".
    std::optional<QList<VariationOption>> variationValues;

    // Throws JsonReadError for a name or type that is not a text and for options that are not a
    // list of objects.
    static Variation fromJson(const Json& json);
    // The options only when the list is present.
    Json toJson() const;

    bool operator==(const Variation&) const = default;
};
