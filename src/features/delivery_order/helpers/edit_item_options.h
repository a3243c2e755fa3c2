#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/delivery_order/helpers/edit_item.h"
#include "features/restaurant/domain/models/product.h"

// Turning an edited line back into choices on the current menu, and back into what the edit
// sends.
namespace EditItemOptions {

// The stored add-ons found on the loaded product by name (trimmed, any case) become the line's
// chosen ids and quantities; one not found marks the line. The stored variation label chooses the
// options whose whole label it names. Without a product there is nothing to choose from and every
// stored add-on is unresolved. The shown add-ons and the variation sent stay as they were.
void resolve(EditItem& line, const std::optional<Product>& product);

// The options a stored label names: the label is cut at " / " into entries and each entry at "-"
// into labels; an option is chosen when its label (trimmed, any case) equals one of those labels
// or a whole entry, so "G" is not found in "Grande" and "Meia-lua" still is.
VariationSelection matchVariationLabel(const QString& label, const QList<Variation>& variations);

// One tap on option j of variation i: with max 1 or less the option replaces the choice (tapping
// the chosen one leaves none); with more, it is added until max are chosen.
void toggleVariationOption(VariationSelection& selection, int i, int j, int max);

// The variation entries, variant and label that the line's selection stands for.
void applyVariationSelection(EditItem& line);

// A product chosen in the search, as a new line at its list price.
EditItem fromProduct(const Product& product);

// A variation's "max" as a whole number; 0 when missing or unreadable.
int maxOf(const Variation& variation);

}  // namespace EditItemOptions
