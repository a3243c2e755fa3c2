#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/add_ons.h"
#include "features/restaurant/domain/models/translation.h"
#include "features/restaurant/domain/models/variation.h"
#include "util/json.h"

// One entry of a product's categories: position 0 the category, position 1 the sub-category.
struct CategoryIds final {
    // The id's text form; "null" when the entry had none.
    QString id = QStringLiteral("null");

    Json toJson() const;
    bool operator==(const CategoryIds&) const = default;
};

struct Tag final {
    std::optional<qint64> id;
    std::optional<QString> tag;

    static Tag fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Tag&) const = default;
};

// The menu item as the back end sends it; order item lines carry it as they were ordered.
struct Product final {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> image;
    std::optional<qint64> categoryId;
    std::optional<QList<CategoryIds>> categoryIds;
    std::optional<QList<Variation>> variations;
    std::optional<QList<AddOns>> addOns;
    std::optional<double> price;
    std::optional<double> tax;
    std::optional<double> discount;
    std::optional<QString> discountType;
    std::optional<QString> availableTimeStarts;
    std::optional<QString> availableTimeEnds;
    std::optional<qint64> setMenu;
    // 1 on sale.
    std::optional<qint64> status;
    std::optional<qint64> restaurantId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> restaurantName;
    std::optional<double> restaurantDiscount;
    // Read only: never written back.
    std::optional<QString> restaurantOpeningTime;
    std::optional<QString> restaurantClosingTime;
    std::optional<bool> scheduleOrder;
    std::optional<double> avgRating;
    std::optional<qint64> ratingCount;
    std::optional<qint64> veg;
    std::optional<QList<Translation>> translations;
    std::optional<QList<Tag>> tags;
    std::optional<qint64> recommended;
    qint64 maximumCartQuantity = 0;
    std::optional<qint64> itemStock;
    std::optional<QString> stockType;
    std::optional<qint64> isHalal;
    std::optional<qint64> halalTagStatus;
    // 2, 3 or 4 on a multi-flavour product.
    std::optional<qint64> multiSaborSlot;
    std::optional<QString> multiSaborPricingRule;
    std::optional<QList<qint64>> multiSaborSubcategoryIds;
    std::optional<qint64> multiSaborFlavorGroupId;
    std::optional<QString> barcode;
    std::optional<QString> ncm;
    std::optional<QString> cest;
    std::optional<QString> cfop;
    std::optional<QString> unidadeFiscal;
    std::optional<QString> origemIcms;
    std::optional<QString> csosnCst;
    std::optional<QString> pis;
    std::optional<QString> cofins;
    bool showInCatalog = true;

    // Throws JsonReadError for a value outside what its field's rule accepts.
    static Product fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Product&) const = default;
};
