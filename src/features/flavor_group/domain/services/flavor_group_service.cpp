/*
 * Passes flavour group reads and writes on to the repository and hands its answers back as they
 * came, so an empty optional or false is neither retried nor reported here. Groups and JSON bodies
 * are moved along rather than copied again.
 */
#include "features/flavor_group/domain/services/flavor_group_service.h"

#include "features/flavor_group/domain/repositories/flavor_group_repository_interface.h"
#include "util/json.h"

FlavorGroupService::FlavorGroupService(FlavorGroupRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<FlavorGroup>>> FlavorGroupService::getFlavorGroupList() {
    co_return co_await _repository.getFlavorGroupList();
}

QCoro::Task<bool> FlavorGroupService::addFlavorGroup(FlavorGroup group) {
    co_return co_await _repository.addFlavorGroup(std::move(group));
}

QCoro::Task<bool> FlavorGroupService::updateFlavorGroup(Json body) {
    co_return co_await _repository.updateFlavorGroup(std::move(body));
}

QCoro::Task<bool> FlavorGroupService::deleteFlavorGroup(qint64 id) {
    co_return co_await _repository.deleteFlavorGroup(id);
}
