// The product form's state and the store settings' commands of RestaurantController.

#include "features/restaurant/controllers/product_form_menu_options.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/print_point_assignment.h"
#include "interface/profile_loader.h"
#include "platform/image_picker.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

// Has to stay in lower case, because isTamanhoName compares it with a lowered name.
const QString tamanhoName = QStringLiteral("tamanho");

// " Tamanho " matches and "Tamanhos" does not. The name is the only mark of the size preset, so a
// variation typed by hand under this name is treated as the preset too.
bool isTamanhoName(const QString& name) {
    return name.trimmed().toLower() == tamanhoName;
}

// Carries no id, as it does not come from a stored option.
Option emptyFormOption() {
    return Option(std::nullopt, QString(), QString(), QString(), QString());
}

// Entries joined by "," with every space taken out, as the server keeps tag and characteristic
// lists; an empty entry still takes its place after a comma.
QString joinedWithoutSpaces(const QList<std::optional<QString>>& entries) {
    QString out;
    for (const std::optional<QString>& entry : entries) {
        // The comma depends on the text so far, not on the position: "sem sal", none and "doce"
        // give "semsal,,doce", while an empty first entry leaves no trace.
        if (!out.isEmpty()) out += u',';
        out += entry.value_or(QString()).remove(u' ');
    }
    return out;
}

// The stored option price as the money field shows it; absent or unreadable counts as 0.
QString formOptionPrice(const std::optional<QString>& price) {
    bool ok = false;
    const double value = price ? price->trimmed().toDouble(&ok) : 0.0;
    return MoneyInputFormatter::format(ok ? value : 0.0);
}

void showSuccessKey(const char* key) {
    showCustomSnackBar(Messages::text(QString::fromLatin1(key)), false);
}

// Detached, so the command that calls it does not wait for the profile. Without a registered
// loader nothing happens and no message is shown.
void startProfileReload() {
    ProfileLoader* profile = Get::tryFind<ProfileLoader>();
    if (!profile) return;
    runDetached(profile->getProfile(), QStringLiteral("recarregar o perfil"));
}

// Turns only a JsonReadError into none; any other exception travels on to the caller that awaits
// the answer.
template <class T>
QCoro::Task<std::optional<T>> readFormAnswer(QCoro::Task<std::optional<T>> request, QString what) {
    try {
        co_return co_await std::move(request);
    } catch (const JsonReadError& e) {
        AppLogger::instance().log(LogCategory::api, QStringLiteral("Resposta ilegível: ") + what,
                                  QString::fromStdString(e.what()), LogLevel::warning);
        co_return std::nullopt;
    }
}

// Gives the first position holding the id, or -1. An entry without an id never equals a given id,
// so it is passed over.
int positionOfAddon(const QList<std::optional<qint64>>& ids, qint64 id) {
    for (int i = 0; i < ids.size(); ++i) {
        if (ids.at(i) == id) return i;
    }
    return -1;
}

}  // namespace

// --- Product form state ---

const QStringList& RestaurantController::tamanhoSizeLabels() {
    static const QStringList labels{QStringLiteral("Pequeno"), QStringLiteral("Médio"),
                                    QStringLiteral("Grande")};
    return labels;
}

// Must equal one of tamanhoSizeLabels, or toggleTamanhoSizePreset finds no option to give the
// price to.
const QString& RestaurantController::tamanhoPricedLabel() {
    static const QString label = QStringLiteral("Grande");
    return label;
}

// Keys must be in lower case, as they are searched for in a lowered product name. Each list is
// matched to tamanhoSizeLabels by position: "Pequeno" gets "4 Fatias", "Médio" "6 Fatias" and
// "Grande" "8 Fatias".
const QList<std::pair<QString, QStringList>>& RestaurantController::extraInfoDefaultsByName() {
    static const QList<std::pair<QString, QStringList>> table{
        {QStringLiteral("pizza"),
         {QStringLiteral("4 Fatias"), QStringLiteral("6 Fatias"), QStringLiteral("8 Fatias")}}};
    return table;
}

// Leaves a present but empty list, and does not notify.
void RestaurantController::setEmptyVariationList() {
    _variationList = QList<VariationModel>();
}

// Replaces whatever the form held with editable copies of the stored variations. It does not
// notify, so a caller that needs a redraw must bring it about.
void RestaurantController::setExistingVariation(const std::optional<QList<Variation>>& variations) {
    _variationList = QList<VariationModel>();
    if (!variations || variations->isEmpty()) return;
    for (const Variation& stored : *variations) {
        VariationModel model;
        // The stored id is kept because toggleTamanhoSizePreset reports a removed variation by it;
        // one without an id is removed unreported.
        model.id = stored.variationId;
        model.nameController = stored.name.value_or(QString());
        // Only the exact text "on" makes the variation required, and in the next line only
        // "single" makes it a single choice.
        model.required = stored.required == QStringLiteral("on");
        model.isSingle = stored.type == QStringLiteral("single");
        model.minController = stored.min.value_or(QString());
        model.maxController = stored.max.value_or(QString());
        if (stored.variationValues) {
            for (const VariationOption& value : *stored.variationValues) {
                model.options.append(Option(value.optionId, value.label.value_or(QString()),
                                            formOptionPrice(value.optionPrice),
                                            value.totalStock.value_or(QString()),
                                            value.extraInfo.value_or(QString())));
            }
        }
        _variationList->append(std::move(model));
    }
}

// A new variation starts with one blank option, so there is a row to fill in at once.
void RestaurantController::addVariation() {
    if (!_variationList) _variationList = QList<VariationModel>();
    VariationModel model;
    model.options.append(emptyFormOption());
    _variationList->append(std::move(model));
    notify();
}

// Answers nullptr for an absent list or an index out of range. The pointer leads into the list
// itself, so it must not be kept across an insertion or removal; the methods here fetch it anew
// for each call.
VariationModel* RestaurantController::variationAt(int variationIndex) {
    if (!_variationList || variationIndex < 0 || variationIndex >= _variationList->size())
        return nullptr;
    return &(*_variationList)[variationIndex];
}

// Checks both indexes, and its pointer is bound by the same limit as that of variationAt.
Option* RestaurantController::optionAt(int variationIndex, int optionIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation || optionIndex < 0 || optionIndex >= variation->options.size()) return nullptr;
    return &variation->options[optionIndex];
}

void RestaurantController::addOptionVariation(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->options.append(emptyFormOption());
    notify();
}

// The last option may be removed too, which leaves a variation with no options.
void RestaurantController::removeOptionVariation(int variationIndex, int optionIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation || optionIndex < 0 || optionIndex >= variation->options.size()) return;
    variation->options.removeAt(optionIndex);
    notify();
}

void RestaurantController::removeVariation(int variationIndex) {
    // Also proves that the list exists, which the removal below relies on.
    if (!variationAt(variationIndex)) return;
    _variationList->removeAt(variationIndex);
    notify();
}

// Switches between single and multiple choice only; the minimum and maximum texts stay as entered.
void RestaurantController::changeSelectVariationType(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->isSingle = !variation->isSingle;
    notify();
}

void RestaurantController::setVariationRequired(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->required = !variation->required;
    notify();
}

// Goes by the name, so it is also true for a stored variation loaded by setExistingVariation.
bool RestaurantController::isTamanhoSizePresetActive() const {
    if (!_variationList) return false;
    for (const VariationModel& variation : *_variationList) {
        if (isTamanhoName(variation.nameController)) return true;
    }
    return false;
}

void RestaurantController::toggleTamanhoSizePreset(bool enable, const QString& priceText,
                                                   const std::function<void(int)>& onRemoved,
                                                   const QString& productName) {
    // The list is created even when disabling, so the branch below can work on it without checking
    // again.
    if (!_variationList) _variationList = QList<VariationModel>();
    if (enable) {
        // Keeps a second preset from being added; nothing changed, so there is no notification
        // either.
        if (isTamanhoSizePresetActive()) return;
        // Blank text leaves the price absent, which later gives an empty field instead of a
        // formatted zero.
        std::optional<double> price;
        if (!priceText.trimmed().isEmpty()) price = MoneyInputFormatter::parse(priceText);

        std::optional<QStringList> defaults;
        const QString name = productName.trimmed().toLower();
        if (!name.isEmpty()) {
            for (const auto& [key, list] : extraInfoDefaultsByName()) {
                // Any product name that contains the key fits: "Pizza Calabresa" is lowered,
                // contains "pizza" and takes that list. The first fitting key wins.
                if (name.contains(key)) {
                    defaults = list;
                    break;
                }
            }
        }

        VariationModel preset;
        preset.nameController = QStringLiteral("Tamanho");
        preset.required = true;
        preset.isSingle = true;
        preset.minController = QStringLiteral("0");
        preset.maxController = QStringLiteral("0");
        const QStringList& labels = tamanhoSizeLabels();
        for (int i = 0; i < labels.size(); ++i) {
            const QString& label = labels.at(i);
            // With a price of 45, "Grande" receives 45 as formatted money and the other sizes an
            // empty price.
            const QString optionPrice = label == tamanhoPricedLabel() && price
                                            ? MoneyInputFormatter::format(*price)
                                            : QString();
            // The bounds check allows a list of defaults shorter than the labels; sizes beyond its
            // end get no extra text.
            const QString extra = defaults && i < defaults->size() ? defaults->at(i) : QString();
            preset.options.append(Option(std::nullopt, label, optionPrice, QString(), extra));
        }
        // Placed at the front, which moves every other variation up by one: an index of 0 held
        // from before now means 1.
        _variationList->insert(0, std::move(preset));
    } else {
        // The ids must be reported before the removal below, after which they are gone. as_const
        // keeps this reading loop from detaching the shared list.
        for (const VariationModel& variation : std::as_const(*_variationList)) {
            if (!isTamanhoName(variation.nameController) || !variation.id) continue;
            bool ok = false;
            // An id that is not a whole number is not reported, but its variation is removed all
            // the same.
            const int id = variation.id->toInt(&ok);
            if (ok && onRemoved) onRemoved(id);
        }
        // Takes out every variation with the name, not just the first.
        _variationList->removeIf([](const VariationModel& variation) {
            return isTamanhoName(variation.nameController);
        });
    }
    notify();
}

// Replaces the selection. It is kept as positions in the loaded add-on list, not as ids: with
// loaded ids 7, 9 and 12, asking for 12 and 7 selects positions 0 and 2. If the add-ons are not
// loaded, the selection becomes empty.
void RestaurantController::setSelectedAddonsByIds(const QList<qint64>& ids) {
    QList<int> positions;
    const ProductFormMenuOptions* options = Get::tryFind<ProductFormMenuOptions>();
    const std::optional<QList<std::optional<qint64>>> addonIds =
        options ? options->addonIds() : std::nullopt;
    if (addonIds) {
        for (int i = 0; i < addonIds->size(); ++i) {
            const std::optional<qint64>& id = addonIds->at(i);
            if (id && ids.contains(*id)) positions.append(i);
        }
    }
    _selectedAddons = positions;
    notify();
}

// Adds to the selection instead of replacing it, and leaves it untouched while the add-ons are not
// loaded. Ids that are not in the loaded list are passed over.
void RestaurantController::applyAddonGroupIds(const QList<qint64>& addonIds) {
    const ProductFormMenuOptions* options = Get::tryFind<ProductFormMenuOptions>();
    const std::optional<QList<std::optional<qint64>>> ids =
        options ? options->addonIds() : std::nullopt;
    if (!ids) return;
    if (!_selectedAddons) _selectedAddons = QList<int>();
    for (qint64 id : addonIds) {
        const int position = positionOfAddon(*ids, id);
        // Groups may share an add-on; without this check its position would be held twice, and
        // removeOne would take out only one of them.
        if (position >= 0 && !_selectedAddons->contains(position))
            _selectedAddons->append(position);
    }
    notify();
}

// A position does not record which group chose it, so an add-on shared with another applied group
// is deselected here as well.
void RestaurantController::removeAddonGroupIds(const QList<qint64>& addonIds) {
    const ProductFormMenuOptions* options = Get::tryFind<ProductFormMenuOptions>();
    const std::optional<QList<std::optional<qint64>>> ids =
        options ? options->addonIds() : std::nullopt;
    if (!ids) return;
    for (qint64 id : addonIds) {
        const int position = positionOfAddon(*ids, id);
        if (position >= 0 && _selectedAddons) _selectedAddons->removeOne(position);
    }
    notify();
}

void RestaurantController::applyAddonGroupsForSubcategory(std::optional<qint64> subcategoryId) {
    // An id of 0 is treated like no sub-category.
    if (!subcategoryId || *subcategoryId == 0) return;
    const ProductFormMenuOptions* options = Get::tryFind<ProductFormMenuOptions>();
    if (!options || !options->hasAddonGroups()) return;
    for (const QList<qint64>& group : options->addonGroupsForSubcategory(*subcategoryId))
        applyAddonGroupIds(group);
}

void RestaurantController::initializeTags() {
    _tagList.clear();
}

// Tags are appended as given, repeated or absent ones included. With willUpdate false the caller
// can fill the list without a redraw for each tag.
void RestaurantController::setTag(const std::optional<QString>& tag, bool willUpdate) {
    _tagList.append(tag);
    if (willUpdate) notify();
}

void RestaurantController::removeTag(int index) {
    if (index < 0 || index >= _tagList.size()) return;
    _tagList.removeAt(index);
    notify();
}

void RestaurantController::setVeg(bool value, bool notify) {
    _isVeg = value;
    // The parameter hides the method of the same name, so the call needs this->.
    if (notify) this->notify();
}

void RestaurantController::initSetup() {
    _isHalal = false;
}

void RestaurantController::toggleHalal(bool willUpdate) {
    _isHalal = !_isHalal;
    if (willUpdate) notify();
}

void RestaurantController::setDiscountTypeIndex(int index, bool notify) {
    _discountTypeIndex = index;
    if (notify) this->notify();
}

// Prepares the form for a new or an existing product: it resets what the last one left, then loads
// add-ons, groups and categories one after another. The add-ons come first because the product's
// own are selected by their position in that list. Without a registered ProductFormMenuOptions
// only the reset happens.
QCoro::Task<> RestaurantController::getAttributeList(std::optional<Product> product) {
    _discountTypeIndex = 0;
    _pickedLogo.reset();
    _selectedAddons = QList<int>();
    ProductFormMenuOptions* options = Get::tryFind<ProductFormMenuOptions>();
    if (!options) co_return;

    const QList<std::optional<qint64>> ids = co_await options->getAddonList();
    if (product && product->addOns) {
        for (const AddOns& addon : *product->addOns) {
            const int position = ids.indexOf(addon.id);
            // The id is checked here because indexOf also finds an absent value: an add-on without
            // an id would match the first list entry without one.
            if (addon.id && position >= 0 && !_selectedAddons->contains(position))
                _selectedAddons->append(position);
        }
    }
    co_await options->getAddonGroupList();
    co_await options->getCategoryList(product);
}

// Saves the product with its image, tags and removed parts. Only after a successful save does it
// set the print point, leave the form, report and reload; after a failure the form stays as it
// was, with the flag lowered.
QCoro::Task<> RestaurantController::addProduct(Product product, bool isAdd,
                                               QList<qint64> removedVariationIds,
                                               QList<qint64> removedOptionIds,
                                               std::optional<QString> printPointId) {
    setLoading(true);
    // Joined before the wait, so tags changed while the request runs are not part of it.
    const QString tags = joinedWithoutSpaces(_tagList);
    const std::optional<qint64> id = co_await _service.addProduct(
        product, _pickedLogo, isAdd, tags, removedVariationIds, removedOptionIds);
    if (id) {
        // An answer of 0 or less still counts as saved, but names no product to assign, so only
        // the print point step is left out.
        if (*id > 0) {
            if (PrintPointAssignment* printing = Get::tryFind<PrintPointAssignment>()) {
                try {
                    co_await printing->assignProductToPrintPoint(*id, printPointId);
                } catch (const std::exception& e) {
                    // The product is saved; a point not updated is fixed in the printer settings.
                    AppLogger::instance().log(LogCategory::print,
                                              QStringLiteral("Ponto de impressão não atribuído"),
                                              QString::fromStdString(e.what()), LogLevel::warning);
                }
            }
        }
        Navigation::offAllNamed(RouteHelper::main + QStringLiteral("?page=cart"));
        showSuccessKey(isAdd ? "product_added_successfully" : "product_updated_successfully");
        startFirstPageReload();
    }
    setLoading(false);
}

// --- Store settings ---

void RestaurantController::initRestaurantData(const Restaurant& restaurant) {
    // Images picked earlier are dropped, so that they are not sent with the next save of these
    // settings.
    _pickedLogo.reset();
    _pickedCover.reset();
    _isGstEnabled = restaurant.gstStatus;
    _isHalalActive = restaurant.halalTagStatus;
    _scheduleList = restaurant.schedules.value_or(QList<Schedules>());
    // Only 1 counts as yes, here and in the next line.
    _isRestVeg = restaurant.veg == 1;
    _isRestNonVeg = restaurant.nonVeg == 1;
    _extraPackagingSelectedValue = restaurant.extraPackagingStatus;
    // The ids are collected into a list of their own, because the load below outlives this call
    // and the restaurant is only a reference.
    QList<qint64> storeCuisines;
    if (restaurant.cuisine) {
        for (const Cuisine& cuisine : *restaurant.cuisine) {
            if (cuisine.id) storeCuisines.append(*cuisine.id);
        }
    }
    // Both loads are detached: this method returns without waiting for their answers, and each of
    // them notifies when it ends.
    runDetached(loadStoreCuisines(storeCuisines), QStringLiteral("carregar as cozinhas"));
    runDetached(loadCharacteristicSuggestions(), QStringLiteral("carregar as características"));
    _characteristics = restaurant.characteristics.value_or(QStringList());
    _isExtraPackagingActive = restaurant.isExtraPackagingActive;
}

// Turns the store's cuisine ids into positions in the loaded list: with loaded ids 3, 5 and 8, a
// store with 8 and 3 gets positions 0 and 2. If the load fails, the selection stays empty and the
// cuisines loaded before are kept.
QCoro::Task<> RestaurantController::loadStoreCuisines(QList<qint64> storeCuisineIds) {
    _selectedCuisines = QList<int>();
    std::optional<CuisineModel> received =
        co_await readFormAnswer(_service.getCuisineList(), QStringLiteral("cozinhas"));
    if (received) {
        _cuisineModel = std::move(received);
        QList<int> positions;
        if (_cuisineModel->cuisines) {
            for (int i = 0; i < _cuisineModel->cuisines->size(); ++i) {
                const std::optional<qint64>& id = _cuisineModel->cuisines->at(i).id;
                for (qint64 storeId : storeCuisineIds) {
                    if (id == storeId) positions.append(i);
                }
            }
        }
        _selectedCuisines = positions;
    }
    notify();
}

// Loads the same cuisines as loadStoreCuisines, but leaves the selection empty.
QCoro::Task<> RestaurantController::getCuisineList() {
    _selectedCuisines = QList<int>();
    std::optional<CuisineModel> received =
        co_await readFormAnswer(_service.getCuisineList(), QStringLiteral("cozinhas"));
    if (received) _cuisineModel = std::move(received);
    notify();
}

// Fills the suggestions and, beside them, the indexes 0 to n-1 that
// setSelectedCharacteristicsIndex accepts. Both are emptied before the wait and stay empty after a
// failure.
QCoro::Task<> RestaurantController::loadCharacteristicSuggestions() {
    _characteristicSuggestions = QStringList();
    _characteristicSuggestionIndexes = QList<int>();
    const std::optional<QStringList> received = co_await readFormAnswer(
        _service.getCharacteristicSuggestionList(), QStringLiteral("sugestões de características"));
    if (received) {
        _characteristicSuggestions->append(*received);
        for (int i = 0; i < received->size(); ++i) _characteristicSuggestionIndexes->append(i);
    }
    notify();
}

QCoro::Task<> RestaurantController::updateRestaurant(Restaurant restaurant, QStringList cuisineIds,
                                                     QList<Translation> translations) {
    setLoading(true);
    // Copied into optional entries only because joinedWithoutSpaces takes the same kind of list as
    // the tags.
    QList<std::optional<QString>> entries;
    for (const QString& entry : _characteristics.value_or(QStringList())) entries.append(entry);
    const QString characteristics = joinedWithoutSpaces(entries);
    const bool ok = co_await _service.updateRestaurant(restaurant, cuisineIds, _pickedLogo,
                                                       _pickedCover, translations, characteristics);
    // A failure leaves the view open and the picked images in place, so the same values can be
    // sent again.
    if (ok) {
        Navigation::back();
        startProfileReload();
        showSuccessKey("restaurant_settings_updated_successfully");
    }
    setLoading(false);
}

QCoro::Task<> RestaurantController::addSchedule(Schedules period) {
    // Expects times without seconds: "09:00" becomes "09:00:00", and a time that already had
    // seconds would get a second pair. The period is a copy, so the caller's own stays unchanged.
    period.openingTime += QStringLiteral(":00");
    period.closingTime += QStringLiteral(":00");
    // The schedule commands have a flag of their own, so the catalogue's loading flag does not
    // move while they run.
    _scheduleLoading = true;
    notify();
    const std::optional<qint64> id = co_await _service.addSchedule(period);
    if (id) {
        // The new id has to be in the kept period, since deleteSchedule finds it by that id.
        period.id = id;
        if (!_scheduleList) _scheduleList = QList<Schedules>();
        _scheduleList->append(period);
        Navigation::back();
        showSuccessKey("schedule_added_successfully");
    }
    _scheduleLoading = false;
    notify();
}

QCoro::Task<> RestaurantController::deleteSchedule(qint64 id) {
    _scheduleLoading = true;
    notify();
    const bool ok = co_await _service.deleteSchedule(id);
    if (ok) {
        // The kept list follows the server's agreement directly, without loading the schedules
        // again.
        if (_scheduleList)
            _scheduleList->removeIf([id](const Schedules& period) { return period.id == id; });
        Navigation::back();
        showSuccessKey("schedule_removed_successfully");
    }
    _scheduleLoading = false;
    notify();
}

// The new text is not stored here; after a success the profile is loaded again.
QCoro::Task<> RestaurantController::updateAnnouncement(int status, QString message) {
    setLoading(true);
    const bool ok = co_await _service.updateAnnouncement(status, message);
    if (ok) {
        Navigation::back();
        showSuccessKey("announcement_updated_successfully");
        startProfileReload();
    }
    setLoading(false);
}

QCoro::Task<bool> RestaurantController::updateOrderOptions(OrderOptions options) {
    _orderOptionsLoading = true;
    notify();
    // Started as an object so that a call without options sends {} and not null. A key given twice
    // keeps its last value.
    Json body = Json::object();
    for (const auto& [key, value] : options) body[json::toStd(key)] = value;
    const bool ok = co_await _service.updateOrderOptions(std::move(body));
    if (ok) {
        startProfileReload();
        showSuccessKey("order_options_updated_successfully");
    } else {
        showCustomSnackBar(Messages::text(QStringLiteral("something_went_wrong")), true);
    }
    _orderOptionsLoading = false;
    notify();
    co_return ok;
}

QCoro::Task<bool> RestaurantController::updateCatalogVisibility(QList<qint64> ids) {
    _catalogVisibilityLoading = true;
    notify();
    const bool ok = co_await _service.updateCatalogVisibility(ids);
    if (ok) {
        // Changed only after the server has agreed, and in place, so no page has to be loaded
        // again. The one notification at the end covers both the new marks and the lowered flag.
        if (_productList) {
            for (Product& product : *_productList)
                product.showInCatalog = product.id && ids.contains(*product.id);
        }
        showSuccessKey("catalog_visibility_updated_successfully");
    } else {
        showCustomSnackBar(Messages::text(QStringLiteral("something_went_wrong")), true);
    }
    _catalogVisibilityLoading = false;
    notify();
    co_return ok;
}

QCoro::Task<> RestaurantController::updateReply(qint64 reviewId, QString reply) {
    setLoading(true);
    const bool ok = co_await _service.updateReply(reviewId, reply);
    if (ok) {
        Navigation::back();
        showSuccessKey("reply_updated_successfully");
        const ProfileLoader* profile = Get::tryFind<ProfileLoader>();
        const std::optional<ProfileRestaurantLink> store =
            profile ? profile->firstRestaurantLink() : std::nullopt;
        // The reviews can be reloaded only with the store's id from the profile. Without it the
        // reply is still saved and reported, and the shown list stays as it is.
        if (store) {
            runDetached(getRestaurantReviewList(store->id, QString()),
                        QStringLiteral("recarregar as avaliações"));
        }
    }
    setLoading(false);
}

// Takes a position in the loaded cuisine list and adds it to the selection, once at most.
void RestaurantController::setSelectedCuisineIndex(int position) {
    if (!_selectedCuisines) _selectedCuisines = QList<int>();
    if (_selectedCuisines->contains(position)) return;
    _selectedCuisines->append(position);
    notify();
}

// Here the index is a place in the selection, not in the cuisine list: with positions 4 and 7
// selected, index 1 removes 7.
void RestaurantController::removeCuisine(int index) {
    if (!_selectedCuisines || index < 0 || index >= _selectedCuisines->size()) return;
    _selectedCuisines->removeAt(index);
    notify();
}

// Adds the text as it is, without trimming it or looking for a repetition.
void RestaurantController::setCharacteristics(const QString& text) {
    if (!_characteristics) _characteristics = QStringList();
    _characteristics->append(text);
    notify();
}

void RestaurantController::removeCharacteristic(int index) {
    if (!_characteristics || index < 0 || index >= _characteristics->size()) return;
    _characteristics->removeAt(index);
    notify();
}

void RestaurantController::setSelectedCharacteristicsIndex(int position) {
    // The position must be both among the accepted indexes and inside the suggestion list, which
    // also covers the time before the suggestions are loaded.
    if (!_characteristicSuggestionIndexes ||
        !_characteristicSuggestionIndexes->contains(position) || !_characteristicSuggestions ||
        position < 0 || position >= _characteristicSuggestions->size())
        return;
    if (!_characteristics) _characteristics = QStringList();
    _characteristics->append(_characteristicSuggestions->at(position));
    notify();
}

// True means refused: at least one of the two ways to order must stay on, and the message is shown
// here.
bool RestaurantController::checkWarning(bool instant, bool scheduled) {
    if (!instant && !scheduled) {
        showCustomSnackBar(Messages::text(QStringLiteral(
                               "can_not_disable_both_instance_order_and_schedule_order")),
                           true);
        return true;
    }
    return false;
}

// With only instant orders on, false is refused and the value kept. The notification runs either
// way, so the switch returns to the value that holds.
void RestaurantController::setInstantOrder(bool value) {
    if (!checkWarning(value, _scheduleOrder)) _instantOrder = value;
    notify();
}

void RestaurantController::setScheduleOrder(bool value) {
    if (!checkWarning(_instantOrder, value)) _scheduleOrder = value;
    notify();
}

// Takes both values as given, without checkWarning, so it can also set both to off.
void RestaurantController::setOrderStatus(bool instant, bool scheduled) {
    _instantOrder = instant;
    _scheduleOrder = scheduled;
    notify();
}

void RestaurantController::toggleGst() {
    // A value not yet known counts as off, so the first toggle turns it on; the next two toggles
    // work the same way.
    _isGstEnabled = !_isGstEnabled.value_or(false);
    notify();
}

void RestaurantController::toggleHalalActive() {
    _isHalalActive = !_isHalalActive.value_or(false);
    notify();
}

void RestaurantController::toggleExtraPackaging() {
    _isExtraPackagingActive = !_isExtraPackagingActive.value_or(false);
    notify();
}

void RestaurantController::setRestVeg(bool value) {
    _isRestVeg = value;
    notify();
}

void RestaurantController::setRestNonVeg(bool value) {
    _isRestNonVeg = value;
    notify();
}

void RestaurantController::setExtraPackagingSelectedValue(int value) {
    _extraPackagingSelectedValue = value;
    notify();
}

// Removing clears both the logo and the cover, whatever isLogo says, and does not notify.
QCoro::Task<> RestaurantController::pickImage(bool isLogo, bool isRemove) {
    if (isRemove) {
        _pickedLogo.reset();
        _pickedCover.reset();
        co_return;
    }
    // Without a registered picker, or when it answers none, the image picked before is cleared.
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    std::optional<QString> picked;
    if (picker) picked = co_await picker->pickImage(ImageSource::gallery);
    (isLogo ? _pickedLogo : _pickedCover) = picked;
    notify();
}

void RestaurantController::setTabIndex(int index) {
    // Choosing the current tab again causes no redraw.
    if (_tabIndex == index) return;
    _tabIndex = index;
    notify();
}
