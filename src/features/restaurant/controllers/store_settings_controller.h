#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/profile/domain/models/schedules.h"
#include "features/restaurant/domain/models/cuisine_model.h"
#include "features/restaurant/domain/models/review_model.h"
#include "features/restaurant/helpers/store_settings_save.h"

class RestaurantController;
class RestaurantServiceInterface;
struct Restaurant;
struct Translation;

// The online catalogue's ordering options as sent, in their order: key and switch.
using OrderOptions = QList<std::pair<QString, bool>>;

// The store's own settings as the store-settings screens edit them, and their commands: the
// store form filled from a Restaurant and saved, the opening periods, the announcement, the
// ordering options and flags, the online catalogue's visibility, the cuisines and
// characteristics, the logo and cover, and the store page with its reviews and replies. Its
// commands run behind the catalogue's loading flag.
class StoreSettingsController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StoreSettingsController)

public:
    StoreSettingsController(RestaurantServiceInterface& service, RestaurantController& catalogue,
                            QObject* parent = nullptr);
    ~StoreSettingsController() override;

    // The store logo and cover photo being changed.
    const std::optional<QString>& pickedLogo() const { return _pickedLogo; }
    const std::optional<QString>& pickedCover() const { return _pickedCover; }
    const std::optional<QList<Schedules>>& scheduleList() const { return _scheduleList; }
    bool scheduleLoading() const { return _scheduleLoading; }
    std::optional<bool> isGstEnabled() const { return _isGstEnabled; }
    std::optional<bool> isHalalActive() const { return _isHalalActive; }
    // The store page's tab: 0 all products, 1 reviews.
    int tabIndex() const { return _tabIndex; }
    bool isRestVeg() const { return _isRestVeg; }
    bool isRestNonVeg() const { return _isRestNonVeg; }
    const std::optional<CuisineModel>& cuisineModel() const { return _cuisineModel; }
    // The cuisine list arrived for the store form opened last; until it does, and when it fails,
    // the choice is empty for want of a list.
    bool cuisineListLoaded() const { return _cuisineListLoaded; }
    // Positions in the cuisine list of the chosen cuisines.
    const std::optional<QList<int>>& selectedCuisines() const { return _selectedCuisines; }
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
    std::optional<bool> isExtraPackagingActive() const { return _isExtraPackagingActive; }
    bool catalogVisibilityLoading() const { return _catalogVisibilityLoading; }
    bool orderOptionsLoading() const { return _orderOptionsLoading; }
    const std::optional<QList<ReviewModel>>& reviewList() const { return _reviewList; }
    const std::optional<QList<ReviewModel>>& searchReviewList() const { return _searchReviewList; }
    // The review list shown is searchReviewList (true) or reviewList (false).
    bool isSearching() const { return _isSearching; }
    // The switches the store form's save writes into the record.
    StoreFormSwitches formSwitches() const;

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
    // An empty search fills reviewList, any other searchReviewList.
    QCoro::Task<> getRestaurantReviewList(qint64 restaurantId, QString search,
                                          bool willUpdate = true);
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
    QCoro::Task<> loadStoreCuisines(QList<qint64> storeCuisineIds);
    QCoro::Task<> loadCharacteristicSuggestions();

    RestaurantServiceInterface& _service;
    RestaurantController& _catalogue;

    std::optional<QString> _pickedLogo;
    std::optional<QString> _pickedCover;
    std::optional<QList<Schedules>> _scheduleList;
    bool _scheduleLoading = false;
    std::optional<bool> _isGstEnabled;
    std::optional<bool> _isHalalActive;
    int _tabIndex = 0;
    bool _isRestVeg = true;
    bool _isRestNonVeg = true;
    std::optional<CuisineModel> _cuisineModel;
    bool _cuisineListLoaded = false;
    std::optional<QList<int>> _selectedCuisines;
    bool _instantOrder = false;
    bool _scheduleOrder = false;
    int _extraPackagingSelectedValue = 0;
    std::optional<QStringList> _characteristicSuggestions;
    std::optional<QList<int>> _characteristicSuggestionIndexes;
    std::optional<QStringList> _characteristics;
    std::optional<bool> _isExtraPackagingActive;
    bool _catalogVisibilityLoading = false;
    bool _orderOptionsLoading = false;
    std::optional<QList<ReviewModel>> _reviewList;
    std::optional<QList<ReviewModel>> _searchReviewList;
    bool _isSearching = false;

    // A form opened again while the cuisines of the last opening load: only the newest may fill
    // the choice.
    quint64 _cuisineLoads = 0;
    // Review loads of one list overlap when a search is typed on; only the newest may fill it.
    quint64 _reviewLoads = 0;
    quint64 _searchReviewLoads = 0;
};
