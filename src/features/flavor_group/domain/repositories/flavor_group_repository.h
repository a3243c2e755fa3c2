/*
 * Declares the flavour group repository that works over the REST client, with typed operations and
 * the generic ones built on them.
 */
#pragma once

#include "features/flavor_group/domain/repositories/flavor_group_repository_interface.h"

class ApiClient;

class FlavorGroupRepository final : public FlavorGroupRepositoryInterface {
public:
    explicit FlavorGroupRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<FlavorGroup>>> getFlavorGroupList() override;
    QCoro::Task<bool> addFlavorGroup(FlavorGroup group) override;
    QCoro::Task<bool> updateFlavorGroup(Json body) override;
    QCoro::Task<bool> deleteFlavorGroup(qint64 id) override;

    QCoro::Task<Json> getList(std::optional<int> offset) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

private:
    /* Not owned: the client has to outlive the repository and its unfinished requests. */
    ApiClient& _apiClient;
};
