#pragma once

class ProfileLoader;
class RestaurantController;
class ServerConfig;
class StoreSettingsController;

// What the review screens work with, built from the container by the feature's routes.
struct CustomerReviewScreenDeps final {
    // The review lists, their search and the reply; it must be there.
    StoreSettingsController* reviews = nullptr;
    // The catalogue's busy flag, set while a reply is sent; it must be there.
    RestaurantController* catalogue = nullptr;
    // Whose first restaurant's reviews are listed; none lists none.
    ProfileLoader* profile = nullptr;
    // The reply permission and the product pictures' address; none allows no reply.
    ServerConfig* config = nullptr;
};
