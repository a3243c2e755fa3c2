/*
 * Loads the add-on list and runs the add, update and delete commands through the service. Each
 * command raises the loading flag, waits for the result and leaves the rest to afterCommand, which
 * closes the view and reloads only on success.
 */
#include "features/addon/controllers/addon_controller.h"

#include "features/addon/domain/services/addon_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/json.h"
#include "util/messages.h"

AddonController::AddonController(AddonServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

AddonController::~AddonController() = default;

void AddonController::setLoading(bool value) {
    if (_isLoading == value) return;
    _isLoading = value;
    Q_EMIT isLoadingChanged();
}

QCoro::Task<QList<std::optional<qint64>>> AddonController::getAddonList() {
    std::optional<QList<AddOns>> received = co_await _service.getAddonList();
    QList<std::optional<qint64>> ids;
    if (received) {
        // The ids must be taken before the list is moved into _addonList on the next line.
        ids = _service.prepareAddonIds(*received);
        _addonList = std::move(received);
    }
    notify();
    co_return ids;
}

// A failure leaves the view open and only ends the loading state. The reload's lambda takes the
// controller as a parameter because parameters are copied into the coroutine's frame, while a
// capture would vanish with the temporary lambda.
void AddonController::afterCommand(bool ok, const QString& successKey) {
    if (ok) {
        Navigation::back();
        showCustomSnackBar(Messages::text(successKey), false);
        runDetached(
            [](AddonController* self) -> QCoro::Task<> { co_await self->getAddonList(); }(this),
            QStringLiteral("recarregar os complementos"));
    }
    setLoading(false);
    notify();
}

QCoro::Task<> AddonController::addAddon(AddOns addon) {
    setLoading(true);
    notify();
    const bool ok = co_await _service.addAddon(std::move(addon));
    afterCommand(ok, QStringLiteral("addon_added_successfully"));
}

QCoro::Task<> AddonController::updateAddon(AddOns addon) {
    setLoading(true);
    notify();
    Json body = addon.toJson();
    const bool ok = co_await _service.updateAddon(std::move(body));
    afterCommand(ok, QStringLiteral("addon_updated_successfully"));
}

QCoro::Task<> AddonController::deleteAddon(qint64 id) {
    setLoading(true);
    notify();
    const bool ok = co_await _service.deleteAddon(id);
    afterCommand(ok, QStringLiteral("addon_removed_successfully"));
}
