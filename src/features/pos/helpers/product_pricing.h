#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/restaurant/domain/models/product.h"

// The choices made for one product, as the customisation sheet hands them to its callback.
struct ProductSelections final {
    Product product;
    int quantity = 1;
    // Variation position → the chosen option positions, in the order chosen.
    QHash<int, QList<int>> selectedVariations;
    // Add-on position → its count per unit, in the order first chosen.
    tsl::ordered_map<int, int> addOnQuantities;
    QString itemNote;
    // Absent while multi-flavour is off.
    std::optional<FlavorGroup> flavorGroup;
    QList<qint64> selectedExtraFlavorIds;
    QHash<qint64, QString> extraFlavorNotes;
    // The cart line the new one replaces.
    std::optional<int> editingIndex;
};

// The rules that turn a product and the choices made for it into one priced cart line. Nothing
// is rounded here: amounts are totalled (and rounded where the order says) by their callers.
namespace ProductPricing {

// The list price after the product's own discount; no floor at zero.
double getDiscountedPrice(const Product& product);
// The first variation named "tamanho" (trimmed, any case) that has options.
const Variation* sizeVariationOf(const Product& product);
// An option price text read as a number with "." as decimal point; none when it does not read.
std::optional<double> readOptionPrice(const std::optional<QString>& text);
// The product's price in a size ("Grande" when none is given); its discounted price when it has
// no size variation; none when the size is not offered or its price does not read.
std::optional<double> priceForSize(const Product& product, const std::optional<QString>& label);
std::optional<double> calculateFlavorPrice(const FlavorGroup& group, const QList<double>& prices);
// In the catalogue's loaded list (none counts as empty).
std::optional<Product> findProductById(const QList<Product>* products, std::optional<qint64> id);
// Inside its daily sales window now; a window the server wrote in another form never hides it.
bool isAvailableNow(const Product& product);
// The loaded list of the registered catalogue, none when there is none.
const QList<Product>* loadedProducts();

CartModel buildCartModelFromSelections(const ProductSelections& selections,
                                       const QList<Product>* products);
CartModel buildCartModelFromSelections(const ProductSelections& selections);
// Builds the line and puts it in the POS cart, in place of the edited line when there is one.
void addProductToPosCart(const ProductSelections& selections);

}  // namespace ProductPricing
