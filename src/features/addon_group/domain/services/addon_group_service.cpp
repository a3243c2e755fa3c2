/*
 * Passes each call on to the repository and awaits it there, adding no checks, caching or
 * conversion, so failures reach the controller just as the repository reports them.
 */
#include "features/addon_group/domain/services/addon_group_service.h"

#include "features/addon_group/domain/repositories/addon_group_repository_interface.h"
#include "util/json.h"

AddonGroupService::AddonGroupService(AddonGroupRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<AddonGroup>>> AddonGroupService::getAddonGroupList() {
    co_return co_await _repository.getAddonGroupList();
}

QCoro::Task<bool> AddonGroupService::addAddonGroup(AddonGroup group) {
    // Moved on, as the coroutine's own copy is not needed afterwards.
    co_return co_await _repository.addAddonGroup(std::move(group));
}

QCoro::Task<bool> AddonGroupService::updateAddonGroup(Json body) {
    co_return co_await _repository.updateAddonGroup(std::move(body));
}

QCoro::Task<bool> AddonGroupService::deleteAddonGroup(qint64 id) {
    co_return co_await _repository.deleteAddonGroup(id);
}
