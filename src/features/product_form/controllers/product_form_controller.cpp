/*
 * Holds what a product form edits beside its text fields (variations, chosen add-ons, tags, flags
 * and a picked picture) and sends the product to the service. Add-ons are chosen by position in
 * the loaded add-on list, not by id, so the selection has meaning only against that list.
 * getAttributeList() clears the add-on choice, picture and discount type and loads the lists;
 * variations, tags and the halal flag have their own starting methods. addProduct() adds just the
 * picture and the tags from this state, so the caller must have put the rest into the Product.
 */
#include "features/product_form/controllers/product_form_controller.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/services/restaurant_service_interface.h"
#include "features/restaurant/helpers/server_list_text.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "interface/print_point_assignment.h"
#include "platform/image_picker.h"
#include "util/app_logger.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/money_rounding.h"

namespace {

const QString tamanhoName = QStringLiteral("tamanho");

// Matches by name alone, ignoring case and outer blanks: " TAMANHO " matches, "Tamanhos" does not.
// A variation typed by hand under this name therefore counts as the preset too.
bool isTamanhoName(const QString& name) {
    return name.trimmed().toLower() == tamanhoName;
}

// The arguments are id, label, price, stock and extra info; a new option has no id.
Option emptyFormOption() {
    return Option(std::nullopt, QString(), QString(), QString(), QString());
}

// The stored option price as the money field shows it; absent or unreadable counts as 0.
QString formOptionPrice(const std::optional<QString>& price) {
    return MoneyInputFormatter::format(price ? readDecimalNumber(*price).value_or(0) : 0.0);
}

// Entries without an id never match but still count, so the result fits the add-on list itself.
// Gives -1 when the id is not there.
int positionOfAddon(const QList<std::optional<qint64>>& ids, qint64 id) {
    for (int i = 0; i < ids.size(); ++i) {
        if (ids.at(i) == id) return i;
    }
    return -1;
}

// The preset's rows: the three sizes, the form's price on the one that takes it, and the slice
// counts of a product whose name holds a known key.
VariationModel tamanhoPreset(const QString& priceText, const QString& productName) {
    std::optional<double> price;
    if (!priceText.trimmed().isEmpty()) price = MoneyInputFormatter::parse(priceText);

    // The first key found inside the lower-cased name wins. "Pizza Calabresa" contains "pizza", so
    // the sizes get "4 Fatias", "6 Fatias" and "8 Fatias" in that order.
    std::optional<QStringList> defaults;
    const QString name = productName.trimmed().toLower();
    if (!name.isEmpty()) {
        for (const auto& [key, list] : ProductFormController::extraInfoDefaultsByName()) {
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
    const QStringList& labels = ProductFormController::tamanhoSizeLabels();
    for (int i = 0; i < labels.size(); ++i) {
        const QString& label = labels.at(i);
        // The other sizes get an empty price rather than a zero, and so does this one when the
        // form has no price.
        const QString optionPrice = label == ProductFormController::tamanhoPricedLabel() && price
                                        ? MoneyInputFormatter::format(*price)
                                        : QString();
        // A list shorter than the sizes leaves the remaining ones without extra info.
        const QString extra = defaults && i < defaults->size() ? defaults->at(i) : QString();
        preset.options.append(Option(std::nullopt, label, optionPrice, QString(), extra));
    }
    return preset;
}

}  // namespace

// The service and the catalogue must outlive the controller. The controllers inside menuOptions
// may be null and are checked before use.
ProductFormController::ProductFormController(RestaurantServiceInterface& service,
                                             RestaurantController& catalogue,
                                             MenuOptions menuOptions, QObject* parent)
    : Controller(parent), _service(service), _catalogue(catalogue), _menuOptions(menuOptions) {}

ProductFormController::~ProductFormController() = default;

// The order matters: the lists of extraInfoDefaultsByName() are matched to these labels by index.
const QStringList& ProductFormController::tamanhoSizeLabels() {
    static const QStringList labels{QStringLiteral("Pequeno"), QStringLiteral("Médio"),
                                    QStringLiteral("Grande")};
    return labels;
}

// Must equal one of the size labels exactly, or no size of the preset takes the form's price.
const QString& ProductFormController::tamanhoPricedLabel() {
    static const QString label = QStringLiteral("Grande");
    return label;
}

// Keys must be lower case, because they are searched in a lower-cased product name. An earlier
// entry wins over a later one.
const QList<std::pair<QString, QStringList>>& ProductFormController::extraInfoDefaultsByName() {
    static const QList<std::pair<QString, QStringList>> table{
        {QStringLiteral("pizza"),
         {QStringLiteral("4 Fatias"), QStringLiteral("6 Fatias"), QStringLiteral("8 Fatias")}}};
    return table;
}

void ProductFormController::setStockTypeIndex(int index, bool notify) {
    _stockTypeIndex = index;
    // The parameter hides the method of the same name, hence this->. Passing false lets a caller
    // set the value without a notification.
    if (notify) this->notify();
}

// --- Variations ---

void ProductFormController::setEmptyVariationList() {
    _variationList = QList<VariationModel>();
}

// Replaces the whole list with editable copies of the stored variations and does not notify.
// Absent texts become empty; with no variations the list is empty but present.
void ProductFormController::setExistingVariation(
    const std::optional<QList<Variation>>& variations) {
    _variationList = QList<VariationModel>();
    if (!variations || variations->isEmpty()) return;
    for (const Variation& stored : *variations) {
        VariationModel model;
        model.id = stored.variationId;
        model.nameController = stored.name.value_or(QString());
        // Only the exact texts "on" and "single" give true; an absent or different value gives
        // false.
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

// Starts with one blank option, so the new variation has a row to fill in at once.
void ProductFormController::addVariation() {
    if (!_variationList) _variationList = QList<VariationModel>();
    VariationModel model;
    model.options.append(emptyFormOption());
    _variationList->append(std::move(model));
    notify();
}

// Checks the index for the editing methods below and gives null when there is no list or no such
// entry. The pointer goes into the list, so it must not be kept across adding or removing
// variations.
VariationModel* ProductFormController::variationAt(int variationIndex) {
    if (!_variationList || variationIndex < 0 || variationIndex >= _variationList->size())
        return nullptr;
    return &(*_variationList)[variationIndex];
}

// The pointer is good only until the options or the variations change in number.
Option* ProductFormController::optionAt(int variationIndex, int optionIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation || optionIndex < 0 || optionIndex >= variation->options.size()) return nullptr;
    return &variation->options[optionIndex];
}

void ProductFormController::addOptionVariation(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->options.append(emptyFormOption());
    notify();
}

// The last option may go too, which leaves the variation without any. The removed id is not
// reported, so a caller that needs it for addProduct() must read it first.
void ProductFormController::removeOptionVariation(int variationIndex, int optionIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation || optionIndex < 0 || optionIndex >= variation->options.size()) return;
    variation->options.removeAt(optionIndex);
    notify();
}

void ProductFormController::removeVariation(int variationIndex) {
    // Also proves that the list exists, which the next line relies on.
    if (!variationAt(variationIndex)) return;
    _variationList->removeAt(variationIndex);
    notify();
}

void ProductFormController::changeSelectVariationType(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->isSingle = !variation->isSingle;
    notify();
}

void ProductFormController::setVariationRequired(int variationIndex) {
    VariationModel* variation = variationAt(variationIndex);
    if (!variation) return;
    variation->required = !variation->required;
    notify();
}

// Derived from the names at each call, with no flag stored, so renaming the variation also
// switches the preset off.
bool ProductFormController::isTamanhoSizePresetActive() const {
    if (!_variationList) return false;
    for (const VariationModel& variation : *_variationList) {
        if (isTamanhoName(variation.nameController)) return true;
    }
    return false;
}

// Switching on twice changes nothing and does not notify. Switching off removes every variation
// with the preset's name, including one typed by hand.
void ProductFormController::toggleTamanhoSizePreset(bool enable, const QString& priceText,
                                                    const std::function<void(int)>& onRemoved,
                                                    const QString& productName) {
    if (!_variationList) _variationList = QList<VariationModel>();
    if (enable) {
        if (isTamanhoSizePresetActive()) return;
        _variationList->insert(0, tamanhoPreset(priceText, productName));
    } else {
        // Stored ids are reported before the removal, while they can still be read; variations
        // never saved have none and are skipped. The callback runs inside the loop, so it must not
        // change the variation list.
        for (const VariationModel& variation : std::as_const(*_variationList)) {
            if (!isTamanhoName(variation.nameController) || !variation.id) continue;
            bool ok = false;
            const int id = variation.id->toInt(&ok);
            if (ok && onRemoved) onRemoved(id);
        }
        _variationList->removeIf([](const VariationModel& variation) {
            return isTamanhoName(variation.nameController);
        });
    }
    notify();
}

// --- Add-ons and their groups ---

std::optional<QList<std::optional<qint64>>> ProductFormController::addonIds() const {
    // Gives nullopt while no list is loaded, which differs from a loaded but empty one. Add-ons
    // without an id keep their place, so an index here is also an index in the add-on list.
    const AddonController* addons = _menuOptions.addons;
    if (!addons || !addons->addonList()) return std::nullopt;
    QList<std::optional<qint64>> ids;
    for (const AddOns& addon : *addons->addonList()) ids.append(addon.id);
    return ids;
}

// Replaces the selection, in list order rather than in the order of the ids. With 7, 9 and 12
// loaded, the ids 12, 7 and 40 give positions 0 and 2, and 40 is dropped. When no list is loaded
// the selection becomes empty.
void ProductFormController::setSelectedAddonsByIds(const QList<qint64>& ids) {
    QList<int> positions;
    if (const std::optional<QList<std::optional<qint64>>> loaded = addonIds()) {
        for (int i = 0; i < loaded->size(); ++i) {
            const std::optional<qint64>& id = loaded->at(i);
            if (id && ids.contains(*id)) positions.append(i);
        }
    }
    _selectedAddons = positions;
    notify();
}

// Adds to the selection and keeps what is there. With 7, 9 and 12 loaded and position 0 chosen,
// applying 7 and 12 gives 0 and 2. Without a loaded list nothing changes and nobody is notified.
void ProductFormController::applyAddonGroupIds(const QList<qint64>& addonIds) {
    const std::optional<QList<std::optional<qint64>>> ids = this->addonIds();
    if (!ids) return;
    if (!_selectedAddons) _selectedAddons = QList<int>();
    for (qint64 id : addonIds) {
        const int position = positionOfAddon(*ids, id);
        if (position >= 0 && !_selectedAddons->contains(position))
            _selectedAddons->append(position);
    }
    notify();
}

// Takes the add-ons out however they were chosen, by hand or through another group.
void ProductFormController::removeAddonGroupIds(const QList<qint64>& addonIds) {
    const std::optional<QList<std::optional<qint64>>> ids = this->addonIds();
    if (!ids) return;
    for (qint64 id : addonIds) {
        const int position = positionOfAddon(*ids, id);
        // Removing one match is enough, because the methods that add positions here never add one
        // twice.
        if (position >= 0 && _selectedAddons) _selectedAddons->removeOne(position);
    }
    notify();
}

// No id and 0 both mean that there is no subcategory. Groups that share an add-on select it once,
// and the listeners are notified once for each group rather than once at the end.
void ProductFormController::applyAddonGroupsForSubcategory(std::optional<qint64> subcategoryId) {
    if (!subcategoryId || *subcategoryId == 0) return;
    const AddonGroupController* groups = _menuOptions.addonGroups;
    if (!groups) return;
    for (const AddonGroup& group : groups->groupsForSubcategory(*subcategoryId))
        applyAddonGroupIds(group.addon_ids);
}

// --- Tags, flags and the picture ---

void ProductFormController::initializeTags() {
    _tagList.clear();
}

void ProductFormController::setTag(const std::optional<QString>& tag, bool willUpdate) {
    _tagList.append(tag);
    if (willUpdate) notify();
}

void ProductFormController::removeTag(int index) {
    if (index < 0 || index >= _tagList.size()) return;
    _tagList.removeAt(index);
    notify();
}

void ProductFormController::setVeg(bool value, bool notify) {
    _isVeg = value;
    if (notify) this->notify();
}

// Resets only the halal flag and does not notify.
void ProductFormController::initSetup() {
    _isHalal = false;
}

void ProductFormController::toggleHalal(bool willUpdate) {
    _isHalal = !_isHalal;
    if (willUpdate) notify();
}

void ProductFormController::setDiscountTypeIndex(int index, bool notify) {
    _discountTypeIndex = index;
    if (notify) this->notify();
}

// The result replaces the earlier pick even when it is empty, so having no picker or getting no
// picture clears it.
QCoro::Task<> ProductFormController::pickImage() {
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    std::optional<QString> picked;
    if (picker) picked = co_await picker->pickImage(ImageSource::gallery);
    _pickedLogo = picked;
    notify();
}

void ProductFormController::clearPickedImage() {
    _pickedLogo.reset();
}

// --- Opening and saving ---

QCoro::Task<> ProductFormController::getAttributeList(std::optional<Product> product) {
    // Cleared before the first wait, so the previous product's choices do not show while the lists
    // load.
    _discountTypeIndex = 0;
    _pickedLogo.reset();
    _selectedAddons = QList<int>();
    QList<std::optional<qint64>> ids;
    if (AddonController* addons = _menuOptions.addons) ids = co_await addons->getAddonList();
    if (product && product->addOns) {
        for (const AddOns& addon : *product->addOns) {
            const int position = ids.indexOf(addon.id);
            // The id is tested as well because an add-on without one would match a list entry that
            // also has none.
            if (addon.id && position >= 0 && !_selectedAddons->contains(position))
                _selectedAddons->append(position);
        }
    }
    if (AddonGroupController* groups = _menuOptions.addonGroups)
        co_await groups->getAddonGroupList();
    // The product is moved away here, so any further use of it has to come before this line.
    if (CategoryController* categories = _menuOptions.categories)
        co_await categories->getCategoryList(std::move(product));
}

// Saves first and assigns the print point afterwards, since a new product's id is known only from
// the service's answer. Without an id the form stays open and only the loading state ends.
QCoro::Task<> ProductFormController::addProduct(Product product, bool isAdd,
                                                QList<qint64> removedVariationIds,
                                                QList<qint64> removedOptionIds,
                                                std::optional<QString> printPointId) {
    _catalogue.setLoading(true);
    const QString tags = joinedWithoutSpaces(_tagList);
    const std::optional<qint64> id = co_await _service.addProduct(
        product, _pickedLogo, isAdd, tags, removedVariationIds, removedOptionIds);
    if (id) {
        // Any returned id counts as saved, but the print point is assigned only for a positive
        // one.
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
        showCustomSnackBar(Messages::text(isAdd ? QStringLiteral("product_added_successfully")
                                                : QStringLiteral("product_updated_successfully")),
                           false);
        // The reload is started and not awaited, so the loading state below may end before it
        // does.
        _catalogue.startReloadAfterChange();
    }
    _catalogue.setLoading(false);
}
