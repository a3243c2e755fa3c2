#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/order/domain/models/order_details_model.h"
#include "features/restaurant/domain/models/add_ons.h"
#include "features/restaurant/domain/models/variation.h"
#include "util/json.h"

// The chosen options of an edited line: per position of a variation of the line's product, the
// positions of its chosen options in the order they were chosen (no position twice).
using VariationSelection = QMap<int, QList<int>>;

// One line of an order being edited. It starts as the order stored it (add-ons as names, the
// variation as texts) and is turned back into choices on the current menu once its product has
// loaded; what the edit sends is toCartJson().
struct EditItem final {
    std::optional<qint64> foodId;
    QString name;
    // The unit price sent; a changed choice never changes it.
    double price = 0;
    qint64 quantity = 1;
    // One element: the line's variant text.
    QStringList variant{QString()};
    // The variation entries as they are sent.
    QList<Json> variation;
    // The chosen add-ons, in the order they were first chosen, and the quantity of each.
    QList<qint64> addOnIds;
    QList<qint64> addOnQtys;
    double taxAmount = 0;
    double discountAmount = 0;
    // The add-ons as the line shows them.
    QList<AddOn> orderAddOns;
    // The add-ons and variations of the line's product, once loaded.
    QList<AddOns> productAddOns;
    bool resolving = false;
    // An add-on of the stored line has no add-on of that name on the product any more.
    bool hasUnresolvedAddOns = false;
    QString note;
    // What the line's note field holds; it becomes the note, trimmed, when the edit is saved.
    QString noteInput;
    // The chosen variation options as one text ("Grande / Calabresa-Mussarela").
    QString currentVariationLabel;
    QList<Variation> productVariations;
    VariationSelection variationSelection;

    // "food_id", "price", "quantity", "variant", "variation", "add_on_ids", "add_on_qtys",
    // "tax_amount", "discount_amount", "note", in this order; the shown add-ons are never sent.
    Json toCartJson() const;
    // The product has add-ons or variations to choose from.
    bool hasOptions() const { return !productAddOns.isEmpty() || !productVariations.isEmpty(); }

    // The line as the order stored it: variation entries of the new form as the record writes
    // them, of the old form with only "type" set; resolving when it has add-ons or a product.
    static EditItem fromOrderLine(const OrderDetailsModel& line);
};
