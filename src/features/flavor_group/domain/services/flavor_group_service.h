/*
 * Declares the concrete service behind FlavorGroupServiceInterface. It holds the repository by
 * reference and does not own it, so the repository must outlive the service and the tasks it has
 * started.
 */
#pragma once

#include "features/flavor_group/domain/services/flavor_group_service_interface.h"

class FlavorGroupRepositoryInterface;

// Hands every call to the repository unchanged.
class FlavorGroupService final : public FlavorGroupServiceInterface {
public:
    explicit FlavorGroupService(FlavorGroupRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<FlavorGroup>>> getFlavorGroupList() override;
    QCoro::Task<bool> addFlavorGroup(FlavorGroup group) override;
    QCoro::Task<bool> updateFlavorGroup(Json body) override;
    QCoro::Task<bool> deleteFlavorGroup(qint64 id) override;

private:
    FlavorGroupRepositoryInterface& _repository;
};
