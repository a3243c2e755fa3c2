/*
 * Maps the image base addresses between JSON and optional texts, using the same key for a field in
 * both directions. Reading checks the shape of the whole value first and then takes each key by
 * itself, so one missing address does not affect the others. The addresses are kept as they were
 * received, with no check that they are well formed and no trimming of a trailing slash.
 */
#include "common/models/base_urls.h"

#include "util/json.h"
#include "util/json_reader.h"

// The object check comes before the reader is used, and its label names this part of the answer.
BaseUrls BaseUrls::fromJson(const Json& json) {
    json::requireObject(json, "base_urls");
    const JsonReader r(json);
    BaseUrls b;
    b.productImageUrl = r.text("product_image_url");
    b.customerImageUrl = r.text("customer_image_url");
    b.bannerImageUrl = r.text("banner_image_url");
    b.categoryImageUrl = r.text("category_image_url");
    b.reviewImageUrl = r.text("review_image_url");
    b.notificationImageUrl = r.text("notification_image_url");
    b.restaurantImageUrl = r.text("restaurant_image_url");
    b.vendorImageUrl = r.text("vendor_image_url");
    b.restaurantCoverPhotoUrl = r.text("restaurant_cover_photo_url");
    b.deliveryManImageUrl = r.text("delivery_man_image_url");
    b.chatImageUrl = r.text("chat_image_url");
    b.campaignImageUrl = r.text("campaign_image_url");
    b.businessLogoUrl = r.text("business_logo_url");
    b.orderAttachmentUrl = r.text("order_attachment_url");
    b.gatewayImageUrl = r.text("gateway_image_url");
    return b;
}

// Every key is assigned, so the output has the same set of keys whether or not the addresses are
// present. A new field needs a line here and one in fromJson(), under the same key.
Json BaseUrls::toJson() const {
    using json::orNull;
    Json j = Json::object();
    j["product_image_url"] = orNull(productImageUrl);
    j["customer_image_url"] = orNull(customerImageUrl);
    j["banner_image_url"] = orNull(bannerImageUrl);
    j["category_image_url"] = orNull(categoryImageUrl);
    j["review_image_url"] = orNull(reviewImageUrl);
    j["notification_image_url"] = orNull(notificationImageUrl);
    j["restaurant_image_url"] = orNull(restaurantImageUrl);
    j["vendor_image_url"] = orNull(vendorImageUrl);
    j["restaurant_cover_photo_url"] = orNull(restaurantCoverPhotoUrl);
    j["delivery_man_image_url"] = orNull(deliveryManImageUrl);
    j["chat_image_url"] = orNull(chatImageUrl);
    j["campaign_image_url"] = orNull(campaignImageUrl);
    j["business_logo_url"] = orNull(businessLogoUrl);
    j["order_attachment_url"] = orNull(orderAttachmentUrl);
    j["gateway_image_url"] = orNull(gatewayImageUrl);
    return j;
}
