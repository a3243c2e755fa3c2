#pragma once

#include "features/restaurant/controllers/store_settings_controller.h"

struct Restaurant;

// The five order options of the online catalogue: two rules the public page applies and the
// three ways the store hears of a new catalogue order. The defaults are those of a store record
// that holds none.
struct CatalogueOrderOptions final {
    bool requireLoginToOrder = false;
    bool blockOrdersOutsideHours = true;
    bool newOrderNotificationEnabled = true;
    bool newOrderSoundEnabled = true;
    // Kept, and sent, while the sound is off: the row only greys out.
    bool newOrderSoundContinuous = false;

    static CatalogueOrderOptions of(const Restaurant& restaurant);
    // The body's keys and values, in the order they are sent.
    OrderOptions toSend() const;
    // The continuous sound may be changed only while the sound is on.
    bool continuousEditable() const { return newOrderSoundEnabled; }

    bool operator==(const CatalogueOrderOptions&) const = default;
};
