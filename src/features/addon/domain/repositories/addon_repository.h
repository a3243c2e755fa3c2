/*
 * Declares the coroutine-based repository through which add-ons are listed, stored, changed and
 * deleted. It keeps a reference to the ApiClient it is given, so that client must outlive the
 * repository.
 */
#pragma once

#include "features/addon/domain/repositories/addon_repository_interface.h"

class ApiClient;

class AddonRepository final : public AddonRepositoryInterface {
public:
    explicit AddonRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<AddOns>>> getAddonList() override;
    QCoro::Task<bool> addAddon(AddOns addon) override;
    QCoro::Task<bool> updateAddon(Json body) override;
    QCoro::Task<bool> deleteAddon(qint64 id) override;

    QCoro::Task<Json> getList(std::optional<int> offset) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

private:
    ApiClient& _apiClient;
};
