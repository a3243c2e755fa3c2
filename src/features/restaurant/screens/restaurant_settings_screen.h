/*
 * Declares the settings form together with the state it holds between building and saving. The
 * widget pointers are set while the page is built, and the private refresh methods then bring them
 * in line with the controllers. The public accessors hand out those same pointers, while the
 * public actions are the steps the controls trigger. formInput reads the widgets back, and save
 * passes the result on.
 */
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "common/models/language.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/helpers/store_settings_save.h"
#include "features/restaurant/screens/restaurant_screen_deps.h"
#include "util/text_input_rules.h"

class CircularProgressWidget;
class CustomAppBarWidget;
class CustomButtonWidget;
class CustomImageWidget;
class CustomTextFormFieldWidget;
class DailyTimeWidget;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class SearchChipPicker;
class SwitchButtonWidget;

// "/restaurant-settings": the owner's form of the store's own record, opened with the store as
// the record it edits. The switches and lists live in StoreSettingsController, the texts in the
// screen; nothing is sent until "update" (StoreSettingsSave's checks, then the whole setup), but
// the opening periods, which go to the server as they are added or removed. The cards are built
// one builder each (restaurant_settings_sections.cpp).
class RestaurantSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestaurantSettingsScreen)

public:
    // The four texts of one configured language.
    struct LanguageFields {
        CustomTextFormFieldWidget* name = nullptr;
        CustomTextFormFieldWidget* address = nullptr;
        CustomTextFormFieldWidget* metaTitle = nullptr;
        CustomTextFormFieldWidget* metaDescription = nullptr;
    };

    // Checked with >= before an addition, so the fifth characteristic is still accepted and a
    // sixth is refused.
    static constexpr int maximumCharacteristics = 5;

    // The record is taken by value and edited as the screen's own copy. deps.store must be set,
    // and the controller must outlive the screen, which keeps a reference to it.
    RestaurantSettingsScreen(Restaurant restaurant, RestaurantScreenDeps deps,
                             QWidget* parent = nullptr);
    ~RestaurantSettingsScreen() override;

    // Holds the values as opened until save passes its checks and writes the form into it.
    const Restaurant& record() const { return _record; }
    const QList<Language>& languages() const { return _languages; }
    // Entry i holds the fields of languages()[i].
    const QList<LanguageFields>& languageFields() const { return _languageFields; }
    CustomTextFormFieldWidget* contactField() const { return _contact; }
    CustomTextFormFieldWidget* minimumOrderField() const { return _minimumOrder; }
    // This and the two charge fields after it can be null, as their cards are not part of each
    // form.
    CustomTextFormFieldWidget* perKmField() const { return _perKm; }
    CustomTextFormFieldWidget* minimumChargeField() const { return _minimumCharge; }
    CustomTextFormFieldWidget* maximumChargeField() const { return _maximumCharge; }
    CustomTextFormFieldWidget* gstField() const { return _gstCode; }
    CustomTextFormFieldWidget* extraPackagingField() const { return _packagingAmount; }
    SearchChipPicker* characteristicPicker() const { return _characteristics; }
    SearchChipPicker* cuisinePicker() const { return _cuisines; }
    QCheckBox* vegBox() const { return _veg; }
    QCheckBox* nonVegBox() const { return _nonVeg; }
    QRadioButton* optionalPackaging() const { return _packagingOptional; }
    QRadioButton* mandatoryPackaging() const { return _packagingMandatory; }
    SwitchButtonWidget* packagingSwitch() const { return _packagingSwitch; }
    SwitchButtonWidget* gstSwitch() const { return _gstSwitch; }
    SwitchButtonWidget* halalSwitch() const { return _halalSwitch; }
    SwitchButtonWidget* scheduleOrderSwitch() const { return _scheduleSwitch; }
    SwitchButtonWidget* instantOrderSwitch() const { return _instantSwitch; }
    const QList<DailyTimeWidget*>& days() const { return _days; }
    CustomImageWidget* networkLogo() const { return _networkLogo; }
    QLabel* pickedLogo() const { return _pickedLogo; }
    CustomButtonWidget* updateButton() const { return _update; }
    // True while the spinner has taken the update button's place.
    bool showsSpinner() const;

    // What the controls do, for the screen's own events and the tests.
    void addCharacteristic();
    // Returns false when the limit is reached, in which case the selection has not changed.
    bool chooseSuggestion(int position);
    // The update button: the checks, then the record written and the whole setup sent.
    void save();
    // Reads the current widgets and switches on each call and keeps nothing, so it can be called
    // at any time after construction.
    StoreFormInput formInput() const;

private:
    void buildPage();
    QWidget* buildColumn();
    void buildCards(QVBoxLayout* column);
    QWidget* buildPicture(bool logo);
    // slot names the member of LanguageFields a card is for, so one builder can serve any of the
    // four texts.
    QWidget* buildLanguageCard(const char* key, const char* labelGap,
                               CustomTextFormFieldWidget* LanguageFields::*slot, TextInputType type,
                               TextCapitalization caps);
    QWidget* buildContact();
    QWidget* buildMinimumOrder();
    QWidget* buildPerKmCharge();
    QWidget* buildMinMaxCharges();
    QWidget* buildCharacteristics();
    QWidget* buildCuisines();
    QWidget* buildFoodType();
    QWidget* buildExtraPackaging();
    QWidget* buildGst();
    QWidget* buildHalal();
    QWidget* buildOpeningHours();
    // field points to the optional flag of Restaurant that the switch stands for, which lets
    // several services share one builder.
    QWidget* buildServiceSwitch(const QString& icon, const char* key,
                                std::optional<bool> Restaurant::*field);
    void fillTexts();
    void chainEnter();
    void refresh();
    void refreshPictures();

    // Also supplies the amounts of fields that were not built, so those survive a save unchanged.
    Restaurant _record;
    RestaurantScreenDeps _d;
    // Bound to *_d.store in the constructor. Members are initialised in the order declared here,
    // and the reference is taken from the constructor's argument, not from _d.
    StoreSettingsController& _store;
    // Copied from the configuration once, so later configuration changes do not alter the number
    // of fields.
    QList<Language> _languages;
    // Read from the record once, before the cards are built. The Enter chain and the form input
    // both depend on it.
    bool _ownDelivery = false;

    CustomAppBarWidget* _appBar = nullptr;
    // Sized to match _languages before the page is built; the entries are filled in place, so the
    // two must not be resized apart.
    QList<LanguageFields> _languageFields;
    CustomTextFormFieldWidget* _contact = nullptr;
    CustomTextFormFieldWidget* _minimumOrder = nullptr;
    CustomTextFormFieldWidget* _perKm = nullptr;
    CustomTextFormFieldWidget* _minimumCharge = nullptr;
    CustomTextFormFieldWidget* _maximumCharge = nullptr;
    CustomTextFormFieldWidget* _gstCode = nullptr;
    // Null when its card was not built, in which case formInput sends the record's amount.
    CustomTextFormFieldWidget* _packagingAmount = nullptr;
    SearchChipPicker* _characteristics = nullptr;
    SearchChipPicker* _cuisines = nullptr;
    // The two food type boxes are built together: refresh tests only _veg before using both.
    QCheckBox* _veg = nullptr;
    QCheckBox* _nonVeg = nullptr;
    SwitchButtonWidget* _packagingSwitch = nullptr;
    // Tested on behalf of the whole packaging group, so the mandatory button and the amount field
    // must exist whenever this one does.
    QRadioButton* _packagingOptional = nullptr;
    QRadioButton* _packagingMandatory = nullptr;
    SwitchButtonWidget* _gstSwitch = nullptr;
    SwitchButtonWidget* _halalSwitch = nullptr;
    SwitchButtonWidget* _scheduleSwitch = nullptr;
    SwitchButtonWidget* _instantSwitch = nullptr;
    QList<DailyTimeWidget*> _days;
    // Each network image is paired with a label for the picked file, and refreshPictures shows one
    // of the two.
    CustomImageWidget* _networkLogo = nullptr;
    QLabel* _pickedLogo = nullptr;
    CustomImageWidget* _networkCover = nullptr;
    QLabel* _pickedCover = nullptr;
    // Shown when the catalogue is idle and replaced by _saving while it loads.
    CustomButtonWidget* _update = nullptr;
    CircularProgressWidget* _saving = nullptr;
};
