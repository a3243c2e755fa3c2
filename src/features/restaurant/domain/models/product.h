#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "common/models/translation.h"
#include "features/restaurant/domain/models/add_ons.h"
#include "features/restaurant/domain/models/variation.h"
#include "util/json_fwd.h"

// One entry of a product's category list: position 0 is the category, position 1 the
// sub-category.
struct CategoryIds final {
    // The id as text; the text "null" when the entry came without one.
    std::optional<QString> id;

    static CategoryIds fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CategoryIds&) const = default;
};

struct Tag final {
    std::optional<qint64> id;
    std::optional<QString> tag;

    // Throws JsonReadError for a value of another JSON type than its field.
    static Tag fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Tag&) const = default;
};

// The menu item as the back end sends it and as every selling part of the program reads it.
struct Product final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    // The picture's file name under the product image base address.
    std::optional<QString> image;
    std::optional<qint64> categoryId;
    std::optional<QList<CategoryIds>> categoryIds;
    std::optional<QList<Variation>> variations;
    std::optional<QList<AddOns>> addOns;
    std::optional<double> price;
    std::optional<double> tax;
    std::optional<double> discount;
    // "percent" or "amount".
    std::optional<QString> discountType;
    // The daily selling window, times of day as text.
    std::optional<QString> availableTimeStarts;
    std::optional<QString> availableTimeEnds;
    std::optional<qint64> setMenu;
    // 1 on sale, 0 not.
    std::optional<qint64> status;
    std::optional<qint64> restaurantId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> restaurantName;
    std::optional<double> restaurantDiscount;
    // Read only: never written back, so a product that travelled through a route has none.
    std::optional<QString> restaurantOpeningTime;
    std::optional<QString> restaurantClosingTime;
    std::optional<bool> scheduleOrder;
    std::optional<double> avgRating;
    std::optional<qint64> ratingCount;
    std::optional<qint64> veg;
    std::optional<QList<Translation>> translations;
    std::optional<QList<Tag>> tags;
    std::optional<qint64> recommended;
    // Most units in one cart; 0 when the server sent none.
    qint64 maximumCartQuantity = 0;
    std::optional<qint64> itemStock;
    // "unlimited", "limited" or "daily".
    std::optional<QString> stockType;
    std::optional<qint64> isHalal;
    std::optional<qint64> halalTagStatus;
    // For a multi-flavour product the number of flavours (2, 3 or 4).
    std::optional<qint64> multiSaborSlot;
    // "average" or "highest".
    std::optional<QString> multiSaborPricingRule;
    std::optional<QList<qint64>> multiSaborSubcategoryIds;
    std::optional<qint64> multiSaborFlavorGroupId;
    // Read as text also when the server sends the digits as a number.
    std::optional<QString> barcode;
    std::optional<QString> ncm;
    std::optional<QString> cest;
    std::optional<QString> cfop;
    std::optional<QString> unidadeFiscal;
    std::optional<QString> origemIcms;
    std::optional<QString> csosnCst;
    std::optional<QString> pis;
    std::optional<QString> cofins;
    // Shown in the online catalogue; only false, 0 and other explicit values hide it.
    bool showInCatalog = true;

    // Throws JsonReadError when a value is outside what its field's rule accepts; the category,
    // variation and add-on lists may also come as JSON text.
    static Product fromJson(const Json& json);
    // Lists only when present; every other key always, absent values as null.
    Json toJson() const;

    bool operator==(const Product&) const = default;
};
