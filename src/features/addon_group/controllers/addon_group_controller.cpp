/*
 * Keeps one shared copy of the group list and runs the three changing commands through the
 * service. Each command is framed by commandStarted and afterCommand, which keep the count behind
 * isBusy; a success also sets off a fresh load, so the list changes only through
 * getAddonGroupList.
 */
#include "features/addon_group/controllers/addon_group_controller.h"

#include "features/addon_group/domain/services/addon_group_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/json.h"
#include "util/messages.h"

AddonGroupController::AddonGroupController(AddonGroupServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

AddonGroupController::~AddonGroupController() = default;

QCoro::Task<> AddonGroupController::getAddonGroupList() {
    std::optional<QList<AddonGroup>> received = co_await _service.getAddonGroupList();
    // An empty list from the server does replace the old one; only an absent answer is passed
    // over. Listeners are notified either way.
    if (received) _addonGroupList = std::move(received);
    notify();
}

QList<AddonGroup> AddonGroupController::groupsForSubcategory(qint64 subcategoryId) const {
    QList<AddonGroup> out;
    if (!_addonGroupList) return out;
    for (const AddonGroup& group : *_addonGroupList)
        if (group.category_ids.contains(subcategoryId)) out.append(group);
    return out;
}

void AddonGroupController::commandStarted() {
    // A count rather than a flag, as commands may overlap: two of them take it through 1, 2, 1, 0,
    // and busyChanged goes out only at the first and last step.
    if (_commandsRunning++ == 0) Q_EMIT busyChanged();
    notify();
}

void AddonGroupController::afterCommand(bool ok, const QString& successKey) {
    if (ok) {
        Navigation::back();
        showCustomSnackBar(Messages::text(successKey), false);
        // The lambda captures nothing and takes the controller as a parameter, since a coroutine's
        // parameters live in its frame while captures would go with the lambda object.
        runDetached(
            [](AddonGroupController* self) -> QCoro::Task<> {
                co_await self->getAddonGroupList();
            }(this),
            QStringLiteral("recarregar os grupos de complementos"));
    }
    if (--_commandsRunning == 0) Q_EMIT busyChanged();
    notify();
}

QCoro::Task<> AddonGroupController::addAddonGroup(AddonGroup group) {
    commandStarted();
    const bool ok = co_await _service.addAddonGroup(std::move(group));
    afterCommand(ok, QStringLiteral("addon_group_added_successfully"));
}

QCoro::Task<> AddonGroupController::updateAddonGroup(AddonGroup group) {
    commandStarted();
    Json body = group.toJson();
    const bool ok = co_await _service.updateAddonGroup(std::move(body));
    afterCommand(ok, QStringLiteral("addon_group_updated_successfully"));
}

QCoro::Task<> AddonGroupController::deleteAddonGroup(qint64 id) {
    commandStarted();
    const bool ok = co_await _service.deleteAddonGroup(id);
    afterCommand(ok, QStringLiteral("addon_group_removed_successfully"));
}
