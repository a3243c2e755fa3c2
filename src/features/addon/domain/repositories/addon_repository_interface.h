#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/add_ons.h"
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// The store's add-ons on the back end. Failed answers have been reported by the REST client when
// these see them. Of the generic operations, getList is the add-on list (its JSON, null on
// failure) and deleteItem the deletion (a JSON boolean).
class AddonRepositoryInterface : public RepositoryInterface {
public:
    ~AddonRepositoryInterface() override = default;

    // In the server's order; none when the request failed.
    virtual QCoro::Task<std::optional<QList<AddOns>>> getAddonList() = 0;
    // Whether it was stored.
    virtual QCoro::Task<bool> addAddon(AddOns addon) = 0;
    virtual QCoro::Task<bool> updateAddon(Json body) = 0;
    virtual QCoro::Task<bool> deleteAddon(qint64 id) = 0;
};
