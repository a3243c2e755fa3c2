/*
 * Sets the asynchronous contract for reading and changing flavour groups. The list comes as an
 * optional, so no list at all stays distinct from a list with no groups, while the changes answer
 * with a bool.
 */
#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/flavor_group/domain/models/flavor_group.h"
#include "util/json_fwd.h"

// The flavour groups as the controller uses them; see FlavorGroupRepositoryInterface.
class FlavorGroupServiceInterface {
public:
    virtual ~FlavorGroupServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<FlavorGroup>>> getFlavorGroupList() = 0;
    virtual QCoro::Task<bool> addFlavorGroup(FlavorGroup group) = 0;
    virtual QCoro::Task<bool> updateFlavorGroup(Json body) = 0;
    virtual QCoro::Task<bool> deleteFlavorGroup(qint64 id) = 0;
};
