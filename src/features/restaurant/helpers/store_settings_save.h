#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/models/translation.h"
#include "features/profile/domain/models/cuisine.h"
#include "features/restaurant/domain/models/cuisine_model.h"

struct Restaurant;

// The four texts typed for one configured language.
struct StoreLanguageTexts final {
    QString name;
    QString address;
    QString metaTitle;
    QString metaDescription;
};

// The store form's switches as the store-settings controller holds them.
struct StoreFormSwitches final {
    bool veg = true;
    bool nonVeg = true;
    bool gst = false;
    bool halal = false;
    bool instantOrder = false;
    bool scheduleOrder = false;
    bool extraPackagingActive = false;
    // 0 optional, 1 mandatory.
    int extraPackagingMode = 0;
};

// What the store form's update button reads, every input as typed.
struct StoreFormInput final {
    // The configured languages' keys, in the configuration's order, and their texts beside them.
    QStringList languageKeys;
    QList<StoreLanguageTexts> texts;
    QString contactNumber;
    QString minimumOrder;
    QString perKmCharge;
    QString minimumCharge;
    QString maximumCharge;
    QString gstCode;
    QString extraPackagingAmount;
    // The store delivers with its own staff: its delivery charges are checked.
    bool ownDelivery = false;
    StoreFormSwitches switches;
};

namespace StoreSettingsSave {

// The translation key of the first check the form fails, in the save's order; none when all
// pass. The texts of the first language keyed "en" must be filled; without one, none need be.
std::optional<QString> refusal(const StoreFormInput& input);

// Name, address, meta title and meta description of every language, the first language's text
// standing in for an empty one.
QList<Translation> translations(const StoreFormInput& input);

// The chosen cuisines' ids as texts, in the order chosen. When the cuisine list did not load for
// this opening of the form, the choice is empty for want of a list, not by the owner's hand: the
// store's own cuisines are sent then, so the save does not erase them.
QStringList cuisineIds(const QList<int>& selected, const std::optional<CuisineModel>& cuisines,
                       bool listLoaded, const std::optional<QList<Cuisine>>& storeCuisines);

// Writes the form's values into the store record; its other fields stay as they were.
void writeInto(Restaurant& restaurant, const StoreFormInput& input);

}  // namespace StoreSettingsSave
