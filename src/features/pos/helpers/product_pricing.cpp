/*
 * Prices a product and turns the choices made in its sheet into a cart line. addProductToPosCart()
 * fetches the loaded products, builds the line from the selections and hands it to the
 * PosController. The small price functions are shared with CustomizationState, so a change to a
 * rule here also changes what the sheet shows. Apart from the controllers looked up in
 * loadedProducts() and addProductToPosCart(), the functions work on their arguments.
 */
#include "features/pos/helpers/product_pricing.h"

#include "features/pos/controllers/pos_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/text/date_converter_helper.h"
#include "util/money_rounding.h"

namespace ProductPricing {

namespace {

bool isSizeName(const std::optional<QString>& name) {
    return name && name->trimmed().toLower() == QStringLiteral("tamanho");
}

double optionValue(const VariationOption& option) {
    return readOptionPrice(option.optionPrice.value_or(QStringLiteral("0"))).value_or(0);
}

}  // namespace

// A missing, zero or negative discount leaves the price as it is. "percent" takes a share and any
// other type, or none, a fixed amount: 40 with a discount of 10 gives 36 or 30.
double getDiscountedPrice(const Product& product) {
    const double p = product.price.value_or(0);
    if (!product.discount || !(*product.discount > 0)) return p;
    if (product.discountType == QStringLiteral("percent")) return p - (*product.discount * p) / 100;
    return p - *product.discount;
}

// The pointer leads into the product passed in, so it must not outlive that product. A size
// variation without options is passed over.
const Variation* sizeVariationOf(const Product& product) {
    if (!product.variations) return nullptr;
    for (const Variation& variation : *product.variations)
        if (isSizeName(variation.name) && variation.variationValues &&
            !variation.variationValues->isEmpty())
            return &variation;
    return nullptr;
}

std::optional<double> readOptionPrice(const std::optional<QString>& text) {
    return readDecimalNumber(text.value_or(QString()));
}

// Without a size variation the discounted price applies. Otherwise the label is matched without
// case or outer spaces, and a missing label means "Grande". No result means that the product lacks
// this size, which callers must handle.
std::optional<double> priceForSize(const Product& product, const std::optional<QString>& label) {
    const Variation* size = sizeVariationOf(product);
    if (!size) return getDiscountedPrice(product);
    const QString wanted = label.value_or(QStringLiteral("Grande")).trimmed().toLower();
    for (const VariationOption& option : *size->variationValues)
        if (option.label.value_or(QString()).trimmed().toLower() == wanted)
            return readOptionPrice(option.optionPrice.value_or(QString()));
    return std::nullopt;
}

// Prices of 40 and 50 give 50 under the highest rule and 45 under any other. The empty list is
// answered first, as it has no first price and would divide by zero.
std::optional<double> calculateFlavorPrice(const FlavorGroup& group, const QList<double>& prices) {
    if (prices.isEmpty()) return std::nullopt;
    if (group.pricingRule == FlavorGroup::highestRule) {
        double highest = prices.first();
        for (double price : prices) highest = std::max(highest, price);
        return highest;
    }
    double sum = 0;
    for (double price : prices) sum += price;
    return sum / static_cast<double>(prices.size());
}

// Answers a copy, so the result survives a reload of the list. A missing id finds nothing, even if
// a product has no id.
std::optional<Product> findProductById(const QList<Product>* products, std::optional<qint64> id) {
    if (!products || !id) return std::nullopt;
    for (const Product& product : *products)
        if (product.id == id) return product;
    return std::nullopt;
}

bool isAvailableNow(const Product& product) {
    try {
        return DateConverter::isAvailable(product.availableTimeStarts, product.availableTimeEnds);
    } catch (const std::exception&) {
        // Times that cannot be evaluated do not make a product unavailable, unlike the store
        // discount in CartAmounts::of, which then counts as closed.
        return true;
    }
}

// Null when there is no controller or no list yet; findProductById() accepts that. Use the pointer
// at once and do not keep it, since the list can be replaced.
const QList<Product>* loadedProducts() {
    const RestaurantController* restaurant = Get::tryFind<RestaurantController>();
    if (!restaurant || !restaurant->productList()) return nullptr;
    return &*restaurant->productList();
}

namespace {

struct VariationOutcome {
    bool sizeChosen = false;
    double sizePrice = 0;
    std::optional<QString> sizeLabel;
    double optionsSum = 0;
    QList<Variation> entries;
};

// Keeps the size's price apart from the sum of the other options, because the caller uses it in
// place of the product's price. Positions outside the option list are skipped, and if several
// sizes are chosen the last one counts.
VariationOutcome chosenVariations(const ProductSelections& s) {
    VariationOutcome out;
    if (!s.product.variations) return out;
    const QList<Variation>& variations = *s.product.variations;
    for (int i = 0; i < variations.size(); ++i) {
        const Variation& variation = variations[i];
        const bool isSize = isSizeName(variation.name);
        const auto chosen = s.selectedVariations.constFind(i);
        if (chosen == s.selectedVariations.constEnd() || chosen->isEmpty()) continue;
        QStringList labels;
        for (int o : *chosen) {
            if (!variation.variationValues || o < 0 || o >= variation.variationValues->size())
                continue;
            const VariationOption& option = (*variation.variationValues)[o];
            const double value = optionValue(option);
            if (isSize) {
                out.sizeLabel = option.label;
                out.sizeChosen = true;
                out.sizePrice = value;
            } else {
                out.optionsSum += value;
            }
            labels.append(option.label.value_or(QString()));
        }
        Variation entry;
        entry.name = variation.name;
        // CustomizationState::_loadCart splits this text at "-" and CartLineTexts::variations
        // replaces the "-", so the separator must change in all three places.
        entry.type = labels.join(QLatin1Char('-'));
        out.entries.append(entry);
    }
    return out;
}

}  // namespace

CartModel buildCartModelFromSelections(const ProductSelections& s, const QList<Product>* products) {
    CartModel line;
    line.product = s.product;
    line.quantity = s.quantity;
    const double listPrice = s.product.price.value_or(0);
    const double discounted = getDiscountedPrice(s.product);
    const VariationOutcome v = chosenVariations(s);
    line.variation = v.entries;
    if (s.product.addOns) {
        const QList<AddOns>& addOns = *s.product.addOns;
        for (const auto& [k, n] : s.addOnQuantities) {
            // Unticked add-ons remain in the map with 0 and are dropped here. The two lists below
            // are filled together, so the same index means the same add-on.
            if (n <= 0 || k < 0 || k >= addOns.size()) continue;
            line.add_on_ids.append(CartModel::AddOn{addOns[k].id, n});
            line.add_ons.append(addOns[k]);
        }
    }
    // Without a size, a product at 40 with 10 percent off gets a list price of 40, a net price of
    // 36 and a discount_amount of 4. A chosen size sets both prices to its own, so the
    // discount_amount is 0.
    const double base = v.sizeChosen ? v.sizePrice : discounted;
    double unitList = v.sizeChosen ? v.sizePrice : listPrice;
    double unitNet = base;
    const bool multi = s.flavorGroup && !s.selectedExtraFlavorIds.isEmpty();
    QList<CartFlavor> flavors;
    if (multi) {
        const QString fraction =
            QStringLiteral("1/") + QString::number(s.selectedExtraFlavorIds.size() + 1);
        QList<double> prices{base};
        for (qint64 id : s.selectedExtraFlavorIds) {
            const std::optional<Product> flavor = findProductById(products, id);
            if (!flavor) continue;
            const double price =
                priceForSize(*flavor, v.sizeLabel).value_or(getDiscountedPrice(*flavor));
            prices.append(price);
            CartFlavor entry;
            entry.food_id = flavor->id.value_or(0);
            entry.name = flavor->name.value_or(QString());
            entry.price = price;
            entry.fraction = fraction;
            const auto note = s.extraFlavorNotes.constFind(id);
            if (note != s.extraFlavorNotes.constEnd()) entry.note = *note;
            flavors.append(entry);
        }
        unitNet = calculateFlavorPrice(*s.flavorGroup, prices).value_or(base);
        // The combined price is list and net price at once, so a multi-flavour line has a
        // discount_amount of 0.
        unitList = unitNet;
    }
    // Added to both prices alike, so options do not change discount_amount. In a multi-flavour
    // line they are listed but not charged.
    const double options = multi ? 0 : v.optionsSum;
    line.price = unitList + options;
    line.discounted_price = unitNet + options;
    line.discount_amount = unitList - unitNet;
    if (!s.itemNote.isEmpty()) line.note = s.itemNote;
    if (!flavors.isEmpty()) line.flavors = flavors;
    return line;
}

CartModel buildCartModelFromSelections(const ProductSelections& selections) {
    return buildCartModelFromSelections(selections, loadedProducts());
}

// Does nothing when no PosController is found.
void addProductToPosCart(const ProductSelections& selections) {
    PosController* pos = Get::tryFind<PosController>();
    if (!pos) return;
    pos->addToCart(buildCartModelFromSelections(selections), selections.editingIndex);
}

}  // namespace ProductPricing
