#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/variation.h"
#include "util/json_fwd.h"

// An add-on of an item line (the cart's add-on selection is another record).
struct AddOn final {
    std::optional<QString> name;
    std::optional<double> price;
    qint64 quantity = 0;

    // Throws JsonReadError when "quantity" is missing or is no whole number.
    static AddOn fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const AddOn&) const = default;
};

// One flavour of a multi-flavour item.
struct Flavor final {
    std::optional<QString> name;
    std::optional<double> price;
    // The share of the item, such as "1/2".
    std::optional<QString> fraction;
    std::optional<QString> note;

    static Flavor fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Flavor&) const = default;
};

// A variation in the older form the back end still sends for some lines: a text and a price.
struct OldVariation final {
    std::optional<QString> type;
    std::optional<double> price;

    static OldVariation fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const OldVariation&) const = default;
};

// One product line of an order.
struct OrderDetailsModel final {
    std::optional<qint64> id;
    std::optional<qint64> foodId;
    std::optional<qint64> orderId;
    std::optional<double> price;
    std::optional<Product> foodDetails;
    // At most one of the two is filled, by the form of what the server sent.
    QList<Variation> variation;
    QList<OldVariation> oldVariation;
    std::optional<QList<AddOn>> addOns;
    std::optional<double> discountOnFood;
    std::optional<QString> discountType;
    std::optional<qint64> quantity;
    std::optional<double> taxAmount;
    std::optional<QString> variant;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> itemCampaignId;
    std::optional<double> totalAddOnPrice;
    std::optional<QString> note;
    std::optional<QList<Flavor>> flavors;

    // Throws JsonReadError when a value has another JSON type than its key allows.
    static OrderDetailsModel fromJson(const Json& json);
    // The new-form variations only; the old form is not written back.
    Json toJson() const;

    bool operator==(const OrderDetailsModel&) const = default;
};
