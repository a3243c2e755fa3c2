/*
 * Declares the REST implementation of the group repository, which holds no data of its own between
 * calls.
 */
#pragma once

#include "features/addon_group/domain/repositories/addon_group_repository_interface.h"

class ApiClient;

class AddonGroupRepository final : public AddonGroupRepositoryInterface {
public:
    explicit AddonGroupRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<AddonGroup>>> getAddonGroupList() override;
    QCoro::Task<bool> addAddonGroup(AddonGroup group) override;
    QCoro::Task<bool> updateAddonGroup(Json body) override;
    QCoro::Task<bool> deleteAddonGroup(qint64 id) override;

    QCoro::Task<Json> getList(std::optional<int> offset) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

private:
    /* Not owned: the client must outlive this object and each request still waiting on it. */
    ApiClient& _apiClient;
};
