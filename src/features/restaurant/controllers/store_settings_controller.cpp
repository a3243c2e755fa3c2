/*
 * Keeps the editable state of a store's settings and sends changes to the server through the
 * service. initRestaurantData fills the state from a loaded store, the setters and toggles alter
 * it and notify the views, and the update methods send it or the values passed to them. Picked
 * images and characteristics are read from this state at save time, while other form values arrive
 * as arguments. Some saves show progress through the catalogue controller's loading flag, others
 * through flags held here. Cuisine and review loads carry counters, so an answer overtaken by a
 * newer request is dropped.
 */
#include "features/restaurant/controllers/store_settings_controller.h"

#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/controllers/read_or_nothing.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "features/restaurant/helpers/server_list_text.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/profile_loader.h"
#include "platform/image_picker.h"
#include "util/json.h"
#include "util/messages.h"

namespace {

// The second argument of showCustomSnackBar marks an error: false here, true in
// showSomethingWentWrong.
void showSuccessKey(const char* key) {
    showCustomSnackBar(Messages::text(QString::fromLatin1(key)), false);
}

void showSomethingWentWrong() {
    showCustomSnackBar(Messages::text(QStringLiteral("something_went_wrong")), true);
}

// Callers do not wait for the reload, so their loading flag can clear before the new profile
// arrives. With no ProfileLoader registered, nothing happens.
void startProfileReload() {
    ProfileLoader* profile = Get::tryFind<ProfileLoader>();
    if (!profile) return;
    runDetached(profile->getProfile(), QStringLiteral("recarregar o perfil"));
}

}  // namespace

// Both references are borrowed and must outlive this controller.
StoreSettingsController::StoreSettingsController(RestaurantServiceInterface& service,
                                                 RestaurantController& catalogue, QObject* parent)
    : Controller(parent), _service(service), _catalogue(catalogue) {}

StoreSettingsController::~StoreSettingsController() = default;

// Also discards images picked for an earlier edit, which updateRestaurant would otherwise send
// with this store. The instant and scheduled order switches are not set here; setOrderStatus fills
// them.
void StoreSettingsController::initRestaurantData(const Restaurant& restaurant) {
    _pickedLogo.reset();
    _pickedCover.reset();
    _isGstEnabled = restaurant.gstStatus;
    _isHalalActive = restaurant.halalTagStatus;
    _scheduleList = restaurant.schedules.value_or(QList<Schedules>());
    // Any value other than 1 reads as off.
    _isRestVeg = restaurant.veg == 1;
    _isRestNonVeg = restaurant.nonVeg == 1;
    _extraPackagingSelectedValue = restaurant.extraPackagingStatus;
    // Cuisines without an id are skipped, because the later match against the server's list is by
    // id.
    QList<qint64> storeCuisines;
    if (restaurant.cuisine) {
        for (const Cuisine& cuisine : *restaurant.cuisine) {
            if (cuisine.id) storeCuisines.append(*cuisine.id);
        }
    }
    // Both loads run detached, so the form can appear before their lists arrive; each one notifies
    // again when it finishes.
    runDetached(loadStoreCuisines(storeCuisines), QStringLiteral("carregar as cozinhas"));
    runDetached(loadCharacteristicSuggestions(), QStringLiteral("carregar as características"));
    _characteristics = restaurant.characteristics.value_or(QStringList());
    _isExtraPackagingActive = restaurant.isExtraPackagingActive;
    notify();
}

// Flags that are still unset read as off in this snapshot.
StoreFormSwitches StoreSettingsController::formSwitches() const {
    StoreFormSwitches s;
    s.veg = _isRestVeg;
    s.nonVeg = _isRestNonVeg;
    s.gst = _isGstEnabled.value_or(false);
    s.halal = _isHalalActive.value_or(false);
    s.instantOrder = _instantOrder;
    s.scheduleOrder = _scheduleOrder;
    s.extraPackagingActive = _isExtraPackagingActive.value_or(false);
    s.extraPackagingMode = _extraPackagingSelectedValue;
    return s;
}

// Turns the store's cuisine ids into positions in the server's cuisine list, which is how
// _selectedCuisines records a choice.
QCoro::Task<> StoreSettingsController::loadStoreCuisines(QList<qint64> storeCuisineIds) {
    // Remembers which load this is; the comparison after the await tells whether a later call has
    // started meanwhile.
    const quint64 load = ++_cuisineLoads;
    // Old positions refer to the list about to be replaced, so they are cleared first. If the load
    // fails, the selection stays empty and _cuisineListLoaded stays false, although an earlier
    // _cuisineModel is kept.
    _selectedCuisines = QList<int>();
    _cuisineListLoaded = false;
    std::optional<CuisineModel> received =
        co_await readOrNothing(_service.getCuisineList(), QStringLiteral("cozinhas"));
    // An overtaken load leaves without notifying; the newer one owns the state and notifies
    // itself.
    if (load != _cuisineLoads) co_return;
    if (received) {
        _cuisineModel = std::move(received);
        _cuisineListLoaded = true;
        QList<int> positions;
        if (_cuisineModel->cuisines) {
            // Positions follow the order of the server's list, not of the store's ids: store ids 7
            // and 3 against a list with ids 3, 5, 7 give positions 0 and 2.
            for (int i = 0; i < _cuisineModel->cuisines->size(); ++i) {
                const std::optional<qint64>& id = _cuisineModel->cuisines->at(i).id;
                if (id && storeCuisineIds.contains(*id)) positions.append(i);
            }
        }
        _selectedCuisines = positions;
    }
    notify();
}

// Passing no store ids means this reload also leaves the cuisine selection empty.
QCoro::Task<> StoreSettingsController::getCuisineList() {
    QCoro::Task<> loading = loadStoreCuisines(QList<qint64>());
    co_await std::move(loading);
}

QCoro::Task<> StoreSettingsController::loadCharacteristicSuggestions() {
    // Both start as empty lists, not unset, so a failed load leaves no suggestions and the appends
    // below have a list to work on.
    _characteristicSuggestions = QStringList();
    _characteristicSuggestionIndexes = QList<int>();
    const std::optional<QStringList> received = co_await readOrNothing(
        _service.getCharacteristicSuggestionList(), QStringLiteral("sugestões de características"));
    if (received) {
        _characteristicSuggestions->append(*received);
        // The indexes run parallel to the texts: three suggestions give 0, 1, 2.
        // setSelectedCharacteristicsIndex accepts only positions found here.
        for (int i = 0; i < received->size(); ++i) _characteristicSuggestionIndexes->append(i);
    }
    notify();
}

// The arguments are taken by value because the coroutine may still need them after its caller has
// returned.
QCoro::Task<> StoreSettingsController::updateRestaurant(Restaurant restaurant,
                                                        QStringList cuisineIds,
                                                        QList<Translation> translations) {
    _catalogue.setLoading(true);
    QList<std::optional<QString>> entries;
    for (const QString& entry : _characteristics.value_or(QStringList())) entries.append(entry);
    const QString characteristics = joinedWithoutSpaces(entries);
    const bool ok = co_await _service.updateRestaurant(restaurant, cuisineIds, _pickedLogo,
                                                       _pickedCover, translations, characteristics);
    // On failure the form stays open with its edits, and only the loading flag is cleared.
    if (ok) {
        Navigation::back();
        startProfileReload();
        showSuccessKey("restaurant_settings_updated_successfully");
    }
    _catalogue.setLoading(false);
}

QCoro::Task<> StoreSettingsController::addSchedule(Schedules period) {
    // Times must arrive without seconds: "09:30" becomes "09:30:00". The period is a copy, so the
    // caller's object is unchanged.
    period.openingTime += QStringLiteral(":00");
    period.closingTime += QStringLiteral(":00");
    _scheduleLoading = true;
    notify();
    const std::optional<qint64> id = co_await _service.addSchedule(period);
    if (id) {
        // The id given by the server must be stored before the period joins the list, since
        // deleteSchedule finds entries by id.
        period.id = id;
        if (!_scheduleList) _scheduleList = QList<Schedules>();
        _scheduleList->append(period);
        Navigation::back();
        showSuccessKey("schedule_added_successfully");
    }
    _scheduleLoading = false;
    notify();
}

QCoro::Task<> StoreSettingsController::deleteSchedule(qint64 id) {
    _scheduleLoading = true;
    notify();
    const bool ok = co_await _service.deleteSchedule(id);
    if (ok) {
        // The local entry goes only after the server has confirmed, so a failed deletion leaves
        // the list as it was.
        if (_scheduleList)
            _scheduleList->removeIf([id](const Schedules& period) { return period.id == id; });
        Navigation::back();
        showSuccessKey("schedule_removed_successfully");
    }
    _scheduleLoading = false;
    notify();
}

QCoro::Task<> StoreSettingsController::updateAnnouncement(int status, QString message) {
    _catalogue.setLoading(true);
    const bool ok = co_await _service.updateAnnouncement(status, message);
    if (ok) {
        Navigation::back();
        showSuccessKey("announcement_updated_successfully");
        startProfileReload();
    }
    _catalogue.setLoading(false);
}

// The result tells the caller whether the server accepted the options; _instantOrder and
// _scheduleOrder are not changed here.
QCoro::Task<bool> StoreSettingsController::updateOrderOptions(OrderOptions options) {
    _orderOptionsLoading = true;
    notify();
    Json body = Json::object();
    for (const auto& [key, value] : options) body[json::toStd(key)] = value;
    const bool ok = co_await _service.updateOrderOptions(std::move(body));
    if (ok) {
        startProfileReload();
        showSuccessKey("order_options_updated_successfully");
    } else {
        showSomethingWentWrong();
    }
    _orderOptionsLoading = false;
    notify();
    co_return ok;
}

QCoro::Task<bool> StoreSettingsController::updateCatalogVisibility(QList<qint64> ids) {
    _catalogVisibilityLoading = true;
    notify();
    const bool ok = co_await _service.updateCatalogVisibility(ids);
    if (ok) {
        // The catalogue takes the new ids only once the server has accepted them, so a failure
        // leaves its current visibility in place.
        _catalogue.setCatalogVisibility(ids);
        showSuccessKey("catalog_visibility_updated_successfully");
    } else {
        showSomethingWentWrong();
    }
    _catalogVisibilityLoading = false;
    notify();
    co_return ok;
}

QCoro::Task<> StoreSettingsController::updateReply(qint64 reviewId, QString reply) {
    _catalogue.setLoading(true);
    const bool ok = co_await _service.updateReply(reviewId, reply);
    if (ok) {
        Navigation::back();
        showSuccessKey("reply_updated_successfully");
        // The store id comes from the loaded profile; without a loader or a store link the review
        // list is not refreshed.
        const ProfileLoader* profile = Get::tryFind<ProfileLoader>();
        const std::optional<ProfileRestaurantLink> store =
            profile ? profile->firstRestaurantLink() : std::nullopt;
        if (store) {
            // The empty search text reloads the full review list and ends search mode, leaving the
            // search results untouched.
            runDetached(getRestaurantReviewList(store->id, QString()),
                        QStringLiteral("recarregar as avaliações"));
        }
    }
    _catalogue.setLoading(false);
}

// An empty search text fills _reviewList, any other fills _searchReviewList. Each list has its own
// counter, so starting a search does not cancel a full load still under way.
QCoro::Task<> StoreSettingsController::getRestaurantReviewList(qint64 restaurantId, QString search,
                                                               bool willUpdate) {
    const bool searching = !search.isEmpty();
    quint64 load = 0;
    if (searching) {
        load = ++_searchReviewLoads;
        _searchReviewList.reset();
        _isSearching = true;
    } else {
        load = ++_reviewLoads;
        _reviewList.reset();
        _isSearching = false;
    }
    // With willUpdate false the views are not told of the reset; they hear only when the answer
    // has been stored.
    if (willUpdate) notify();
    _tabIndex = 0;
    std::optional<QList<ReviewModel>> received =
        co_await readOrNothing(_service.getRestaurantReviewList(restaurantId, search),
                               QStringLiteral("avaliações da loja"));
    // Only the newest load of a list fills it: an older search answering late would show the
    // results of a text no longer in the box.
    if (load != (searching ? _searchReviewLoads : _reviewLoads)) co_return;
    // A failed load leaves the chosen list unset, which differs from an empty list of reviews.
    if (received) (searching ? _searchReviewList : _reviewList) = std::move(received);
    notify();
}

// The position refers to the cuisine list and is kept at most once.
void StoreSettingsController::setSelectedCuisineIndex(int position) {
    if (!_selectedCuisines) _selectedCuisines = QList<int>();
    if (_selectedCuisines->contains(position)) return;
    _selectedCuisines->append(position);
    notify();
}

// Takes an index into the selection, not a position in the cuisine list: with positions 4 and 9
// selected, index 1 removes 9.
void StoreSettingsController::removeCuisine(int index) {
    if (!_selectedCuisines || index < 0 || index >= _selectedCuisines->size()) return;
    _selectedCuisines->removeAt(index);
    notify();
}

void StoreSettingsController::setCharacteristics(const QString& text) {
    if (!_characteristics) _characteristics = QStringList();
    _characteristics->append(text);
    notify();
}

void StoreSettingsController::removeCharacteristic(int index) {
    if (!_characteristics || index < 0 || index >= _characteristics->size()) return;
    _characteristics->removeAt(index);
    notify();
}

void StoreSettingsController::setSelectedCharacteristicsIndex(int position) {
    // The position must be both an offered index and inside the suggestion list, so a call made
    // before the suggestions arrive does nothing.
    if (!_characteristicSuggestionIndexes ||
        !_characteristicSuggestionIndexes->contains(position) || !_characteristicSuggestions ||
        position < 0 || position >= _characteristicSuggestions->size())
        return;
    if (!_characteristics) _characteristics = QStringList();
    _characteristics->append(_characteristicSuggestions->at(position));
    notify();
}

// Returns true when the combination is refused, after showing the message; at least one kind of
// order must stay on.
bool StoreSettingsController::checkWarning(bool instant, bool scheduled) {
    if (!instant && !scheduled) {
        showCustomSnackBar(Messages::text(QStringLiteral(
                               "can_not_disable_both_instance_order_and_schedule_order")),
                           true);
        return true;
    }
    return false;
}

void StoreSettingsController::setInstantOrder(bool value) {
    // The new value is checked against the other switch as it stands: with scheduled orders off,
    // turning instant orders off is refused. The views are notified even then, so they can redraw
    // from the unchanged value.
    if (!checkWarning(value, _scheduleOrder)) _instantOrder = value;
    notify();
}

void StoreSettingsController::setScheduleOrder(bool value) {
    if (!checkWarning(_instantOrder, value)) _scheduleOrder = value;
    notify();
}

// Stores both values as given, without checkWarning, so no message appears.
void StoreSettingsController::setOrderStatus(bool instant, bool scheduled) {
    _instantOrder = instant;
    _scheduleOrder = scheduled;
    notify();
}

void StoreSettingsController::toggleGst() {
    // An unset flag counts as off, so the first toggle turns it on.
    _isGstEnabled = !_isGstEnabled.value_or(false);
    notify();
}

void StoreSettingsController::toggleHalalActive() {
    _isHalalActive = !_isHalalActive.value_or(false);
    notify();
}

void StoreSettingsController::toggleExtraPackaging() {
    _isExtraPackagingActive = !_isExtraPackagingActive.value_or(false);
    notify();
}

void StoreSettingsController::setRestVeg(bool value) {
    _isRestVeg = value;
    notify();
}

void StoreSettingsController::setRestNonVeg(bool value) {
    _isRestNonVeg = value;
    notify();
}

void StoreSettingsController::setExtraPackagingSelectedValue(int value) {
    _extraPackagingSelectedValue = value;
    notify();
}

QCoro::Task<> StoreSettingsController::pickImage(bool isLogo, bool isRemove) {
    // Removal clears both the logo and the cover, whatever isLogo says.
    if (isRemove) {
        _pickedLogo.reset();
        _pickedCover.reset();
        notify();
        co_return;
    }
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    // Stays empty when no picker is registered. The result replaces the earlier pick either way,
    // so an empty one clears it.
    std::optional<QString> picked;
    if (picker) picked = co_await picker->pickImage(ImageSource::gallery);
    (isLogo ? _pickedLogo : _pickedCover) = picked;
    notify();
}

void StoreSettingsController::setTabIndex(int index) {
    if (_tabIndex == index) return;
    _tabIndex = index;
    notify();
}
