/*
 * Forwards the add-on calls to the repository and awaits their answers, so a failure comes back
 * just as the repository gave it. The id list alone is built here, without any request.
 */
#include "features/addon/domain/services/addon_service.h"

#include "features/addon/domain/repositories/addon_repository_interface.h"
#include "util/json.h"

AddonService::AddonService(AddonRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<QList<AddOns>>> AddonService::getAddonList() {
    co_return co_await _repository.getAddonList();
}

QList<std::optional<qint64>> AddonService::prepareAddonIds(const QList<AddOns>& addons) const {
    QList<std::optional<qint64>> ids;
    ids.reserve(addons.size());
    // An empty id is appended too: ids 4, none, 9 give three entries, not two.
    for (const AddOns& addon : addons) ids.append(addon.id);
    return ids;
}

QCoro::Task<bool> AddonService::addAddon(AddOns addon) {
    co_return co_await _repository.addAddon(std::move(addon));
}

QCoro::Task<bool> AddonService::updateAddon(Json body) {
    co_return co_await _repository.updateAddon(std::move(body));
}

QCoro::Task<bool> AddonService::deleteAddon(qint64 id) {
    co_return co_await _repository.deleteAddon(id);
}
