/*
 * Declares the add-on service between its callers and the repository. Fetching and changing are
 * awaited coroutines, while the id list is computed at once from the list passed in.
 */
#pragma once

#include "features/addon/domain/services/addon_service_interface.h"

class AddonRepositoryInterface;

// Hands every call to the repository unchanged.
class AddonService final : public AddonServiceInterface {
public:
    explicit AddonService(AddonRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<AddOns>>> getAddonList() override;
    QList<std::optional<qint64>> prepareAddonIds(const QList<AddOns>& addons) const override;
    QCoro::Task<bool> addAddon(AddOns addon) override;
    QCoro::Task<bool> updateAddon(Json body) override;
    QCoro::Task<bool> deleteAddon(qint64 id) override;

private:
    // Held by reference and not owned, so it must outlive the service.
    AddonRepositoryInterface& _repository;
};
