/*
 * Keeps the choices of one sheet as positions in the product's own variation and add-on lists,
 * which stay valid because the product is taken at construction and not replaced. Taps change the
 * choices, and the prices and texts are worked out from them anew at each call, so no total has to
 * be kept in step. confirm() checks the minimums and packs the choices into a ProductSelections,
 * which ProductPricing turns into a cart line; when a line is edited, _loadCart goes the other
 * way.
 */
#include "features/pos/helpers/customization_state.h"

#include <algorithm>

#include "util/messages.h"

namespace {

// Compares without outer spaces or case, so " Tamanho " counts too. The size is set apart because
// its price replaces the product's base price, while the other variations add to it.
bool isSizeName(const std::optional<QString>& name) {
    return name && name->trimmed().toLower() == QStringLiteral("tamanho");
}

// Turns the add-on ids of each group into positions in the product's list, the same positions that
// key _addOnQuantities. A group that holds none of the product's add-ons is dropped, otherwise
// confirm() could ask for a minimum nobody can choose. An add-on listed by two groups appears in
// both sections.
QList<CustomizationState::AddonSection> sectionsOf(const Product& product,
                                                   const QList<AddonGroup>& groups) {
    QList<CustomizationState::AddonSection> out;
    if (!product.addOns) return out;
    for (const AddonGroup& group : groups) {
        CustomizationState::AddonSection section{group, {}};
        for (int k = 0; k < product.addOns->size(); ++k) {
            const std::optional<qint64> id = (*product.addOns)[k].id;
            if (id && group.addon_ids.contains(*id)) section.positions.append(k);
        }
        if (!section.positions.isEmpty()) out.append(section);
    }
    return out;
}

}  // namespace

QString CustomizationState::AddonSection::key() const {
    return QStringLiteral("g_") +
           (group.id ? QString::number(*group.id) : group.name.value_or(QString()));
}

CustomizationState::CustomizationState(Product product, Context context,
                                       const std::optional<CartModel>& existingCart,
                                       std::optional<int> editingIndex)
    : _product(std::move(product)), _context(std::move(context)), _editingIndex(editingIndex) {
    // Every variation starts with an empty entry, so selectedVariations() has a key for each
    // position before the first tap.
    if (_product.variations)
        for (int i = 0; i < _product.variations->size(); ++i) _selectedVariations.insert(i, {});
    if (!_context.flavorGroups.isEmpty()) _flavorGroup = _context.flavorGroups.first();
    _sections = sectionsOf(_product, _context.subcategoryGroups);
    // Runs last, as it matches the line against _product and fills the entries made above.
    if (existingCart) _loadCart(*existingCart);
}

// Turns a cart line back into sheet choices. The line stores names, labels and ids, so variations
// and add-ons are looked up again in the product to get their positions; one that the product no
// longer has is left out without a message. Flavour ids are taken as they are.
void CustomizationState::_loadCart(const CartModel& line) {
    _quantity = line.quantity;
    if (line.flavors && !line.flavors->isEmpty()) {
        _multiFlavorOn = true;
        for (const CartFlavor& flavor : *line.flavors) {
            _selectedExtraFlavorIds.append(flavor.food_id);
            if (flavor.note && !flavor.note->isEmpty())
                _extraFlavorNotes.insert(flavor.food_id, *flavor.note);
        }
    }
    if (_product.variations) {
        for (int i = 0; i < _product.variations->size(); ++i) {
            const Variation& variation = (*_product.variations)[i];
            const auto entry =
                std::find_if(line.variation.begin(), line.variation.end(),
                             [&](const Variation& v) { return v.name == variation.name; });
            if (entry == line.variation.end() || entry->type.value_or(QString()).isEmpty())
                continue;
            // buildCartModelFromSelections joins the chosen labels with "-", so the text is split
            // the same way: "Bacon-Queijo" selects the options labelled Bacon and Queijo. The two
            // sides must keep the same separator.
            const QStringList pieces = entry->type->split(QLatin1Char('-'));
            if (!variation.variationValues) continue;
            for (int o = 0; o < variation.variationValues->size(); ++o)
                if (pieces.contains((*variation.variationValues)[o].label.value_or(QString())))
                    _selectedVariations[i].append(o);
        }
    }
    if (_product.addOns) {
        for (const CartModel::AddOn& selection : line.add_on_ids) {
            for (int k = 0; k < _product.addOns->size(); ++k) {
                if ((*_product.addOns)[k].id != selection.id) continue;
                _addOnQuantities[k] = selection.quantity.value_or(1);
                break;
            }
        }
    }
}

int CustomizationState::addOnCount(int position) const {
    const auto it = _addOnQuantities.find(position);
    return it == _addOnQuantities.end() ? 0 : it->second;
}

QList<int> CustomizationState::ungroupedAddOns() const {
    QList<int> out;
    if (!_product.addOns) return out;
    for (int k = 0; k < _product.addOns->size(); ++k) {
        const bool grouped =
            std::any_of(_sections.begin(), _sections.end(),
                        [k](const AddonSection& s) { return s.positions.contains(k); });
        if (!grouped) out.append(k);
    }
    return out;
}

bool CustomizationState::isRequired(const Variation& variation) {
    return variation.required == QStringLiteral("1") || variation.required == QStringLiteral("on");
}

// Outer spaces are allowed, but the rest must be a whole number: " 3 " gives 3, while "2.5" gives
// 0.
int CustomizationState::wholeNumber(const std::optional<QString>& text) {
    bool ok = false;
    const int value = text.value_or(QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// A tap on a chosen option removes it, whatever the maximum. With a maximum above 1, options are
// added until it is reached and further taps change nothing; with 1, 0 or an unreadable maximum
// the new option replaces the old one. With max "2" and options 0 and 1 chosen, tapping 2 is
// ignored until one of them is removed.
void CustomizationState::tapVariation(int variation, int option) {
    if (!_product.variations || variation < 0 || variation >= _product.variations->size()) return;
    QList<int>& chosen = _selectedVariations[variation];
    const int max = wholeNumber((*_product.variations)[variation].max);
    if (chosen.contains(option)) {
        chosen.removeAll(option);
    } else if (max > 1) {
        if (chosen.size() < max) chosen.append(option);
    } else {
        chosen = {option};
    }
}

// Answers the message of the first full group that holds the add-on, or nothing when one more fits
// in all of them. A group whose max is 0, negative or missing sets no limit. With max 2 and one
// add-on taken twice, counting units gives 2 and refuses, while counting distinct add-ons gives 1
// and lets another be ticked. Callers must ask before they raise a count, because the test is on
// what is already taken.
std::optional<QString> CustomizationState::_addOnLimit(int position) const {
    for (const AddonSection& section : _sections) {
        const int max = static_cast<int>(section.group.max.value_or(0));
        if (max <= 0 || !section.positions.contains(position)) continue;
        int taken = 0;
        for (int k : section.positions)
            taken += _context.maxCountsDistinctAddOns ? (addOnCount(k) > 0 ? 1 : 0) : addOnCount(k);
        if (taken >= max)
            return section.group.name.value_or(QString()) + QStringLiteral(": ") +
                   Messages::text(QStringLiteral("select_up_to")) + QLatin1Char(' ') +
                   QString::number(max);
    }
    return std::nullopt;
}

std::optional<QString> CustomizationState::tickAddOn(int position) {
    if (addOnCount(position) > 0) {
        // Set to 0 rather than erased: the map keeps insertion order, so an add-on that is ticked
        // again keeps its place. Readers treat 0 and a missing entry alike.
        _addOnQuantities[position] = 0;
        return std::nullopt;
    }
    if (std::optional<QString> limit = _addOnLimit(position)) return limit;
    _addOnQuantities[position] = 1;
    return std::nullopt;
}

std::optional<QString> CustomizationState::plusAddOn(int position) {
    if (!_context.maxCountsDistinctAddOns)
        if (std::optional<QString> limit = _addOnLimit(position)) return limit;
    _addOnQuantities[position] = addOnCount(position) + 1;
    return std::nullopt;
}

void CustomizationState::minusAddOn(int position) {
    const int count = addOnCount(position);
    _addOnQuantities[position] = count <= 1 ? 0 : count - 1;
}

// Switching off drops the extra flavours, so the price returns to the single product's. Their
// notes stay, and show up in the cart line only for flavours that are selected again.
void CustomizationState::setMultiFlavor(bool on) {
    _multiFlavorOn = on;
    if (!on) _selectedExtraFlavorIds.clear();
}

std::optional<QString> CustomizationState::toggleFlavor(qint64 productId) {
    if (_selectedExtraFlavorIds.contains(productId)) {
        _selectedExtraFlavorIds.removeAll(productId);
        return std::nullopt;
    }
    // The group's max counts the main product as one flavour, so a max of 3 leaves 2 extras and a
    // missing max leaves 1. Removing a flavour is handled above, so it works at the limit too.
    const qint64 allowed = (_flavorGroup ? _flavorGroup->max.value_or(2) : 2) - 1;
    if (_selectedExtraFlavorIds.size() >= allowed)
        return (_flavorGroup ? _flavorGroup->name.value_or(QString()) : QString()) +
               QStringLiteral(": escolha até ") + QString::number(allowed) +
               QStringLiteral(" sabor(es) além do principal");
    _selectedExtraFlavorIds.append(productId);
    return std::nullopt;
}

// Blank text removes the entry, so a stored note has text in it.
void CustomizationState::setFlavorNote(qint64 productId, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        _extraFlavorNotes.remove(productId);
    else
        _extraFlavorNotes.insert(productId, trimmed);
}

void CustomizationState::minusQuantity() {
    if (_quantity > 1) --_quantity;
}

void CustomizationState::plusQuantity() {
    ++_quantity;
}

int CustomizationState::quantityFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 1 ? value : 1;
}

int CustomizationState::flavorHintCount() const {
    const qint64 max = _flavorGroup ? _flavorGroup->max.value_or(2) : 2;
    return static_cast<int>(std::clamp<qint64>(max - 1, 1, 99));
}

// Follows the order of the group's ids. The product itself is left out because it is already the
// main flavour, and so are ids that the loaded list does not hold at the moment and products
// marked multiSaborSlot.
QList<Product> CustomizationState::otherFlavorOptions() const {
    QList<Product> out;
    if (!_flavorGroup) return out;
    for (qint64 id : _flavorGroup->foodIds) {
        if (id == _product.id) continue;
        const std::optional<Product> found = ProductPricing::findProductById(_products(), id);
        if (found && !found->multiSaborSlot) out.append(*found);
    }
    return out;
}

std::optional<QString> CustomizationState::sizeLabel() const {
    std::optional<QString> label;
    if (!_product.variations) return label;
    for (int i = 0; i < _product.variations->size(); ++i) {
        const Variation& variation = (*_product.variations)[i];
        if (!isSizeName(variation.name) || !variation.variationValues) continue;
        // If several sizes are chosen the last one wins, as in basePrice(), so label and price
        // belong to the same option.
        for (int o : _selectedVariations.value(i))
            if (o >= 0 && o < variation.variationValues->size())
                label = (*variation.variationValues)[o].label.value_or(QString());
    }
    return label;
}

// A chosen size replaces the product's price and its discount: a product at 40 with 10 percent off
// shows 36, but 55 once a size priced 55 is chosen. A size whose price cannot be read counts as 0,
// not as the product's price.
double CustomizationState::basePrice() const {
    std::optional<double> sizePrice;
    if (_product.variations)
        for (int i = 0; i < _product.variations->size(); ++i) {
            const Variation& variation = (*_product.variations)[i];
            if (!isSizeName(variation.name) || !variation.variationValues) continue;
            for (int o : _selectedVariations.value(i))
                if (o >= 0 && o < variation.variationValues->size())
                    sizePrice = ProductPricing::readOptionPrice(
                                    (*variation.variationValues)[o].optionPrice.value_or("0"))
                                    .value_or(0);
        }
    return sizePrice.value_or(ProductPricing::getDiscountedPrice(_product));
}

double CustomizationState::unitTotal() const {
    double options = 0;
    if (_product.variations)
        for (int i = 0; i < _product.variations->size(); ++i) {
            const Variation& variation = (*_product.variations)[i];
            // The size is skipped here because basePrice() already contains it; adding it again
            // would charge it twice.
            if (isSizeName(variation.name) || !variation.variationValues) continue;
            for (int o : _selectedVariations.value(i))
                if (o >= 0 && o < variation.variationValues->size())
                    options += ProductPricing::readOptionPrice(
                                   (*variation.variationValues)[o].optionPrice.value_or("0"))
                                   .value_or(0);
        }
    double addOns = 0;
    if (_product.addOns)
        for (const auto& [k, n] : _addOnQuantities)
            if (n > 0 && k >= 0 && k < _product.addOns->size())
                addOns += (*_product.addOns)[k].price.value_or(0) * n;
    const double base = basePrice();
    // With extra flavours the group's rule combines the base and the flavours' prices for the same
    // size: 50 and 60 give 60 under the highest rule and 55 as an average. The other options'
    // prices are left out of this result, as buildCartModelFromSelections does, while add-ons are
    // added in both cases.
    if (_flavorGroup && _multiFlavorOn && !_selectedExtraFlavorIds.isEmpty()) {
        QList<double> prices{base};
        for (qint64 id : _selectedExtraFlavorIds) {
            const std::optional<Product> flavor = ProductPricing::findProductById(_products(), id);
            if (!flavor) continue;
            if (const auto price = ProductPricing::priceForSize(*flavor, sizeLabel()))
                prices.append(*price);
        }
        return ProductPricing::calculateFlavorPrice(*_flavorGroup, prices).value_or(base) + addOns;
    }
    return options + base + addOns;
}

QString CustomizationState::flavorSummary() const {
    if (_selectedExtraFlavorIds.isEmpty()) return QString();
    // The main product is one of the parts, so two extra flavours make each part "1/3".
    const QString fraction =
        QStringLiteral("1/") + QString::number(_selectedExtraFlavorIds.size() + 1);
    QStringList parts{fraction + QLatin1Char(' ') + _product.name.value_or(QString())};
    for (qint64 id : _selectedExtraFlavorIds) {
        const std::optional<Product> flavor = ProductPricing::findProductById(_products(), id);
        parts.append(fraction + QLatin1Char(' ') +
                     (flavor ? flavor->name.value_or(QString()) : QString()));
    }
    return parts.join(QStringLiteral("  •  "));
}

// Checks variations, then add-on groups, then flavours, and stops at the first failure, so one
// message is shown at a time. It changes nothing, so after a refusal the sheet continues with the
// same choices and may call it again.
std::variant<QString, ProductSelections> CustomizationState::confirm(
    const QString& itemNote) const {
    if (_product.variations)
        for (int i = 0; i < _product.variations->size(); ++i) {
            const Variation& variation = (*_product.variations)[i];
            if (!isRequired(variation)) continue;
            if (_selectedVariations.value(i).size() < wholeNumber(variation.min))
                return Messages::text(QStringLiteral("select")) + QLatin1Char(' ') +
                       variation.name.value_or(Messages::text(QStringLiteral("variation")));
        }
    for (const AddonSection& section : _sections) {
        const qint64 min = section.group.min.value_or(0);
        if (min <= 0) continue;
        // Different add-ons are counted, not units, whatever maxCountsDistinctAddOns says: one
        // add-on taken 3 times does not meet a minimum of 2.
        int distinct = 0;
        for (int k : section.positions)
            if (addOnCount(k) > 0) ++distinct;
        if (distinct < min)
            return Messages::text(QStringLiteral("select")) + QLatin1Char(' ') +
                   section.group.name.value_or(Messages::text(QStringLiteral("addons")));
    }
    if (_multiFlavorOn && _selectedExtraFlavorIds.isEmpty())
        return QStringLiteral("Escolha pelo menos 1 sabor extra ou desative o Multi Sabor");
    ProductSelections out;
    out.product = _product;
    out.quantity = _quantity;
    out.selectedVariations = _selectedVariations;
    out.addOnQuantities = _addOnQuantities;
    out.itemNote = itemNote.trimmed();
    // The group is handed over only in multi-flavour mode; without it the cart line is priced as a
    // single product.
    if (_multiFlavorOn && _flavorGroup) out.flavorGroup = _flavorGroup;
    out.selectedExtraFlavorIds = _selectedExtraFlavorIds;
    out.extraFlavorNotes = _extraFlavorNotes;
    out.editingIndex = _editingIndex;
    return out;
}
