#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// The flavour groups on the back end. Failed answers have been reported by the REST client when
// these see them. Of the generic operations, getList is the group list (its JSON, null on
// failure) and deleteItem the deletion (a JSON boolean); the single-record read is not served.
class FlavorGroupRepositoryInterface : public RepositoryInterface {
public:
    ~FlavorGroupRepositoryInterface() override = default;

    // In the server's order; none when the request failed.
    virtual QCoro::Task<std::optional<QList<FlavorGroup>>> getFlavorGroupList() = 0;
    virtual QCoro::Task<bool> addFlavorGroup(FlavorGroup group) = 0;
    // The group's JSON, its id included.
    virtual QCoro::Task<bool> updateFlavorGroup(Json body) = 0;
    virtual QCoro::Task<bool> deleteFlavorGroup(qint64 id) = 0;
};
