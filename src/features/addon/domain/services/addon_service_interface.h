#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/add_ons.h"
#include "util/json_fwd.h"

// The add-ons as the controller uses them; see AddonRepositoryInterface.
class AddonServiceInterface {
public:
    virtual ~AddonServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<AddOns>>> getAddonList() = 0;
    // The id of every add-on, in list order; an add-on without id leaves an empty entry, so
    // positions in both lists stay aligned.
    virtual QList<std::optional<qint64>> prepareAddonIds(const QList<AddOns>& addons) const = 0;
    virtual QCoro::Task<bool> addAddon(AddOns addon) = 0;
    virtual QCoro::Task<bool> updateAddon(Json body) = 0;
    virtual QCoro::Task<bool> deleteAddon(qint64 id) = 0;
};
