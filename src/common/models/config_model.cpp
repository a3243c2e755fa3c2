/*
 * Translates the back end's configuration between JSON and ConfigModel. Reading goes key by key
 * through one JsonReader, hands nested objects and lists to their own types, and settles the few
 * values that have a fallback or two possible places. Writing starts from an empty object: plain
 * optional values get their key even when absent, while absent nested objects and lists are left
 * out. The two directions are separate lists of keys, so a new setting has to be added to both.
 */
#include "common/models/config_model.h"

#include "util/json.h"
#include "util/json_reader.h"

// The model is filled in a local and returned only at the end, so an exception from any key leaves
// the caller with no half-read configuration.
ConfigModel ConfigModel::fromJson(const Json& json) {
    json::requireObject(json, "configuration");
    const JsonReader r(json);
    ConfigModel c;
    c.businessName = r.text("business_name");
    c.logo = r.text("logo");
    c.address = r.text("address");
    c.phone = r.text("phone");
    c.email = r.text("email");
    // The nested type reads its own keys; an error in there makes the whole configuration fail,
    // not just this part.
    c.baseUrls = r.record<BaseUrls>("base_urls");
    c.currencySymbol = r.text("currency_symbol");
    c.cashOnDelivery = r.boolean("cash_on_delivery");
    // The nested object takes precedence over the flat key. With {"digital_payment_info":
    // {"digital_payment": true}, "digital_payment": false} the result is true. Once the object is
    // found the flat key is not consulted, even if the object lacks the value.
    if (auto info = r.object("digital_payment_info")) {
        c.digitalPayment = JsonReader(*info).boolean("digital_payment");
    } else {
        // Reached only when no nested object was found; toJson() writes this flat form.
        c.digitalPayment = r.boolean("digital_payment");
    }
    c.termsAndConditions = r.text("terms_and_conditions");
    c.privacyPolicy = r.text("privacy_policy");
    c.aboutUs = r.text("about_us");
    c.country = r.text("country");
    c.defaultLocation = r.record<DefaultLocation>("default_location");
    c.appUrl = r.text("app_url");
    c.customerVerification = r.boolean("customer_verification");
    c.orderDeliveryVerification = r.boolean("order_delivery_verification");
    c.currencySymbolDirection = r.text("currency_symbol_direction");
    // A whole number here, while the Android and iOS minimums below are doubles and the Windows
    // one is text, so the versions cannot share one comparison.
    c.appMinimumVersion = r.integer("app_minimum_version");
    c.demo = r.boolean("demo");
    c.scheduleOrder = r.boolean("schedule_order");
    c.instantOrder = r.boolean("instant_order");
    c.orderConfirmationModel = anyText(r, "order_confirmation_model");
    c.showDmEarning = r.boolean("show_dm_earning");
    c.canceledByDeliveryman = r.boolean("canceled_by_deliveryman");
    c.canceledByRestaurant = r.boolean("canceled_by_restaurant");
    c.timeformat = r.text("timeformat");
    c.toggleVegNonVeg = r.boolean("toggle_veg_non_veg");
    c.toggleDmRegistration = r.boolean("toggle_dm_registration");
    c.toggleRestaurantRegistration = r.boolean("toggle_restaurant_registration");
    // Absence is kept as none here; isMaintenance() is what turns it into false.
    c.maintenanceMode = r.boolean("maintenance_mode");
    c.appUrlAndroidRestaurant = r.text("app_url_android_restaurant");
    c.appUrlIosRestaurant = r.text("app_url_ios_restaurant");
    c.appUrlWindowsRestaurant = r.text("app_url_windows_restaurant");
    // Versions held as text must not be compared as plain strings: "10" sorts before "9".
    c.appMinimumVersionWindowsRestaurant = anyText(r, "app_minimum_version_windows_restaurant");
    c.appLatestVersionWindowsRestaurant = anyText(r, "app_latest_version_windows_restaurant");
    c.appLatestVersionChangelogWindowsRestaurant =
        anyText(r, "app_latest_version_changelog_windows_restaurant");
    // None and an empty list are different results, and toJson() keeps them apart.
    c.language = r.records<Language>("language");
    c.scheduleOrderSlotDuration = r.integer("schedule_order_slot_duration");
    // Zero is a real setting, prices without decimals, so a missing value stays none and the
    // reader of the field has to choose its own default.
    c.digitAfterDecimalPoint = r.integer("digit_after_decimal_point");
    c.footerText = anyText(r, "footer_text");
    // A missing minimum becomes 0, which no longer differs from a 0 that was sent. As a lower
    // bound, 0 demands nothing of any version above it.
    c.appMinimumVersionAndroidRestaurant =
        r.number("app_minimum_version_android_restaurant").value_or(0);
    c.appMinimumVersionIosRestaurant = r.number("app_minimum_version_ios_restaurant").value_or(0);
    c.takeAway = r.boolean("take_away");
    c.additionalChargeName = anyText(r, "additional_charge_name");
    // Ends as a plain bool, so a missing value and a number such as 2 both give false.
    c.dmPictureUploadStatus = r.numberOne("dm_picture_upload_status");
    c.activePaymentMethodList = r.records<PaymentBody>("active_payment_method_list");
    c.restaurantAdditionalJoinUsPageData =
        r.record<RestaurantAdditionalJoinUsPageData>("restaurant_additional_join_us_page_data");
    c.disbursementType = anyText(r, "disbursement_type");
    c.minAmountToPayRestaurant = r.number("min_amount_to_pay_restaurant");
    c.restaurantReviewReply = r.boolean("restaurant_review_reply");
    c.extraPackagingCharge = r.boolean("extra_packaging_charge");
    return c;
}

// Builds a fresh object from the current fields and leaves the model unchanged.
Json ConfigModel::toJson() const {
    using json::orNull;
    Json j = Json::object();
    j["business_name"] = orNull(businessName);
    j["logo"] = orNull(logo);
    j["address"] = orNull(address);
    j["phone"] = orNull(phone);
    j["email"] = orNull(email);
    // Skipped when absent, unlike the plain values around it: a model with only a business name
    // yields a "logo" key but no "base_urls" key.
    if (baseUrls) j["base_urls"] = baseUrls->toJson();
    j["currency_symbol"] = orNull(currencySymbol);
    j["cash_on_delivery"] = orNull(cashOnDelivery);
    // Written at the top level whichever of the two places it was read from, so the nested object
    // is not reproduced.
    j["digital_payment"] = orNull(digitalPayment);
    j["terms_and_conditions"] = orNull(termsAndConditions);
    j["privacy_policy"] = orNull(privacyPolicy);
    j["about_us"] = orNull(aboutUs);
    j["country"] = orNull(country);
    if (defaultLocation) j["default_location"] = defaultLocation->toJson();
    j["app_url"] = orNull(appUrl);
    j["customer_verification"] = orNull(customerVerification);
    j["order_delivery_verification"] = orNull(orderDeliveryVerification);
    j["currency_symbol_direction"] = orNull(currencySymbolDirection);
    j["app_minimum_version"] = orNull(appMinimumVersion);
    j["demo"] = orNull(demo);
    j["schedule_order"] = orNull(scheduleOrder);
    j["instant_order"] = orNull(instantOrder);
    j["order_confirmation_model"] = orNull(orderConfirmationModel);
    j["show_dm_earning"] = orNull(showDmEarning);
    j["canceled_by_deliveryman"] = orNull(canceledByDeliveryman);
    j["canceled_by_restaurant"] = orNull(canceledByRestaurant);
    j["timeformat"] = orNull(timeformat);
    j["toggle_veg_non_veg"] = orNull(toggleVegNonVeg);
    j["toggle_dm_registration"] = orNull(toggleDmRegistration);
    j["toggle_restaurant_registration"] = orNull(toggleRestaurantRegistration);
    j["maintenance_mode"] = orNull(maintenanceMode);
    j["app_url_android"] = orNull(appUrlAndroidRestaurant);
    j["app_url_ios"] = orNull(appUrlIosRestaurant);
    j["app_url_windows"] = orNull(appUrlWindowsRestaurant);
    j["app_minimum_version_windows"] = orNull(appMinimumVersionWindowsRestaurant);
    j["app_latest_version_windows"] = orNull(appLatestVersionWindowsRestaurant);
    j["app_latest_version_changelog_windows"] = orNull(appLatestVersionChangelogWindowsRestaurant);
    // Tests presence, not size: an empty list still gets its key, and only an absent one is
    // omitted.
    if (language) j["language"] = json::list(*language);
    j["schedule_order_slot_duration"] = orNull(scheduleOrderSlotDuration);
    j["digit_after_decimal_point"] = orNull(digitAfterDecimalPoint);
    j["footer_text"] = orNull(footerText);
    // These two are not optional, so a minimum that was missing on reading is written as the
    // number 0.
    j["app_minimum_version_android"] = appMinimumVersionAndroidRestaurant;
    j["app_minimum_version_ios"] = appMinimumVersionIosRestaurant;
    j["take_away"] = orNull(takeAway);
    j["additional_charge_name"] = orNull(additionalChargeName);
    j["dm_picture_upload_status"] = dmPictureUploadStatus;
    if (activePaymentMethodList) {
        j["active_payment_method_list"] = json::list(*activePaymentMethodList);
    }
    // Dereferencing is allowed only inside this test, because the optional may be empty.
    if (restaurantAdditionalJoinUsPageData) {
        j["restaurant_additional_join_us_page_data"] = restaurantAdditionalJoinUsPageData->toJson();
    }
    j["disbursement_type"] = orNull(disbursementType);
    j["min_amount_to_pay_restaurant"] = orNull(minAmountToPayRestaurant);
    j["restaurant_review_reply"] = orNull(restaurantReviewReply);
    j["extra_packaging_charge"] = orNull(extraPackagingCharge);
    return j;
}
