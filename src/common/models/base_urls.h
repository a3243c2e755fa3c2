/*
 * Holds one optional base address per kind of image, so that a base the server left out differs
 * from an empty one. Code that builds an image's address has to test the base it needs, since
 * having a BaseUrls promises none of them.
 */
#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// Base addresses of stored images; an image's address is its kind's base, "/" and its file name.
struct BaseUrls final {
    std::optional<QString> productImageUrl;
    std::optional<QString> customerImageUrl;
    std::optional<QString> bannerImageUrl;
    std::optional<QString> categoryImageUrl;
    std::optional<QString> reviewImageUrl;
    std::optional<QString> notificationImageUrl;
    std::optional<QString> restaurantImageUrl;
    std::optional<QString> vendorImageUrl;
    std::optional<QString> restaurantCoverPhotoUrl;
    std::optional<QString> deliveryManImageUrl;
    std::optional<QString> chatImageUrl;
    std::optional<QString> campaignImageUrl;
    std::optional<QString> businessLogoUrl;
    std::optional<QString> orderAttachmentUrl;
    std::optional<QString> gatewayImageUrl;

    // Returns a new value and keeps no reference to the JSON it was given.
    static BaseUrls fromJson(const Json& json);
    Json toJson() const;
};
