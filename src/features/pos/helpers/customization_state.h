#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

#include "features/addon_group/domain/models/addon_group.h"
#include "features/flavor_group/domain/models/flavor_group.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/pos/helpers/product_pricing.h"

// The working values of one open customisation sheet and the rules of every tap on it; the sheet
// draws them and shows the messages they answer. Maximums are kept while choosing, minimums are
// checked at confirmation.
class CustomizationState final {
public:
    // One add-on group of the product's sub-category with the positions of the product's add-ons
    // it holds, in add-on order.
    struct AddonSection {
        AddonGroup group;
        QList<int> positions;
        // "g_" + the group's id, or its name when it has none.
        QString key() const;
    };

    struct Context {
        // The groups of the product's sub-category, in their order.
        QList<AddonGroup> subcategoryGroups;
        // The flavour groups that list the product.
        QList<FlavorGroup> flavorGroups;
        // The catalogue's loaded list as it is now, none counting as empty: asked at each use,
        // since a page load may replace it while the sheet is open.
        std::function<const QList<Product>*()> products;
        // A group's max counts its distinct chosen add-ons, and a chosen add-on's count has no
        // bound; otherwise the max counts units and binds the plus as well.
        bool maxCountsDistinctAddOns = false;
    };

    CustomizationState(Product product, Context context,
                       const std::optional<CartModel>& existingCart = std::nullopt,
                       std::optional<int> editingIndex = std::nullopt);

    const Product& product() const { return _product; }
    int quantity() const { return _quantity; }
    const QHash<int, QList<int>>& selectedVariations() const { return _selectedVariations; }
    int addOnCount(int position) const;
    const std::optional<FlavorGroup>& flavorGroup() const { return _flavorGroup; }
    bool multiFlavorOn() const { return _multiFlavorOn; }
    const QList<qint64>& selectedExtraFlavorIds() const { return _selectedExtraFlavorIds; }
    const QHash<qint64, QString>& extraFlavorNotes() const { return _extraFlavorNotes; }
    const QList<AddonSection>& sections() const { return _sections; }
    // Add-on positions that no section holds.
    QList<int> ungroupedAddOns() const;

    // Variation rules: "1" or "on" is required; max and min read as whole numbers, else 0.
    static bool isRequired(const Variation& variation);
    static int wholeNumber(const std::optional<QString>& text);

    void tapVariation(int variation, int option);
    // Each answers the limit message when the tap was refused.
    std::optional<QString> tickAddOn(int position);
    std::optional<QString> plusAddOn(int position);
    void minusAddOn(int position);
    void setMultiFlavor(bool on);
    std::optional<QString> toggleFlavor(qint64 productId);
    void setFlavorNote(qint64 productId, const QString& text);
    void minusQuantity();
    void plusQuantity();
    void setQuantity(int value) { _quantity = value; }
    // The quantity prompt's text: 1 when empty, unreadable or below 1.
    static int quantityFromText(const QString& text);

    // N of the hint: the group's max (2 when absent) − 1, held between 1 and 99.
    int flavorHintCount() const;
    // The products offered as extra flavours.
    QList<Product> otherFlavorOptions() const;
    // The label of the chosen size, none while no size is chosen.
    std::optional<QString> sizeLabel() const;
    // The product's price in the chosen size, or its base price, as the sheet shows it.
    double basePrice() const;
    double unitTotal() const;
    double total() const { return unitTotal() * _quantity; }
    // "1/n Name  •  1/n Name", none while no extra flavour is chosen.
    QString flavorSummary() const;

    // The first failed check's message, or the choices to hand to the callback.
    std::variant<QString, ProductSelections> confirm(const QString& itemNote) const;

private:
    const QList<Product>* _products() const {
        return _context.products ? _context.products() : nullptr;
    }
    std::optional<QString> _addOnLimit(int position) const;
    void _loadCart(const CartModel& line);

    Product _product;
    Context _context;
    std::optional<int> _editingIndex;
    int _quantity = 1;
    QHash<int, QList<int>> _selectedVariations;
    tsl::ordered_map<int, int> _addOnQuantities;
    std::optional<FlavorGroup> _flavorGroup;
    bool _multiFlavorOn = false;
    QList<qint64> _selectedExtraFlavorIds;
    QHash<qint64, QString> _extraFlavorNotes;
    QList<AddonSection> _sections;
};
