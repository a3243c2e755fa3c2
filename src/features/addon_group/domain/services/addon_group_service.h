/*
 * Declares the service that stands between the controller and the repository interface, keeping no
 * state but a reference.
 */
#pragma once

#include "features/addon_group/domain/services/addon_group_service_interface.h"

class AddonGroupRepositoryInterface;

// Hands every call to the repository unchanged.
class AddonGroupService final : public AddonGroupServiceInterface {
public:
    explicit AddonGroupService(AddonGroupRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<AddonGroup>>> getAddonGroupList() override;
    QCoro::Task<bool> addAddonGroup(AddonGroup group) override;
    QCoro::Task<bool> updateAddonGroup(Json body) override;
    QCoro::Task<bool> deleteAddonGroup(qint64 id) override;

private:
    // Not owned; it must outlive the service and its running calls.
    AddonGroupRepositoryInterface& _repository;
};
