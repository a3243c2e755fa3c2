/*
 * Copies the image base addresses between the configuration's "base_urls" object and a BaseUrls
 * value. Both directions are flat lists that pair one key with one member, and they use the same
 * fifteen keys. ConfigModel calls toJson() when it writes its own object.
 */
#include "features/splash/domain/models/base_urls.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

// Each key is the member's name in snake case, so "product_image_url" fills productImageUrl. The
// addresses are taken as they come; nothing here checks them or joins them to a file name.
BaseUrls BaseUrls::fromJson(const Json& json) {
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

// Sets every key, whether or not the member holds a text; value() settles how an absent one is
// written. A new address needs its line here and in fromJson(), or it is lost in one direction.
Json BaseUrls::toJson() const {
    using config_json::value;
    Json j = Json::object();
    j["product_image_url"] = value(productImageUrl);
    j["customer_image_url"] = value(customerImageUrl);
    j["banner_image_url"] = value(bannerImageUrl);
    j["category_image_url"] = value(categoryImageUrl);
    j["review_image_url"] = value(reviewImageUrl);
    j["notification_image_url"] = value(notificationImageUrl);
    j["restaurant_image_url"] = value(restaurantImageUrl);
    j["vendor_image_url"] = value(vendorImageUrl);
    j["restaurant_cover_photo_url"] = value(restaurantCoverPhotoUrl);
    j["delivery_man_image_url"] = value(deliveryManImageUrl);
    j["chat_image_url"] = value(chatImageUrl);
    j["campaign_image_url"] = value(campaignImageUrl);
    j["business_logo_url"] = value(businessLogoUrl);
    j["order_attachment_url"] = value(orderAttachmentUrl);
    j["gateway_image_url"] = value(gatewayImageUrl);
    return j;
}
