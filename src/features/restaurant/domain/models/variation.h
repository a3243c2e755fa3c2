#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json.h"

// One option of a variation. Every value is kept as the text the server sent.
struct VariationOption final {
    std::optional<QString> label;
    // The extra price as text ("5.5"); the text "null" when the server sent none.
    QString optionPrice = QStringLiteral("null");
    std::optional<QString> extraInfo;
    std::optional<QString> totalStock;
    std::optional<QString> stockType;
    std::optional<QString> sellCount;
    std::optional<QString> optionId;
    std::optional<QString> currentStock;

    static VariationOption fromJson(const Json& json);
    // Every key, absent values as null.
    Json toJson() const;

    bool operator==(const VariationOption&) const = default;
};

// One variation of a product (a size, a choice of sides) with its options.
struct Variation final {
    // The text "null" for a variation the server has not stored yet.
    QString variationId = QStringLiteral("null");
    std::optional<QString> name;
    // "single" or "multi".
    std::optional<QString> type;
    // Decimal integers as text; anything else, "null" included, counts as 0.
    QString min = QStringLiteral("null");
    QString max = QStringLiteral("null");
    // "on" (or "1") when a choice is required.
    std::optional<QString> required;
    std::optional<QList<VariationOption>> variationValues;

    // Throws JsonReadError for a name or type that is not a text or options that are not objects.
    static Variation fromJson(const Json& json);
    // "values" only when the options are held.
    Json toJson() const;

    bool operator==(const Variation&) const = default;
};
