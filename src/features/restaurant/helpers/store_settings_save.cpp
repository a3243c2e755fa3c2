/*
 * Checks the store form and converts its typed texts into what a save sends. refusal names the
 * first failed check; translations, cuisineIds and writeInto each prepare one part of the data.
 * The inputs stay raw text until here, so blanks are judged and amounts parsed through the same
 * small helpers. Run refusal before writeInto, which does not check the form itself.
 */
#include "features/restaurant/helpers/store_settings_save.h"

#include "features/profile/domain/models/restaurant.h"
#include "helper/text/translation_fallback.h"
#include "util/money_input_formatter.h"

namespace StoreSettingsSave {

namespace {

const QString referenceLanguage = QStringLiteral("en");

// Blanks alone count as nothing typed.
bool given(const QString& text) {
    return !text.trimmed().isEmpty();
}

double amount(const QString& text) {
    return MoneyInputFormatter::parse(text.trimmed());
}

// Keeps "not typed" apart from a typed 0, which parsing alone would not show.
std::optional<double> amountOrAbsent(const QString& text) {
    if (!given(text)) return std::nullopt;
    return amount(text);
}

// The texts of the first language keyed "en"; none when no such language is configured.
std::optional<StoreLanguageTexts> reference(const StoreFormInput& input) {
    const qsizetype at = input.languageKeys.indexOf(referenceLanguage);
    if (at < 0) return std::nullopt;
    // A language with no texts beside its key gets empty ones, so the checks report them as
    // missing instead of reading past the list.
    return at < input.texts.size() ? input.texts.at(at) : StoreLanguageTexts();
}

}  // namespace

// The order of the checks decides which message appears when several fail, so moving one changes
// what the owner sees. The delivery charge checks apply only when the store delivers with its own
// staff.
std::optional<QString> refusal(const StoreFormInput& input) {
    const std::optional<StoreLanguageTexts> ref = reference(input);
    const bool own = input.ownDelivery;
    const bool perKm = given(input.perKmCharge);
    const bool minimum = given(input.minimumCharge);
    const bool maximum = given(input.maximumCharge);
    // Without an "en" language ref is empty, and none of the language checks can fail.
    const auto refMissing = [&ref](QString StoreLanguageTexts::*text) {
        return ref && !given((*ref).*text);
    };
    if (refMissing(&StoreLanguageTexts::name)) return QStringLiteral("enter_your_restaurant_name");
    if (input.switches.extraPackagingActive && !given(input.extraPackagingAmount))
        return QStringLiteral("enter_restaurant_extra_packaging_charge");
    if (!given(input.contactNumber)) return QStringLiteral("enter_restaurant_contact_number");
    if (refMissing(&StoreLanguageTexts::address)) return QStringLiteral("enter_restaurant_address");
    if (!given(input.minimumOrder)) return QStringLiteral("enter_minimum_order_amount");
    // This check and the next make the minimum and per-km charges come together: both typed or
    // both blank.
    if (own && perKm && !minimum) return QStringLiteral("enter_minimum_delivery_fee");
    if (own && minimum && !perKm) return QStringLiteral("enter_per_km_delivery_fee");
    // The per-km charge is known to be typed here, because the check above returned otherwise. A
    // maximum of 0 skips this comparison but not the next one, which refuses a minimum of 5
    // against a maximum of 0.
    if (own && minimum && maximum && amount(input.perKmCharge) > amount(input.maximumCharge) &&
        amount(input.maximumCharge) != 0)
        return QStringLiteral("per_km_charge_can_not_be_more_then_maximum_charge");
    if (own && minimum && maximum && amount(input.minimumCharge) > amount(input.maximumCharge))
        return QStringLiteral("minimum_charge_can_not_be_more_then_maximum_charge");
    if (refMissing(&StoreLanguageTexts::metaTitle)) return QStringLiteral("enter_meta_title");
    if (refMissing(&StoreLanguageTexts::metaDescription))
        return QStringLiteral("enter_meta_description");
    if (!input.switches.veg && !input.switches.nonVeg)
        return QStringLiteral("select_at_least_one_food_type");
    if (input.switches.gst && !given(input.gstCode)) return QStringLiteral("enter_gst_code");
    // Comes last, so a missing maximum is reported only once the meta texts, food type and GST
    // code pass. The comparisons above require a typed maximum and let a blank one through to
    // here.
    if (own && minimum && perKm && !maximum) return QStringLiteral("enter_maximum_delivery_fee");
    return std::nullopt;
}

QList<Translation> translations(const StoreFormInput& input) {
    QList<QStringList> texts;
    texts.reserve(input.texts.size());
    // The order of these four fields must match the keys passed below, since the texts are paired
    // with them by position.
    for (const StoreLanguageTexts& t : input.texts)
        texts.append({t.name, t.address, t.metaTitle, t.metaDescription});
    return translationsWithFallback(
        input.languageKeys,
        {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("meta_title"),
         QStringLiteral("meta_description")},
        texts);
}

QStringList cuisineIds(const QList<int>& selected, const std::optional<CuisineModel>& cuisines,
                       bool listLoaded, const std::optional<QList<Cuisine>>& storeCuisines) {
    QStringList out;
    // Positions mean nothing without the list, so the ids come from the store's record and the
    // selection is ignored.
    if (!listLoaded) {
        for (const Cuisine& cuisine : storeCuisines.value_or(QList<Cuisine>()))
            if (cuisine.id) out.append(QString::number(*cuisine.id));
        return out;
    }
    const QList<Cuisines> list =
        cuisines ? cuisines->cuisines.value_or(QList<Cuisines>()) : QList<Cuisines>();
    // The selection holds positions, not ids: with list ids 4, 9, 7 and positions 2, 0 the result
    // is "7", "4". A position outside the list, or a cuisine without an id, is skipped.
    for (const int position : selected) {
        if (position < 0 || position >= list.size() || !list.at(position).id) continue;
        out.append(QString::number(*list.at(position).id));
    }
    return out;
}

// The language texts are not written here; translations() carries them.
void writeInto(Restaurant& restaurant, const StoreFormInput& input) {
    const StoreFormSwitches& s = input.switches;
    restaurant.phone = input.contactNumber.trimmed();
    // Parsed without a blank check, unlike the charges below; refusal turns a blank minimum order
    // away.
    restaurant.minimumOrder = amount(input.minimumOrder);
    restaurant.gstStatus = s.gst;
    restaurant.gstCode = input.gstCode.trimmed();
    // A blank charge is stored as absent, clearing an earlier value, and this happens whether or
    // not the store delivers itself.
    restaurant.minimumShippingCharge = amountOrAbsent(input.minimumCharge);
    restaurant.maximumShippingCharge = amountOrAbsent(input.maximumCharge);
    restaurant.perKmShippingCharge = amountOrAbsent(input.perKmCharge);
    restaurant.veg = s.veg ? 1 : 0;
    restaurant.nonVeg = s.nonVeg ? 1 : 0;
    restaurant.instantOrder = s.instantOrder;
    restaurant.scheduleOrder = s.scheduleOrder;
    restaurant.isExtraPackagingActive = s.extraPackagingActive;
    restaurant.extraPackagingStatus = s.extraPackagingMode;
    restaurant.halalTagStatus = s.halal;
    // Unlike the delivery charges, a blank packaging amount is stored as 0.
    restaurant.extraPackagingAmount = amountOrAbsent(input.extraPackagingAmount).value_or(0);
}

}  // namespace StoreSettingsSave
