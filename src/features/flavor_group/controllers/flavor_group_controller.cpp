/*
 * Holds the flavour groups in memory and runs the commands that change them through the service. A
 * command counts itself as running, awaits the service and ends in afterCommand(), which on
 * success starts a reload, so the list changes through the server's answer and not by local edits.
 */
#include "features/flavor_group/controllers/flavor_group_controller.h"

#include "features/flavor_group/domain/services/flavor_group_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/json.h"

FlavorGroupController::FlavorGroupController(FlavorGroupServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

FlavorGroupController::~FlavorGroupController() = default;

QCoro::Task<> FlavorGroupController::getFlavorGroupList() {
    std::optional<QList<FlavorGroup>> received = co_await _service.getFlavorGroupList();
    // A failed load keeps the previous list, yet listeners are notified either way.
    if (received) _flavorGroupList = std::move(received);
    notify();
}

QList<FlavorGroup> FlavorGroupController::groupsForFood(std::optional<qint64> foodId) const {
    QList<FlavorGroup> out;
    if (!foodId || !_flavorGroupList) return out;
    for (const FlavorGroup& group : *_flavorGroupList)
        if (group.foodIds.contains(*foodId)) out.append(group);
    return out;
}

void FlavorGroupController::commandStarted() {
    // Commands can overlap, so they are counted, and the signal goes out just for the step from 0
    // to 1.
    if (_commandsRunning++ == 0) Q_EMIT busyChanged();
    notify();
}

void FlavorGroupController::afterCommand(bool ok, const QString& successMessage) {
    if (ok) {
        Navigation::back();
        showCustomSnackBar(successMessage, false);
        // The lambda captures nothing and takes the controller as a parameter: parameters are
        // copied into the coroutine's frame, while captures would vanish with the temporary lambda
        // at the first suspension.
        runDetached(
            [](FlavorGroupController* self) -> QCoro::Task<> {
                co_await self->getFlavorGroupList();
            }(this),
            QStringLiteral("recarregar os grupos de sabores"));
    }
    // With two commands running, the first to finish goes from 2 to 1 silently and the second
    // reports the end. Without this call after commandStarted(), the controller would stay busy.
    if (--_commandsRunning == 0) Q_EMIT busyChanged();
    notify();
}

QCoro::Task<> FlavorGroupController::addFlavorGroup(FlavorGroup group) {
    commandStarted();
    const bool ok = co_await _service.addFlavorGroup(std::move(group));
    afterCommand(ok, QStringLiteral("Grupo de sabores adicionado com sucesso."));
}

QCoro::Task<> FlavorGroupController::updateFlavorGroup(FlavorGroup group) {
    commandStarted();
    Json body = group.toJson();
    const bool ok = co_await _service.updateFlavorGroup(std::move(body));
    afterCommand(ok, QStringLiteral("Grupo de sabores atualizado com sucesso."));
}

QCoro::Task<> FlavorGroupController::deleteFlavorGroup(qint64 id) {
    commandStarted();
    const bool ok = co_await _service.deleteFlavorGroup(id);
    afterCommand(ok, QStringLiteral("Grupo de sabores removido com sucesso."));
}
