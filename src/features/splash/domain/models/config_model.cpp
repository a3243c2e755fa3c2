/*
 * Translates the server's configuration reply into a ConfigModel and a ConfigModel back into JSON.
 * Reading goes through one JsonReader over the whole reply, with nested objects and lists left to
 * their own types. Optional parts stay absent rather than being given defaults, apart from two
 * version numbers and one flag. The two directions are not exact mirrors: some keys and one nested
 * object are written in a different form from the one read.
 */
#include "features/splash/domain/models/config_model.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

namespace {

// Only the number 1 means a photo proof is asked for; true, "1" and anything else do not.
bool isNumberOne(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    // The checks run in this order so that a missing key is never dereferenced and get<double>()
    // is never asked of a text. Both 1 and 1.0 pass, while 2 does not.
    return v && v->is_number() && v->get<double>() == 1.0;
}

}  // namespace

// Fills a local model and returns it only when every read has succeeded. A JsonReadError on the
// way therefore leaves no half-filled model behind; SplashController::getConfigData() catches it
// and keeps the configuration it had.
ConfigModel ConfigModel::fromJson(const Json& json) {
    using config_json::anyText;
    const JsonReader r(json);
    ConfigModel c;
    c.businessName = r.text("business_name");
    c.logo = r.text("logo");
    c.address = r.text("address");
    c.phone = r.text("phone");
    c.email = r.text("email");
    // May stay absent, which toJson() tests before it writes the key.
    c.baseUrls = config_json::record<BaseUrls>(r, "base_urls");
    c.currencySymbol = r.text("currency_symbol");
    c.cashOnDelivery = r.boolean("cash_on_delivery");
    // The nested object wins whenever it is there: the top-level flag is not consulted even if the
    // nested one lacks "digital_payment". With {"digital_payment_info": {"digital_payment":
    // false}, "digital_payment": true} the result is false.
    if (auto info = r.object("digital_payment_info")) {
        c.digitalPayment = JsonReader(*info).boolean("digital_payment");
    } else {
        c.digitalPayment = r.boolean("digital_payment");
    }
    c.termsAndConditions = r.text("terms_and_conditions");
    c.privacyPolicy = r.text("privacy_policy");
    c.aboutUs = r.text("about_us");
    c.country = r.text("country");
    c.defaultLocation = config_json::record<DefaultLocation>(r, "default_location");
    c.appUrl = r.text("app_url");
    c.customerVerification = r.boolean("customer_verification");
    c.orderDeliveryVerification = r.boolean("order_delivery_verification");
    c.currencySymbolDirection = r.text("currency_symbol_direction");
    // A whole number, separate from the Windows minimum below, which is the one SplashRouter
    // compares at the start.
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
    c.maintenanceMode = r.boolean("maintenance_mode");
    c.appUrlAndroidRestaurant = r.text("app_url_android_restaurant");
    c.appUrlIosRestaurant = r.text("app_url_ios_restaurant");
    c.appUrlWindowsRestaurant = r.text("app_url_windows_restaurant");
    // These two versions are compared with the running one through VersionHelper::isOlderThan().
    // The minimum decides in SplashRouter whether the start ends at the update screen; the latest
    // decides the answer of SplashController::updateAvailable().
    c.appMinimumVersionWindowsRestaurant = anyText(r, "app_minimum_version_windows_restaurant");
    c.appLatestVersionWindowsRestaurant = anyText(r, "app_latest_version_windows_restaurant");
    c.appLatestVersionChangelogWindowsRestaurant =
        anyText(r, "app_latest_version_changelog_windows_restaurant");
    c.language = config_json::records<Language>(r, "language");
    c.scheduleOrderSlotDuration = r.integer("schedule_order_slot_duration");
    c.digitAfterDecimalPoint = r.integer("digit_after_decimal_point");
    c.footerText = anyText(r, "footer_text");
    // A missing number becomes 0 here and for iOS below, so these two members hold a number in
    // every case and cannot tell "absent" from a real 0.
    c.appMinimumVersionAndroidRestaurant =
        r.number("app_minimum_version_android_restaurant").value_or(0);
    c.appMinimumVersionIosRestaurant = r.number("app_minimum_version_ios_restaurant").value_or(0);
    c.takeAway = r.boolean("take_away");
    c.additionalChargeName = anyText(r, "additional_charge_name");
    // A missing key gives false, so unlike the other flags this one has no absent state.
    c.dmPictureUploadStatus = isNumberOne(r, "dm_picture_upload_status");
    c.activePaymentMethodList = config_json::records<PaymentBody>(r, "active_payment_method_list");
    c.restaurantAdditionalJoinUsPageData = config_json::record<RestaurantAdditionalJoinUsPageData>(
        r, "restaurant_additional_join_us_page_data");
    c.disbursementType = anyText(r, "disbursement_type");
    // Left absent when the server names no amount, so that "no minimum given" differs from a
    // minimum of 0.
    c.minAmountToPayRestaurant = r.number("min_amount_to_pay_restaurant");
    c.restaurantReviewReply = r.boolean("restaurant_review_reply");
    c.extraPackagingCharge = r.boolean("extra_packaging_charge");
    return c;
}

// Plain values are written in every case, through value(), while nested objects and lists get a
// key only when they are present. A reader of the result must therefore expect some keys to be
// missing altogether.
Json ConfigModel::toJson() const {
    using config_json::value;
    Json j = Json::object();
    j["business_name"] = value(businessName);
    j["logo"] = value(logo);
    j["address"] = value(address);
    j["phone"] = value(phone);
    j["email"] = value(email);
    if (baseUrls) j["base_urls"] = baseUrls->toJson();
    j["currency_symbol"] = value(currencySymbol);
    j["cash_on_delivery"] = value(cashOnDelivery);
    // Written flat, without the "digital_payment_info" object; fromJson() reads this form through
    // its fallback.
    j["digital_payment"] = value(digitalPayment);
    j["terms_and_conditions"] = value(termsAndConditions);
    j["privacy_policy"] = value(privacyPolicy);
    j["about_us"] = value(aboutUs);
    j["country"] = value(country);
    if (defaultLocation) j["default_location"] = defaultLocation->toJson();
    j["app_url"] = value(appUrl);
    j["customer_verification"] = value(customerVerification);
    j["order_delivery_verification"] = value(orderDeliveryVerification);
    j["currency_symbol_direction"] = value(currencySymbolDirection);
    j["app_minimum_version"] = value(appMinimumVersion);
    j["demo"] = value(demo);
    j["schedule_order"] = value(scheduleOrder);
    j["instant_order"] = value(instantOrder);
    j["order_confirmation_model"] = value(orderConfirmationModel);
    j["show_dm_earning"] = value(showDmEarning);
    j["canceled_by_deliveryman"] = value(canceledByDeliveryman);
    j["canceled_by_restaurant"] = value(canceledByRestaurant);
    j["timeformat"] = value(timeformat);
    j["toggle_veg_non_veg"] = value(toggleVegNonVeg);
    j["toggle_dm_registration"] = value(toggleDmRegistration);
    j["toggle_restaurant_registration"] = value(toggleRestaurantRegistration);
    j["maintenance_mode"] = value(maintenanceMode);
    // From here the platform keys drop the "_restaurant" ending they have in the server's reply:
    // appUrlWindowsRestaurant is read from "app_url_windows_restaurant" and written as
    // "app_url_windows". Code that reads this output must use the short names.
    j["app_url_android"] = value(appUrlAndroidRestaurant);
    j["app_url_ios"] = value(appUrlIosRestaurant);
    j["app_url_windows"] = value(appUrlWindowsRestaurant);
    j["app_minimum_version_windows"] = value(appMinimumVersionWindowsRestaurant);
    j["app_latest_version_windows"] = value(appLatestVersionWindowsRestaurant);
    j["app_latest_version_changelog_windows"] = value(appLatestVersionChangelogWindowsRestaurant);
    // Presence is tested, not length: a list that is present but empty still gets its key.
    if (language) j["language"] = config_json::list(*language);
    j["schedule_order_slot_duration"] = value(scheduleOrderSlotDuration);
    j["digit_after_decimal_point"] = value(digitAfterDecimalPoint);
    j["footer_text"] = value(footerText);
    // Needs no value(), since fromJson() has already replaced a missing number with 0.
    j["app_minimum_version_android"] = appMinimumVersionAndroidRestaurant;
    j["app_minimum_version_ios"] = appMinimumVersionIosRestaurant;
    j["take_away"] = value(takeAway);
    j["additional_charge_name"] = value(additionalChargeName);
    j["dm_picture_upload_status"] = dmPictureUploadStatus;
    if (activePaymentMethodList) {
        j["active_payment_method_list"] = config_json::list(*activePaymentMethodList);
    }
    if (restaurantAdditionalJoinUsPageData) {
        j["restaurant_additional_join_us_page_data"] = restaurantAdditionalJoinUsPageData->toJson();
    }
    j["disbursement_type"] = value(disbursementType);
    j["min_amount_to_pay_restaurant"] = value(minAmountToPayRestaurant);
    j["restaurant_review_reply"] = value(restaurantReviewReply);
    j["extra_packaging_charge"] = value(extraPackagingCharge);
    return j;
}
