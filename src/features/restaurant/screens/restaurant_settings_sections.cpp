// The cards of the store settings form, one builder each, in the order the column shows them.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/cuisine_picker.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/search_chip_picker.h"
#include "common/widgets/switch_button_widget.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/screens/restaurant_settings_screen.h"
#include "features/restaurant/widgets/daily_time_widget.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/text_normalize_helper.h"

namespace {

// The key is decoded as Latin-1, so callers pass plain literals such as "gst". Messages::text then
// supplies the text to show.
QString cardText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A configuration flag; an absent configuration or flag hides its card.
bool cardConfigured(std::optional<bool> ConfigModel::*flag) {
    // The null test has to come first, because && then stops before the pointer to member is
    // applied. One function serves each flag this way: cardConfigured(&ConfigModel::takeAway)
    // reads config->takeAway. buildCards asks while it builds, so a card already built does not
    // follow a later change of the configuration.
    const ConfigModel* config = ServerConfig::current();
    return config && (config->*flag).value_or(false);
}

// Ownership of the content passes to the box as soon as the layout takes it. The box itself has no
// parent yet, so the caller must put it in a layout or it is never freed.
QWidget* storeCard(QWidget* content, const char* name) {
    auto* box = new QWidget;
    box->setObjectName(QLatin1String(name));
    box->setProperty("themeRole", QStringLiteral("card"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(15, 15, 15, 15);
    column->addWidget(content);
    return box;
}

// Callers may pass a null parent when the label goes straight into cardStack, which adopts it.
QLabel* cardTitle(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(16));
    label->setWordWrap(true);
    return label;
}

QLabel* cardNote(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoRegular(12));
    label->setWordWrap(true);
    // Without this QLabel guesses the format, and a text that holds tags would be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A column of widgets without margins, for a card's body.
QWidget* cardStack(std::initializer_list<QWidget*> parts, int spacing = 10) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The parts arrive without a parent and none may be null, as each is dereferenced here. The
    // body owns them from now on, and the order of the list is their order from top to bottom.
    for (QWidget* part : parts) {
        part->setParent(body);
        column->addWidget(part);
    }
    return body;
}

// Shared by the single-value cards. The caption is handed over as the hint, and showTitle is
// turned off where a switch above the field already names it, as in the packaging and GST cards.
CustomTextFormFieldWidget* cardInput(const QString& caption, const QString& name,
                                     TextInputType type, bool money, bool showTitle = true) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = caption;
    options.showTitle = showTitle;
    options.inputType = type;
    // Only amounts get the formatter. The contact number and the GST code pass false, since their
    // digits and letters are not a sum of money.
    if (money) options.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    auto* field = new CustomTextFormFieldWidget(std::move(options));
    field->setObjectName(name);
    return field;
}

}  // namespace

// The order of the calls is the order on the screen. A card that is skipped leaves its member
// widgets unassigned, so code that uses _perKm, _scheduleSwitch or _packagingAmount must allow for
// a card that was not built.
void RestaurantSettingsScreen::buildCards(QVBoxLayout* column) {
    // A builder may return null for a card that does not apply; it is passed over and leaves no
    // empty place in the column.
    const auto add = [column](QWidget* w) {
        if (w) column->addWidget(w);
    };
    add(buildPicture(true));
    add(buildLanguageCard("restaurant_name", " (", &LanguageFields::name, TextInputType::name,
                          TextCapitalization::words));
    add(buildContact());
    add(buildLanguageCard("address", " (", &LanguageFields::address, TextInputType::streetAddress,
                          TextCapitalization::none));
    add(buildMinimumOrder());
    // Both delivery charge cards depend on _ownDelivery alone, so _perKm, _minimumCharge and
    // _maximumCharge are assigned together or not at all.
    if (_ownDelivery) {
        add(buildPerKmCharge());
        add(buildMinMaxCharges());
    }
    add(buildLanguageCard("meta_title", "  (", &LanguageFields::metaTitle, TextInputType::text,
                          TextCapitalization::words));
    add(buildLanguageCard("meta_description", "  (", &LanguageFields::metaDescription,
                          TextInputType::text, TextCapitalization::words));
    add(buildCharacteristics());
    add(buildCuisines());
    if (cardConfigured(&ConfigModel::toggleVegNonVeg)) add(buildFoodType());
    if (cardConfigured(&ConfigModel::extraPackagingCharge)) add(buildExtraPackaging());
    add(buildGst());
    add(buildHalal());
    add(buildOpeningHours());
    // A pointer is copied into the handlers below, which run long after this method has returned.
    // The controller therefore has to outlive the form.
    StoreSettingsController* store = &_store;
    if (cardConfigured(&ConfigModel::scheduleOrder)) {
        // The handler captures this and reads _scheduleSwitch only when it runs. By then the
        // assignment is done, so it finds the finished switch; the same holds for _instantSwitch
        // further down.
        _scheduleSwitch = new SwitchButtonWidget(
            MaterialIcons::schedule, cardText("schedule_order"),
            [this, store] { store->setScheduleOrder(_scheduleSwitch->switchValue()); },
            store->scheduleOrder());
        _scheduleSwitch->setObjectName(QStringLiteral("storeScheduleOrder"));
        add(_scheduleSwitch);
    }
    // These switches change the store record directly, while the schedule and instant order
    // switches go through the controller. Delivery, cutlery and subscription orders are added
    // without a flag; take away needs one.
    add(buildServiceSwitch(MaterialIcons::deliveryDining, "delivery", &Restaurant::delivery));
    add(buildServiceSwitch(MaterialIcons::restaurant, "cutlery", &Restaurant::cutlery));
    if (cardConfigured(&ConfigModel::takeAway))
        add(buildServiceSwitch(MaterialIcons::storefront, "take_away", &Restaurant::takeAway));
    add(buildServiceSwitch(MaterialIcons::autorenew, "subscription_order",
                           &Restaurant::orderSubscriptionActive));
    if (cardConfigured(&ConfigModel::instantOrder)) {
        _instantSwitch = new SwitchButtonWidget(
            MaterialIcons::restaurantMenu, cardText("instance_order"),
            [this, store] { store->setInstantOrder(_instantSwitch->switchValue()); },
            store->instantOrder());
        _instantSwitch->setObjectName(QStringLiteral("storeInstantOrder"));
        add(_instantSwitch);
    }
    add(buildPicture(false));
}

// One builder covers four texts: slot says which member of LanguageFields receives the new fields,
// so each call fills a different one. _languageFields must already hold an entry for each
// language, since it is indexed here and not grown.
QWidget* RestaurantSettingsScreen::buildLanguageCard(
    const char* key, const char* labelGap, CustomTextFormFieldWidget* LanguageFields::*slot,
    TextInputType type, TextCapitalization caps) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    // The index ties the two lists together: _languageFields[i] belongs to _languages[i], so
    // neither may be reordered on its own.
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const Language& language = _languages.at(i);
        CustomTextFormFieldWidget::Options options;
        // The gap carries the opening bracket and the closing one is added here. With the gap " ("
        // and a language value of "English" the caption ends in " (English)"; a language without a
        // value ends in " ()".
        options.hintText = cardText(key) + QLatin1String(labelGap) +
                           language.value.value_or(QString()) + QLatin1Char(')');
        options.inputType = type;
        options.capitalization = caps;
        auto* field = new CustomTextFormFieldWidget(std::move(options), body);
        // The key "address" and the language key "en" give "store_address_en". Both go into one
        // arg call, so a percent sign in the first value cannot be taken for the place of the
        // second.
        field->setObjectName(QStringLiteral("store_%1_%2")
                                 .arg(QLatin1String(key), language.key.value_or(QString())));
        column->addWidget(field);
        // Only a pointer is kept here; the field belongs to the card's body and goes away with it.
        _languageFields[i].*slot = field;
    }
    return storeCard(body, key);
}

QWidget* RestaurantSettingsScreen::buildContact() {
    // The field itself is the card's content, so no body widget is needed around it.
    _contact = cardInput(cardText("contact_number"), QStringLiteral("storeContact"),
                         TextInputType::phone, false);
    return storeCard(_contact, "storeContactCard");
}

QWidget* RestaurantSettingsScreen::buildMinimumOrder() {
    _minimumOrder = cardInput(cardText("minimum_order_amount"), QStringLiteral("storeMinimumOrder"),
                              TextInputType::number, true);
    return storeCard(_minimumOrder, "storeMinimumOrderCard");
}

QWidget* RestaurantSettingsScreen::buildPerKmCharge() {
    _perKm = cardInput(cardText("per_km_delivery_charge"), QStringLiteral("storePerKmCharge"),
                       TextInputType::number, true);
    return storeCard(_perKm, "storePerKmCard");
}

// The two charges share one card because they form a range. This builder only lays them out and
// does not compare them.
QWidget* RestaurantSettingsScreen::buildMinMaxCharges() {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    _minimumCharge = cardInput(cardText("minimum_delivery_charge"),
                               QStringLiteral("storeMinimumCharge"), TextInputType::number, true);
    _maximumCharge = cardInput(cardText("maximum_delivery_charge"),
                               QStringLiteral("storeMaximumCharge"), TextInputType::number, true);
    // Equal stretch gives each field half of the row, whatever the length of its caption.
    row->addWidget(_minimumCharge, 1);
    row->addWidget(_maximumCharge, 1);
    return storeCard(body, "storeChargesCard");
}

// The picker is given functions instead of data: it asks the controller for the offers and chips
// and hands each choice back. The controller thus stays the one place where the characteristics
// are kept.
QWidget* RestaurantSettingsScreen::buildCharacteristics() {
    StoreSettingsController* store = &_store;
    SearchChipPicker::Options options;
    options.hintText = cardText("enter_restaurant_type");
    options.namePrefix = QStringLiteral("storeCharacteristic");
    // An offer carries its position in the full suggestion list, not its place among the matches.
    // With suggestions A, B, C, indexes 0 and 2 and a typed text that matches only C, the result
    // is position 2 with text C, and chooseSuggestion gets that 2.
    options.offers = [store](const QString& typed) {
        QList<SearchChipPicker::Offer> out;
        const QStringList suggestions = store->characteristicSuggestions().value_or(QStringList());
        for (const int position : store->characteristicSuggestionIndexes().value_or(QList<int>())) {
            // The positions and the texts come from two separate lists of the controller, so a
            // position outside the texts is passed over instead of read out of bounds.
            if (position < 0 || position >= suggestions.size()) continue;
            if (TextNormalizeHelper::matches(suggestions.at(position), typed))
                out.append({position, suggestions.at(position)});
        }
        return out;
    };
    options.onChoose = [this](int position) { return chooseSuggestion(position); };
    options.chips = [store] { return store->characteristics().value_or(QStringList()); };
    options.onRemoveChip = [store](int index) { store->removeCharacteristic(index); };
    options.buttonText = cardText("add");
    // The typed text that comes with the button is not used here; addCharacteristic takes no
    // argument.
    options.onButton = [this](const QString&) { addCharacteristic(); };
    _characteristics = new SearchChipPicker(std::move(options));
    return storeCard(
        cardStack({cardTitle(cardText("set_restaurant_characteristics"), nullptr),
                   cardNote(cardText("select_the_restaurant_type_that_best_represents_your_"
                                     "establishment"),
                            nullptr),
                   _characteristics}),
        "storeCharacteristicsCard");
}

QWidget* RestaurantSettingsScreen::buildCuisines() {
    // _d.cuisines is dereferenced without a test, so it must be set before the cards are built.
    _cuisines =
        makeCuisinePicker(*_d.cuisines, cardText("cuisines"), QStringLiteral("storeCuisine"));
    return storeCard(cardStack({cardTitle(cardText("cuisines"), nullptr), _cuisines}),
                     "storeCuisinesCard");
}

// The two boxes are independent, so a store can have both on or both off. They start unchecked
// here; no value is read from the store in this builder.
QWidget* RestaurantSettingsScreen::buildFoodType() {
    auto* boxes = new QWidget;
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    StoreSettingsController* store = &_store;
    _veg = new QCheckBox(cardText("veg"), boxes);
    _veg->setObjectName(QStringLiteral("storeVeg"));
    _nonVeg = new QCheckBox(cardText("non_veg"), boxes);
    _nonVeg->setObjectName(QStringLiteral("storeNonVeg"));
    for (QCheckBox* box : {_veg, _nonVeg}) {
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setCursor(Qt::PointingHandCursor);
        row->addWidget(box);
    }
    row->addStretch(1);
    // toggled fires for a change made by code as well as by a click. Setting a box from the record
    // therefore writes to the controller too.
    connect(_veg, &QCheckBox::toggled, this, [store](bool on) { store->setRestVeg(on); });
    connect(_nonVeg, &QCheckBox::toggled, this, [store](bool on) { store->setRestNonVeg(on); });
    return storeCard(cardStack({cardTitle(cardText("food_type"), nullptr), boxes}),
                     "storeFoodTypeCard");
}

QWidget* RestaurantSettingsScreen::buildExtraPackaging() {
    StoreSettingsController* store = &_store;
    // The handler tells the controller to flip its own flag and passes no value. The switch has to
    // start from that flag, or the two would stay opposite after each tap.
    _packagingSwitch = new SwitchButtonWidget(
        MaterialIcons::inventory, cardText("extra_package_charge"),
        [store] { store->toggleExtraPackaging(); },
        store->isExtraPackagingActive().value_or(false));
    _packagingSwitch->setObjectName(QStringLiteral("storePackagingSwitch"));
    // Radio buttons exclude each other among siblings of the same parent. A parent of their own
    // keeps this pair a group apart from other radio buttons on the form.
    auto* modes = new QWidget;
    auto* row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    _packagingOptional = new QRadioButton(cardText("optional"), modes);
    _packagingOptional->setObjectName(QStringLiteral("storePackagingOptional"));
    _packagingMandatory = new QRadioButton(cardText("mandatory"), modes);
    _packagingMandatory->setObjectName(QStringLiteral("storePackagingMandatory"));
    for (QRadioButton* mode : {_packagingOptional, _packagingMandatory}) {
        mode->setProperty("themeRole", QStringLiteral("checkBox"));
        mode->setCursor(Qt::PointingHandCursor);
        row->addWidget(mode);
    }
    row->addStretch(1);
    // clicked is used here and not toggled, so checking a button from code does not write the
    // value back. The controller receives 0 for optional and 1 for mandatory.
    connect(_packagingOptional, &QRadioButton::clicked, this,
            [store] { store->setExtraPackagingSelectedValue(0); });
    connect(_packagingMandatory, &QRadioButton::clicked, this,
            [store] { store->setExtraPackagingSelectedValue(1); });
    // No title is shown, as the switch at the top of this card already names the charge.
    _packagingAmount =
        cardInput(cardText("extra_packaging"), QStringLiteral("storePackagingAmount"),
                  TextInputType::number, true, false);
    return storeCard(
        cardStack(
            {_packagingSwitch,
             cardNote(cardText("leave_the_input_box_empty_to_not_offering_extra_packaging_charge"),
                      nullptr),
             modes, _packagingAmount}),
        "storePackagingCard");
}

QWidget* RestaurantSettingsScreen::buildGst() {
    StoreSettingsController* store = &_store;
    // As with packaging, a tap flips the controller's flag, so the switch must begin with the same
    // state. An unknown state counts as off.
    _gstSwitch = new SwitchButtonWidget(
        MaterialIcons::receipt, cardText("gst"), [store] { store->toggleGst(); },
        store->isGstEnabled().value_or(false));
    _gstSwitch->setObjectName(QStringLiteral("storeGstSwitch"));
    _gstCode = cardInput(cardText("gst"), QStringLiteral("storeGstCode"), TextInputType::text,
                         false, false);
    return storeCard(cardStack({_gstSwitch, _gstCode}), "storeGstCard");
}

// The two texts of this card are literals and not message keys, so they do not pass through
// Messages::text.
QWidget* RestaurantSettingsScreen::buildHalal() {
    StoreSettingsController* store = &_store;
    _halalSwitch = new SwitchButtonWidget(
        MaterialIcons::verifiedUser, QStringLiteral("Permitir produtos Halal"),
        [store] { store->toggleHalalActive(); }, store->isHalalActive().value_or(false));
    _halalSwitch->setObjectName(QStringLiteral("storeHalalSwitch"));
    return storeCard(
        cardStack(
            {_halalSwitch,
             cardNote(QStringLiteral(
                          "Mostra a opção \"É Halal\" no cadastro de produtos deste restaurante"),
                      nullptr)}),
        "storeHalalCard");
}

QWidget* RestaurantSettingsScreen::buildOpeningHours() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(cardTitle(cardText("daily_schedule_time"), body));
    // The numbers are those DailyTimeWidget expects, 0 for Sunday to 6 for Saturday. Rows are
    // appended in that order, so with _days empty at the start, _days.at(3) is Wednesday.
    for (qint64 day = 0; day <= 6; ++day) {
        // Each row follows the controller by itself, so the form does not have to pass on changes
        // to the periods.
        auto* row = new DailyTimeWidget(day, _store, _d.timePicker, body);
        column->addWidget(row);
        _days.append(row);
    }
    return storeCard(body, "storeOpeningHoursCard");
}

// The pointer to member lets one builder serve several yes-or-no fields of the store. The key
// gives both the caption and the object name, as in "storeService_delivery".
QWidget* RestaurantSettingsScreen::buildServiceSwitch(const QString& icon, const char* key,
                                                      std::optional<bool> Restaurant::*field) {
    auto* row = new SwitchButtonWidget(
        icon, cardText(key),
        [this, field] {
            // The field is looked up in _record at each tap, not held from the time of building. A
            // true becomes false and back again, while an absent value stays absent, so a tap
            // never makes up a setting the record did not have.
            std::optional<bool>& value = _record.*field;
            if (value) value = !*value;
        },
        _record.*field);
    row->setObjectName(QStringLiteral("storeService_") + QLatin1String(key));
    return row;
}
