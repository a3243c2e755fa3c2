/*
 * Sets the operations AddonGroupController is written against, so that it depends on neither the
 * repository nor the REST client.
 */
#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/addon_group/domain/models/addon_group.h"
#include "util/json_fwd.h"

// The add-on groups as the controller uses them; see AddonGroupRepositoryInterface.
class AddonGroupServiceInterface {
public:
    virtual ~AddonGroupServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<AddonGroup>>> getAddonGroupList() = 0;
    virtual QCoro::Task<bool> addAddonGroup(AddonGroup group) = 0;
    // Takes the finished JSON body, unlike addAddonGroup, which takes the group itself.
    virtual QCoro::Task<bool> updateAddonGroup(Json body) = 0;
    virtual QCoro::Task<bool> deleteAddonGroup(qint64 id) = 0;
};
