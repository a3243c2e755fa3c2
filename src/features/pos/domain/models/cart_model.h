#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/add_ons.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/variation.h"
#include "util/json_fwd.h"

// One extra flavour of a multi-flavour line; the line's own product is the first flavour and has
// no entry.
struct CartFlavor final {
    qint64 food_id = 0;
    QString name;
    // As it entered the line's flavour price.
    double price = 0;
    // "1/" + the number of flavours, the line's own product included.
    QString fraction;
    std::optional<QString> note;

    Json toJson() const;
    bool operator==(const CartFlavor&) const = default;
};

// One product being ordered with everything chosen for it: the line every order taken from a cart
// (tables, counter sale, delivery entry) is made of. Only `quantity` changes after the line is
// made.
struct CartModel final {
    // One add-on selection. Nested because the order lines already own a global `AddOn`.
    struct AddOn final {
        std::optional<qint64> id;
        // Counts as 1 wherever it is used while absent.
        std::optional<int> quantity;

        Json toJson() const;
        bool operator==(const AddOn&) const = default;
    };

    // Per unit, options included, add-ons never.
    double price = 0;
    double discounted_price = 0;
    // Only `name` and `type` (the chosen labels joined with "-") are filled.
    QList<Variation> variation;
    double discount_amount = 0;
    int quantity = 1;
    QList<AddOn> add_on_ids;
    // The selected records, at the positions of their selections.
    QList<AddOns> add_ons;
    bool is_campaign = false;
    Product product;
    std::optional<QString> note;
    // Never an empty list: absent when the line has no extra flavour.
    std::optional<QList<CartFlavor>> flavors;

    // The add-ons of one unit; not multiplied by `quantity`.
    double addOnsTotal() const;

    Json toJson() const;
    bool operator==(const CartModel&) const = default;
};

// The order item every order placed from a cart sends for one line.
Json cartModelToOrderItemJson(const CartModel& line);
