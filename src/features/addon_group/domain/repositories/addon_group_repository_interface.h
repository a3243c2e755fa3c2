#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/addon_group/domain/models/addon_group.h"
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// The store's add-on groups on the back end. Failed answers have been reported by the REST client
// when these see them. Of the generic operations, getList is the group list (its JSON, null on
// failure) and deleteItem the deletion (a JSON boolean).
class AddonGroupRepositoryInterface : public RepositoryInterface {
public:
    ~AddonGroupRepositoryInterface() override = default;

    // In the server's order; none when the request failed.
    virtual QCoro::Task<std::optional<QList<AddonGroup>>> getAddonGroupList() = 0;
    virtual QCoro::Task<bool> addAddonGroup(AddonGroup group) = 0;
    virtual QCoro::Task<bool> updateAddonGroup(Json body) = 0;
    virtual QCoro::Task<bool> deleteAddonGroup(qint64 id) = 0;
};
