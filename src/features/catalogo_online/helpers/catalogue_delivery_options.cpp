/*
 * Reads the two delivery flags out of a store record and writes them into a copy of it, and picks
 * the cuisine ids and translations for the update. It works on the values passed in and sends
 * nothing itself.
 */
#include "features/catalogo_online/helpers/catalogue_delivery_options.h"

#include "features/restaurant/helpers/store_settings_save.h"

CatalogueDeliveryOptions CatalogueDeliveryOptions::of(const Restaurant& restaurant) {
    CatalogueDeliveryOptions o;
    o.takeAway = restaurant.takeAway.value_or(true);
    o.delivery = restaurant.delivery.value_or(true);
    return o;
}

// The parameter is taken by value, which makes the copy. Both flags hold a value afterwards, even
// where the record had none.
Restaurant CatalogueDeliveryOptions::appliedTo(Restaurant restaurant) const {
    restaurant.takeAway = takeAway;
    restaurant.delivery = delivery;
    return restaurant;
}

QStringList CatalogueDeliveryOptions::cuisineIds(const Restaurant& restaurant) {
    // Without a loaded cuisine list the store's own cuisines are what goes out.
    return StoreSettingsSave::cuisineIds({}, std::nullopt, false, restaurant.cuisine);
}

QList<Translation> CatalogueDeliveryOptions::translations(const Restaurant& restaurant) {
    return restaurant.translations.value_or(QList<Translation>());
}
