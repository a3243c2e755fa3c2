#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/profile/domain/models/schedules.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "features/restaurant/domain/models/cuisine_model.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/domain/models/review_model.h"
#include "features/restaurant/domain/models/variation_model.h"

class RestaurantServiceInterface;
struct Restaurant;
struct Translation;

// The online catalogue's ordering options as sent, in their order: key and switch.
using OrderOptions = QList<std::pair<QString, bool>>;

struct RestaurantControllerOptions final {
    // How long a complete load of the whole catalogue is reused by loadAllProducts.
    qint64 fullLoadCacheAgeMs = 120'000;
};

// The restaurant's loaded products for the whole program (its product cache), the commands on
// products and reviews, and the state of the product form and of the store-settings screens.
//
// Overlapping loads are settled by the load generation alone: every page-"1" load starts a new
// one, and answers of older generations are dropped without any change.
class RestaurantController final : public Controller, public ProductActionsInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestaurantController)

public:
    // Pages of the paged screens and of the full load.
    static constexpr int defaultPageSize = 100;
    static constexpr int fullLoadPageSize = 500;

    explicit RestaurantController(RestaurantServiceInterface& service,
                                  RestaurantControllerOptions options = {},
                                  QObject* parent = nullptr);
    ~RestaurantController() override;

    // The values of type that the store's product view offers: "all", "veg", "non_veg".
    static const QStringList& productTypeList();

    // Absent while not loaded yet or being reloaded from page 1; else pages 1 to n of one type and
    // one generation, in the server's order.
    const std::optional<QList<Product>>& productList() const { return _productList; }
    const std::optional<QList<ReviewModel>>& reviewList() const { return _reviewList; }
    const std::optional<QList<ReviewModel>>& searchReviewList() const { return _searchReviewList; }
    const std::optional<QList<ReviewModel>>& productReviewList() const {
        return _productReviewList;
    }
    // A page load or a command is running.
    bool isLoading() const { return _isLoading; }
    // The products the server reports for the current type.
    std::optional<qint64> totalSize() const { return _totalSize; }
    // Every page asked for in this generation, failed ones included.
    const QStringList& fetchedPages() const { return _fetchedPages; }
    // The current page, counted from 1.
    int offset() const { return _offset; }
    // Product form: 0 percent, 1 amount.
    int discountTypeIndex() const { return _discountTypeIndex; }
    // The store logo being changed, also the product form's image.
    const std::optional<QString>& pickedLogo() const { return _pickedLogo; }
    const std::optional<QString>& pickedCover() const { return _pickedCover; }
    // Product form: positions in the add-on list.
    const std::optional<QList<int>>& selectedAddons() const { return _selectedAddons; }
    // The availability and recommendation of the product shown with the switches.
    bool isAvailable() const { return _isAvailable; }
    bool isRecommended() const { return _isRecommended; }
    const std::optional<QList<Schedules>>& scheduleList() const { return _scheduleList; }
    bool scheduleLoading() const { return _scheduleLoading; }
    std::optional<bool> isGstEnabled() const { return _isGstEnabled; }
    std::optional<bool> isHalalActive() const { return _isHalalActive; }
    // The store page's tab: 0 all products, 1 reviews.
    int tabIndex() const { return _tabIndex; }
    bool isVeg() const { return _isVeg; }
    bool isRestVeg() const { return _isRestVeg; }
    bool isRestNonVeg() const { return _isRestNonVeg; }
    // The type of the loaded list; only a page-"1" load changes it.
    const QString& type() const { return _type; }
    const std::optional<QList<VariationModel>>& variationList() const { return _variationList; }
    const QList<std::optional<QString>>& tagList() const { return _tagList; }
    const std::optional<CuisineModel>& cuisineModel() const { return _cuisineModel; }
    // Positions in the cuisine list of the chosen cuisines.
    const std::optional<QList<int>>& selectedCuisines() const { return _selectedCuisines; }
    // The product getProductDetails loaded last.
    const std::optional<Product>& product() const { return _product; }
    bool instantOrder() const { return _instantOrder; }
    bool scheduleOrder() const { return _scheduleOrder; }
    int extraPackagingSelectedValue() const { return _extraPackagingSelectedValue; }
    const std::optional<QStringList>& characteristicSuggestions() const {
        return _characteristicSuggestions;
    }
    const std::optional<QList<int>>& characteristicSuggestionIndexes() const {
        return _characteristicSuggestionIndexes;
    }
    const std::optional<QStringList>& characteristics() const { return _characteristics; }
    // Translation keys of the stock types, indexed by stockTypeIndex.
    const QStringList& stockTypes() const { return _stockTypes; }
    // 0 unlimited, 1 limited, 2 daily.
    int stockTypeIndex() const { return _stockTypeIndex; }
    bool isHalal() const { return _isHalal; }
    // The review list shown is searchReviewList (true) or reviewList (false).
    bool isSearching() const { return _isSearching; }
    std::optional<bool> isExtraPackagingActive() const { return _isExtraPackagingActive; }
    int loadGeneration() const { return _loadGeneration; }
    // When loadAllProducts last completed the whole "all" list.
    const std::optional<QDateTime>& fullLoadTime() const { return _fullLoadTime; }
    bool catalogVisibilityLoading() const { return _catalogVisibilityLoading; }
    bool orderOptionsLoading() const { return _orderOptionsLoading; }

    // Set by the screens that show the switches or page on, before they call; no rebuild.
    void setIsAvailable(bool value) { _isAvailable = value; }
    void setIsRecommended(bool value) { _isRecommended = value; }
    void setOffset(int value) { _offset = value; }
    // The stock type shared by the product form and the add-on sheet; the views rebuild only when
    // notify is true.
    void setStockTypeIndex(int index, bool notify);

    // One page (page: "1", "2", ...). Page "1" starts a new generation and an empty list. Answers
    // the number of products in the page received; -1 when the page was already asked for in this
    // generation; none on failure or when a newer page-"1" load began meanwhile.
    QCoro::Task<std::optional<int>> getProductList(QString page, QString type,
                                                   int limit = defaultPageSize);
    // The whole "all" list in pages of 500, reused for the cache age after a complete load unless
    // forcar.
    QCoro::Task<> loadAllProducts(bool forcar = false);
    // The loading-more indicator, just before a paged screen asks for its next page.
    void showBottomLoader();
    // The loaded product with the code first, then the server (silently).
    QCoro::Task<std::optional<Product>> findProductByBarcode(QString code);

    QCoro::Task<std::optional<Product>> getProductDetails(qint64 id) override;
    // Send the opposite of isAvailable (isRecommended) for the product; on success flip it and
    // reload page "1".
    QCoro::Task<> toggleAvailable(qint64 id);
    QCoro::Task<> toggleRecommendedProduct(qint64 id);
    QCoro::Task<> deleteProduct(qint64 id) override;

    // Multi-flavour products: 2, 3 or 4 flavours.
    QCoro::Task<bool> createMultiSaborProduct(int slot);
    QCoro::Task<> deleteMultiSaborProduct(qint64 id);
    QCoro::Task<bool> updateMultiSaborProductConfig(std::optional<qint64> flavorGroupId, qint64 id,
                                                    QString pricingRule,
                                                    QList<qint64> subcategoryIds);

    QCoro::Task<> getProductReviewList(qint64 productId);
    // An empty search fills reviewList, any other searchReviewList.
    QCoro::Task<> getRestaurantReviewList(qint64 restaurantId, QString search,
                                          bool willUpdate = true);

    // --- Product form state ---

    // The size preset's tables: the three sizes in order, the one that takes the form's price,
    // and the slice counts offered for a product whose name holds the key.
    static const QStringList& tamanhoSizeLabels();
    static const QString& tamanhoPricedLabel();
    static const QList<std::pair<QString, QStringList>>& extraInfoDefaultsByName();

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

    // Prepares the add-on selection, then loads add-ons, add-on groups and categories in turn.
    QCoro::Task<> getAttributeList(std::optional<Product> product);
    // Stores (isAdd) or updates the product the form filled; on success moves it to the print
    // point, opens the store page and reloads the list.
    QCoro::Task<> addProduct(Product product, bool isAdd, QList<qint64> removedVariationIds,
                             QList<qint64> removedOptionIds, std::optional<QString> printPointId);

    // --- Store settings ---

    void initRestaurantData(const Restaurant& restaurant);
    QCoro::Task<> updateRestaurant(Restaurant restaurant, QStringList cuisineIds,
                                   QList<Translation> translations);
    // The period's times as "HH:mm"; they are sent with seconds.
    QCoro::Task<> addSchedule(Schedules period);
    QCoro::Task<> deleteSchedule(qint64 id);
    QCoro::Task<> updateAnnouncement(int status, QString message);
    QCoro::Task<bool> updateOrderOptions(OrderOptions options);
    QCoro::Task<bool> updateCatalogVisibility(QList<qint64> ids);
    QCoro::Task<> updateReply(qint64 reviewId, QString reply);
    QCoro::Task<> getCuisineList();
    void setSelectedCuisineIndex(int position);
    void removeCuisine(int index);
    void setCharacteristics(const QString& text);
    void removeCharacteristic(int index);
    void setSelectedCharacteristicsIndex(int position);
    void setInstantOrder(bool value);
    void setScheduleOrder(bool value);
    // True (with the message) when neither way of ordering would be left on.
    bool checkWarning(bool instant, bool scheduled);
    void setOrderStatus(bool instant, bool scheduled);
    void toggleGst();
    void toggleHalalActive();
    void toggleExtraPackaging();
    void setRestVeg(bool value);
    void setRestNonVeg(bool value);
    void setExtraPackagingSelectedValue(int value);
    QCoro::Task<> pickImage(bool isLogo, bool isRemove);
    void setTabIndex(int index);

private:
    void setLoading(bool value);
    void clearLoading();
    // Page "1" of "all", started and not awaited.
    void startFirstPageReload();
    QCoro::Task<> loadStoreCuisines(QList<qint64> storeCuisineIds);
    QCoro::Task<> loadCharacteristicSuggestions();

    RestaurantServiceInterface& _service;
    RestaurantControllerOptions _options;

    std::optional<QList<Product>> _productList;
    std::optional<QList<ReviewModel>> _reviewList;
    std::optional<QList<ReviewModel>> _searchReviewList;
    std::optional<QList<ReviewModel>> _productReviewList;
    bool _isLoading = false;
    std::optional<qint64> _totalSize;
    QStringList _fetchedPages;
    // Pages of the current generation whose answer failed: still asked for, and asked again by the
    // next scroll, so a failed page never leaves a hole that only a reload can fill.
    QStringList _failedPages;
    int _offset = 1;
    int _discountTypeIndex = 0;
    std::optional<QString> _pickedLogo;
    std::optional<QString> _pickedCover;
    std::optional<QList<int>> _selectedAddons;
    bool _isAvailable = true;
    bool _isRecommended = true;
    std::optional<QList<Schedules>> _scheduleList;
    bool _scheduleLoading = false;
    std::optional<bool> _isGstEnabled;
    std::optional<bool> _isHalalActive;
    int _tabIndex = 0;
    bool _isVeg = false;
    bool _isRestVeg = true;
    bool _isRestNonVeg = true;
    QString _type = QStringLiteral("all");
    std::optional<QList<VariationModel>> _variationList;
    QList<std::optional<QString>> _tagList;
    std::optional<CuisineModel> _cuisineModel;
    std::optional<QList<int>> _selectedCuisines;
    std::optional<Product> _product;
    bool _instantOrder = false;
    bool _scheduleOrder = false;
    int _extraPackagingSelectedValue = 0;
    std::optional<QStringList> _characteristicSuggestions;
    std::optional<QList<int>> _characteristicSuggestionIndexes;
    std::optional<QStringList> _characteristics;
    QStringList _stockTypes{QStringLiteral("unlimited_stock"), QStringLiteral("limited_stock"),
                            QStringLiteral("daily_stock")};
    int _stockTypeIndex = 0;
    bool _isHalal = false;
    bool _isSearching = false;
    std::optional<bool> _isExtraPackagingActive;
    int _loadGeneration = 0;
    std::optional<QDateTime> _fullLoadTime;
    bool _catalogVisibilityLoading = false;
    bool _orderOptionsLoading = false;

    // Review loads of one list overlap when a search is typed on; only the newest may fill it.
    quint64 _reviewLoads = 0;
    quint64 _searchReviewLoads = 0;
    quint64 _productReviewLoads = 0;
};
