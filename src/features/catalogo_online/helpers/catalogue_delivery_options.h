#pragma once

#include <QList>
#include <QStringList>

#include "common/models/translation.h"
#include "features/profile/domain/models/restaurant.h"

// How the catalogue's customers receive their orders: take-away and delivery, two flags of the
// store record, each on when the record holds none.
struct CatalogueDeliveryOptions final {
    bool takeAway = true;
    bool delivery = true;

    static CatalogueDeliveryOptions of(const Restaurant& restaurant);

    // A copy of the record with the two flags set: the profile's own record is changed only by
    // the reload that follows a stored update.
    Restaurant appliedTo(Restaurant restaurant) const;
    // What the store update sends with the record: its own cuisines' ids as text, in order, and
    // its own translations.
    static QStringList cuisineIds(const Restaurant& restaurant);
    static QList<Translation> translations(const Restaurant& restaurant);
};
