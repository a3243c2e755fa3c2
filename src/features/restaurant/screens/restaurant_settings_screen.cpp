/*
 * Builds the store's settings form, keeps it in step with its controllers and turns its contents
 * into one update. The constructor seeds the store controller from the record, builds the widgets,
 * fills the texts once and then follows the store and catalogue controllers. Their notices lead to
 * refresh, which updates switches, choices, pictures and the update button but leaves typed texts
 * alone. On save, the texts and the controller's switches are gathered into a StoreFormInput,
 * checked, written into the record and handed back to the controller.
 */
#include "features/restaurant/screens/restaurant_settings_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/models/config_model.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_ink_well_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/search_chip_picker.h"
#include "common/widgets/switch_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

QString settingsText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A missing configuration or base address leaves the root empty, and a missing file leaves only
// the slash after the root. The pointer to member selects the logo's or the cover's base address.
QString storeImageAddress(std::optional<QString> BaseUrls::*base,
                          const std::optional<QString>& file) {
    const ConfigModel* config = ServerConfig::current();
    const QString root =
        config && config->baseUrls ? ((*config->baseUrls).*base).value_or(QString()) : QString();
    return root + QLatin1Char('/') + file.value_or(QString());
}

// An absent amount becomes an empty text and not a formatted zero, so the form can tell "not set"
// from 0.
QString storeMoneyText(const std::optional<double>& value) {
    return value ? MoneyInputFormatter::format(*value) : QString();
}

// Accepts a null row, so refresh can name each switch without knowing which cards were built.
void showStoreSwitch(SwitchButtonWidget* row, bool value) {
    if (row) row->setSwitchValue(value);
}

}  // namespace

// The order of steps matters. The languages and the delivery flag come first because later steps
// size and choose fields by them, and the controller gets the record before anything reads its
// state. Filling and chaining need the finished fields, and refresh comes last. deps.store is
// dereferenced at once and must not be null.
RestaurantSettingsScreen::RestaurantSettingsScreen(Restaurant restaurant, RestaurantScreenDeps deps,
                                                   QWidget* parent)
    : QWidget(parent), _record(std::move(restaurant)), _d(deps), _store(*deps.store) {
    setObjectName(QStringLiteral("restaurantSettingsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground, true);
    if (const ConfigModel* config = ServerConfig::current(); config && config->language)
        _languages = *config->language;
    // One entry per language at the same index. fillTexts and formInput walk both lists together
    // and rely on equal sizes; with no configured languages both are empty.
    _languageFields.resize(_languages.size());
    _ownDelivery = _record.selfDeliverySystem == 1;
    _store.initRestaurantData(_record);
    buildPage();
    fillTexts();
    chainEnter();
    // The follower is a child of the screen, so it goes when the screen goes. The direct refresh
    // after it gives the widgets their first state without waiting for a notice.
    new ControllerFollower(this, {_d.store, _d.catalogue}, [this] { refresh(); });
    refresh();
}

RestaurantSettingsScreen::~RestaurantSettingsScreen() = default;

// The button and the spinner sit below the scroll area, so they stay in view wherever the form is
// scrolled. They share one row, and refresh shows exactly one of them.
void RestaurantSettingsScreen::buildPage() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _appBar = new CustomAppBarWidget(settingsText("restaurant_settings"), true);
    outer->addWidget(_appBar);
    outer->addWidget(buildColumn(), 1);

    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(15, 10, 15, 15);
    _update = new CustomButtonWidget(
        settingsText("update"), [this] { save(); }, bottom);
    _update->setObjectName(QStringLiteral("storeUpdateButton"));
    _saving = new CircularProgressWidget(bottom);
    _saving->setObjectName(QStringLiteral("storeUpdateSpinner"));
    bottomRow->addWidget(_update, 1);
    bottomRow->addWidget(_saving, 0, Qt::AlignCenter);
    outer->addWidget(bottom);
}

QWidget* RestaurantSettingsScreen::buildColumn() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("storeSettingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(15);
    buildCards(column);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Serves both pictures: the logo is a captioned square of 100 by 100, the cover a strip 150 high
// that takes the card's full width. The stored image and the picked one lie in the same frame, and
// refreshPictures shows one at a time. The widgets are kept in the matching pair of fields for
// that purpose.
QWidget* RestaurantSettingsScreen::buildPicture(bool logo) {
    auto* box = new QWidget;
    box->setObjectName(logo ? QStringLiteral("storeLogoCard") : QStringLiteral("storeCoverCard"));
    box->setProperty("themeRole", QStringLiteral("card"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(15, 15, 15, 15);
    if (logo) {
        auto* caption = new QLabel(settingsText("logo"), box);
        caption->setProperty("themeRole", QStringLiteral("bodyText"));
        caption->setFont(robotoMedium(16));
        column->addWidget(caption, 0, Qt::AlignHCenter);
    }
    // The cover's width of 0 is only a filler: its frame gets a fixed height alone, and its image
    // is given no width.
    const QSize size = logo ? QSize(100, 100) : QSize(0, 150);
    auto* frame = new QWidget;
    frame->setObjectName(logo ? QStringLiteral("storeLogo") : QStringLiteral("storeCover"));
    frame->setFixedHeight(size.height());
    if (logo) frame->setFixedWidth(size.width());
    auto* stackLayout = new QHBoxLayout(frame);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    auto* network = new CustomImageWidget(
        logo ? storeImageAddress(&BaseUrls::restaurantImageUrl, _record.logo)
             : storeImageAddress(&BaseUrls::restaurantCoverPhotoUrl, _record.coverPhoto),
        logo ? std::optional<int>(size.width()) : std::nullopt, size.height(), BoxFit::cover,
        CustomImageWidget::defaultPlaceholder, frame);
    network->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* picked = new QLabel(frame);
    picked->setObjectName(QStringLiteral("storePickedPicture"));
    picked->setAlignment(Qt::AlignCenter);
    // The label must not stretch its pixmap, since refreshPictures has already scaled it with its
    // proportions kept.
    picked->setScaledContents(false);
    stackLayout->addWidget(network, 1);
    stackLayout->addWidget(picked, 1);
    auto* camera = new QLabel(MaterialIcons::cameraAlt, frame);
    camera->setObjectName(QStringLiteral("storeCameraMark"));
    camera->setProperty("themeRole", QStringLiteral("accentIcon"));
    camera->setFont(AppFonts::iconFont(26));
    camera->setAlignment(Qt::AlignCenter);
    // Taps on the mark have to reach the ink well around the frame, which opens the picker.
    camera->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The mark is outside the layout, so it is placed by hand. On the logo it stands at x = 100 -
    // 32 = 68 and y = 68, near the bottom right; on the cover at x = 4 and y = 150 - 32 = 118, at
    // the bottom left, which does not depend on the changing width.
    camera->setGeometry(logo ? size.width() - 32 : 4, size.height() - 32, 30, 30);
    camera->raise();
    (logo ? _networkLogo : _networkCover) = network;
    (logo ? _pickedLogo : _pickedCover) = picked;
    // The lambda captures the controller and not the screen, so the task it starts holds no
    // pointer to this widget.
    StoreSettingsController* store = &_store;
    auto* tap = new CustomInkWellWidget(
        frame,
        [store, logo] {
            runDetached(store->pickImage(logo, false), QStringLiteral("escolher a imagem da loja"));
        },
        10);
    tap->setObjectName(logo ? QStringLiteral("storeLogoTap") : QStringLiteral("storeCoverTap"));
    // An empty alignment lets the cover fill the column's width, while the logo keeps its own size
    // and is centred.
    column->addWidget(tap, 0, logo ? Qt::AlignHCenter : Qt::Alignment());
    return box;
}

// The language texts come from the profile's translations, not from the record, while the
// remaining fields come from the record. Without a profile the list is empty and no language field
// is touched. Fields whose card was not built are null and are skipped.
void RestaurantSettingsScreen::fillTexts() {
    const std::optional<ProfileModel>& profile =
        _d.profile ? _d.profile->profileModel() : std::optional<ProfileModel>();
    const QList<Translation> translations =
        profile ? profile->translations.value_or(QList<Translation>()) : QList<Translation>();
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const LanguageFields& fields = _languageFields.at(i);
        const std::pair<const char*, CustomTextFormFieldWidget*> kinds[] = {
            {"name", fields.name},
            {"address", fields.address},
            {"meta_title", fields.metaTitle},
            {"meta_description", fields.metaDescription}};
        for (const auto& [kind, field] : kinds) {
            // The last entry of a language and kind wins; an entry without text empties it.
            for (const Translation& t : translations) {
                if (t.locale == _languages.at(i).key && t.key == QLatin1String(kind))
                    field->setText(t.value.value_or(QString()));
            }
        }
    }
    _contact->setText(_record.phone.value_or(QString()));
    // Unlike the optional charges, a missing minimum order is shown as a formatted 0.
    _minimumOrder->setText(MoneyInputFormatter::format(_record.minimumOrder.value_or(0)));
    if (_perKm) _perKm->setText(storeMoneyText(_record.perKmShippingCharge));
    if (_minimumCharge) _minimumCharge->setText(storeMoneyText(_record.minimumShippingCharge));
    if (_maximumCharge) _maximumCharge->setText(storeMoneyText(_record.maximumShippingCharge));
    _gstCode->setText(_record.gstCode.value_or(QString()));
    if (_packagingAmount) _packagingAmount->setText(storeMoneyText(_record.extraPackagingAmount));
}

// Builds two separate Enter chains. With two languages the first runs name 1, name 2, contact,
// address 1, address 2, minimum order, then the three charges if the store delivers itself. The
// second runs through the meta titles and then the meta descriptions. The last field of each chain
// gets no successor.
void RestaurantSettingsScreen::chainEnter() {
    QList<CustomTextFormFieldWidget*> first;
    QList<CustomTextFormFieldWidget*> meta;
    for (const LanguageFields& fields : _languageFields) first.append(fields.name);
    first.append(_contact);
    for (const LanguageFields& fields : _languageFields) first.append(fields.address);
    first.append(_minimumOrder);
    // The charge fields must exist whenever _ownDelivery is set, because the loop below calls into
    // each chained field without a null check.
    if (_ownDelivery) first += {_perKm, _minimumCharge, _maximumCharge};
    for (const LanguageFields& fields : _languageFields) meta.append(fields.metaTitle);
    for (const LanguageFields& fields : _languageFields) meta.append(fields.metaDescription);
    for (const QList<CustomTextFormFieldWidget*>& chain : {first, meta}) {
        for (qsizetype i = 0; i + 1 < chain.size(); ++i) chain[i]->setNextFocus(chain[i + 1]);
    }
}

// Runs on each notice from the followed controllers, so it only copies state into widgets. The
// characteristics picker, the GST field and the update row are used unchecked and have to be built
// before the first call.
void RestaurantSettingsScreen::refresh() {
    _characteristics->refresh();
    if (_veg) {
        // The blockers last to the end of this block. Without them setChecked would emit signals
        // as if the owner had changed the boxes.
        const QSignalBlocker vegBlock(_veg);
        const QSignalBlocker nonVegBlock(_nonVeg);
        _veg->setChecked(_store.isRestVeg());
        _nonVeg->setChecked(_store.isRestNonVeg());
    }
    const bool packaging = _store.isExtraPackagingActive().value_or(false);
    showStoreSwitch(_packagingSwitch, packaging);
    if (_packagingOptional) {
        // The stored value 0 stands for optional packaging and 1 for mandatory.
        _packagingOptional->setChecked(_store.extraPackagingSelectedValue() == 0);
        _packagingMandatory->setChecked(_store.extraPackagingSelectedValue() == 1);
        _packagingAmount->setInputEnabled(packaging);
    }
    const bool gst = _store.isGstEnabled().value_or(false);
    showStoreSwitch(_gstSwitch, gst);
    _gstCode->setInputEnabled(gst);
    showStoreSwitch(_halalSwitch, _store.isHalalActive().value_or(false));
    showStoreSwitch(_scheduleSwitch, _store.scheduleOrder());
    showStoreSwitch(_instantSwitch, _store.instantOrder());
    refreshPictures();
    // The busy state is the catalogue controller's loading flag, not one of the store controller.
    // Hiding the button while it is set keeps a second save from being pressed.
    const bool busy = _d.catalogue && _d.catalogue->isLoading();
    _update->setVisible(!busy);
    _saving->setVisible(busy);
}

// A picked file takes precedence over the stored image. Its path is remembered in the label's
// "file" property, so repeated refreshes do not load and scale the same file again.
void RestaurantSettingsScreen::refreshPictures() {
    const std::pair<const std::optional<QString>&, std::pair<CustomImageWidget*, QLabel*>>
        pictures[] = {{_store.pickedLogo(), {_networkLogo, _pickedLogo}},
                      {_store.pickedCover(), {_networkCover, _pickedCover}}};
    for (const auto& [file, shown] : pictures) {
        const auto& [network, picked] = shown;
        network->setVisible(!file);
        picked->setVisible(file.has_value());
        if (!file || picked->property("file").toString() == *file) continue;
        picked->setProperty("file", *file);
        const QPixmap image(*file);
        // An unreadable file clears the label. Otherwise the image is scaled until it covers the
        // target: 400 by 200 for a target of 100 by 100 becomes 200 by 100, with the overflow left
        // to the centred label.
        picked->setPixmap(image.isNull() ? QPixmap()
                                         : image.scaled(network->width(), network->height(),
                                                        Qt::KeepAspectRatioByExpanding,
                                                        Qt::SmoothTransformation));
    }
}

// isHidden reports the screen's own show or hide request, so the answer is right even before the
// window is shown, when isVisible would still be false.
bool RestaurantSettingsScreen::showsSpinner() const {
    return !_saving->isHidden();
}

// The limit is checked before the controller is told. With four characteristics a fifth is
// accepted; with five the owner gets a message and the caller gets false.
bool RestaurantSettingsScreen::chooseSuggestion(int position) {
    if (_store.characteristics().value_or(QStringList()).size() >= maximumCharacteristics) {
        showCustomSnackBar(settingsText("you_can_select_or_add_maximum_5_characteristics"), true);
        return false;
    }
    _store.setSelectedCharacteristicsIndex(position);
    return true;
}

void RestaurantSettingsScreen::addCharacteristic() {
    const QString typed = _characteristics->field()->text().trimmed();
    if (typed.isEmpty()) return;
    if (_store.characteristics().value_or(QStringList()).size() >= maximumCharacteristics) {
        showCustomSnackBar(settingsText("you_can_select_or_add_maximum_5_characteristics"), true);
        return;
    }
    _store.setCharacteristics(typed);
    // Cleared only after the text was handed over, so a refusal at the limit leaves what was typed
    // in the field.
    _characteristics->field()->clear();
}

// Takes a snapshot of the form without changing anything. languageKeys and texts are filled in the
// same pass, so entry i of one belongs to entry i of the other.
StoreFormInput RestaurantSettingsScreen::formInput() const {
    StoreFormInput input;
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const LanguageFields& f = _languageFields.at(i);
        input.languageKeys.append(_languages.at(i).key.value_or(QString()));
        input.texts.append(
            {f.name->text(), f.address->text(), f.metaTitle->text(), f.metaDescription->text()});
    }
    // The fallback applies only to a field that was never built. A field the owner emptied gives
    // its empty text, not the record's amount.
    const auto typed = [](const CustomTextFormFieldWidget* field, const QString& otherwise) {
        return field ? field->text() : otherwise;
    };
    input.contactNumber = _contact->text();
    input.minimumOrder = _minimumOrder->text();
    // Charges the form does not show go out as the record holds them.
    input.perKmCharge = typed(_perKm, storeMoneyText(_record.perKmShippingCharge));
    input.minimumCharge = typed(_minimumCharge, storeMoneyText(_record.minimumShippingCharge));
    input.maximumCharge = typed(_maximumCharge, storeMoneyText(_record.maximumShippingCharge));
    input.gstCode = _gstCode->text();
    input.extraPackagingAmount =
        typed(_packagingAmount, storeMoneyText(_record.extraPackagingAmount));
    input.ownDelivery = _ownDelivery;
    input.switches = _store.formSwitches();
    return input;
}

// Nothing is written until the checks pass, so a refused form leaves the record as it was. The
// cuisine ids are worked out from the record's cuisines before writeInto changes the record, and
// the update is started after it so that it carries the new values.
void RestaurantSettingsScreen::save() {
    const StoreFormInput input = formInput();
    // The refusal is a message key, which is translated only here.
    if (const std::optional<QString> refusal = StoreSettingsSave::refusal(input)) {
        showCustomSnackBar(Messages::text(*refusal), true);
        return;
    }
    const QStringList cuisineIds = StoreSettingsSave::cuisineIds(
        _store.selectedCuisines().value_or(QList<int>()), _store.cuisineModel(),
        _store.cuisineListLoaded(), _record.cuisine);
    const QList<Translation> translations = StoreSettingsSave::translations(input);
    StoreSettingsSave::writeInto(_record, input);
    runDetached(_store.updateRestaurant(_record, cuisineIds, translations),
                QStringLiteral("salvar as configurações da loja"));
}
