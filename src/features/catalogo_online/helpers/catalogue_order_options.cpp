/*
 * Copies the order options from a store record into a plain struct and turns that struct into the
 * key and value pairs of an update. The two functions have to cover the same fields: one left out
 * of of() would keep its default and be sent in place of the stored value.
 */
#include "features/catalogo_online/helpers/catalogue_order_options.h"

#include "features/profile/domain/models/restaurant.h"

CatalogueOrderOptions CatalogueOrderOptions::of(const Restaurant& restaurant) {
    CatalogueOrderOptions o;
    o.requireLoginToOrder = restaurant.requireLoginToOrder;
    o.blockOrdersOutsideHours = restaurant.blockOrdersOutsideHours;
    o.newOrderNotificationEnabled = restaurant.newOrderNotificationEnabled;
    o.newOrderSoundEnabled = restaurant.newOrderSoundEnabled;
    o.newOrderSoundContinuous = restaurant.newOrderSoundContinuous;
    return o;
}

// The whole set goes out each time, changed or not.
OrderOptions CatalogueOrderOptions::toSend() const {
    return {
        {QStringLiteral("require_login_to_order"), requireLoginToOrder},
        {QStringLiteral("block_orders_outside_hours"), blockOrdersOutsideHours},
        {QStringLiteral("new_order_notification_enabled"), newOrderNotificationEnabled},
        {QStringLiteral("new_order_sound_enabled"), newOrderSoundEnabled},
        {QStringLiteral("new_order_sound_continuous"), newOrderSoundContinuous},
    };
}
