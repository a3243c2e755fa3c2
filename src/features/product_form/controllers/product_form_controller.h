#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/restaurant/controllers/stock_type_choice.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/variation_model.h"

class AddonController;
class AddonGroupController;
class CategoryController;
class RestaurantController;
class RestaurantServiceInterface;

// The state of the add and edit product form that outlives its sections: the editable variations
// with the "Tamanho" size preset, the chosen add-ons and add-on groups, the tags, the veg and
// halal flags, the discount and stock types and the product image; and the save, which sends the
// product, moves it to its print point and shows the catalogue again. The save runs behind the
// catalogue's loading flag.
class ProductFormController final : public Controller, public StockTypeChoice {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductFormController)

public:
    // The menu options the form chooses from, each absent when it is not built into the program.
    struct MenuOptions final {
        AddonController* addons = nullptr;
        AddonGroupController* addonGroups = nullptr;
        CategoryController* categories = nullptr;
    };

    ProductFormController(RestaurantServiceInterface& service, RestaurantController& catalogue,
                          MenuOptions menuOptions, QObject* parent = nullptr);
    ~ProductFormController() override;

    // The size preset's tables: the three sizes in order, the one that takes the form's price,
    // and the slice counts offered for a product whose name holds the key.
    static const QStringList& tamanhoSizeLabels();
    static const QString& tamanhoPricedLabel();
    static const QList<std::pair<QString, QStringList>>& extraInfoDefaultsByName();

    const std::optional<QList<VariationModel>>& variationList() const { return _variationList; }
    // Positions in the add-on list.
    const std::optional<QList<int>>& selectedAddons() const { return _selectedAddons; }
    const QList<std::optional<QString>>& tagList() const { return _tagList; }
    bool isVeg() const { return _isVeg; }
    bool isHalal() const { return _isHalal; }
    // 0 percent, 1 amount.
    int discountTypeIndex() const { return _discountTypeIndex; }
    // The picked product image.
    const std::optional<QString>& pickedLogo() const { return _pickedLogo; }

    const QStringList& stockTypes() const override { return _stockTypes; }
    int stockTypeIndex() const override { return _stockTypeIndex; }
    void setStockTypeIndex(int index, bool notify) override;

    void setEmptyVariationList();
    void setExistingVariation(const std::optional<QList<Variation>>& variations);
    void addVariation();
    void addOptionVariation(int variationIndex);
    void removeOptionVariation(int variationIndex, int optionIndex);
    void removeVariation(int variationIndex);
    void changeSelectVariationType(int variationIndex);
    void setVariationRequired(int variationIndex);
    // The form writes the typed texts straight into the records; no rebuild.
    VariationModel* variationAt(int variationIndex);
    Option* optionAt(int variationIndex, int optionIndex);
    // Some variation is named "Tamanho", trimmed and without case.
    bool isTamanhoSizePresetActive() const;
    void toggleTamanhoSizePreset(bool enable, const QString& priceText,
                                 const std::function<void(int)>& onRemoved,
                                 const QString& productName);

    void setSelectedAddonsByIds(const QList<qint64>& ids);
    // A group is any record with the add-on id list "addon_ids" (the menu options' AddonGroup).
    template <class Group>
    void applyAddonGroup(const Group& group) {
        applyAddonGroupIds(group.addon_ids);
    }
    template <class Group>
    void removeAddonGroup(const Group& group) {
        removeAddonGroupIds(group.addon_ids);
    }
    void applyAddonGroupIds(const QList<qint64>& addonIds);
    void removeAddonGroupIds(const QList<qint64>& addonIds);
    void applyAddonGroupsForSubcategory(std::optional<qint64> subcategoryId);

    void initializeTags();
    void setTag(const std::optional<QString>& tag, bool willUpdate = true);
    void removeTag(int index);
    void setVeg(bool value, bool notify);
    void initSetup();
    void toggleHalal(bool willUpdate = true);
    void setDiscountTypeIndex(int index, bool notify);
    // A gallery pick into pickedLogo.
    QCoro::Task<> pickImage();
    void clearPickedImage();

    // Prepares the add-on selection, then loads add-ons, add-on groups and categories in turn.
    QCoro::Task<> getAttributeList(std::optional<Product> product);
    // Stores (isAdd) or updates the product the form filled; on success moves it to the print
    // point, opens the store page and reloads the list.
    QCoro::Task<> addProduct(Product product, bool isAdd, QList<qint64> removedVariationIds,
                             QList<qint64> removedOptionIds, std::optional<QString> printPointId);

private:
    // The ids of the loaded add-on list, position by position; none while it is not loaded.
    std::optional<QList<std::optional<qint64>>> addonIds() const;

    RestaurantServiceInterface& _service;
    RestaurantController& _catalogue;
    MenuOptions _menuOptions;

    std::optional<QList<VariationModel>> _variationList;
    std::optional<QList<int>> _selectedAddons;
    QList<std::optional<QString>> _tagList;
    bool _isVeg = false;
    bool _isHalal = false;
    int _discountTypeIndex = 0;
    std::optional<QString> _pickedLogo;
    QStringList _stockTypes{QStringLiteral("unlimited_stock"), QStringLiteral("limited_stock"),
                            QStringLiteral("daily_stock")};
    int _stockTypeIndex = 0;
};
