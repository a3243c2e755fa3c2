// Where the held settings come from and go to: this PC's copy, the back end, and the account.

#include <stdexcept>

#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/fiscal_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalSync {

bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

void showTitled(const QString& title, const QString& message, int durationMs = 3000) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    request.durationMs = durationMs;
    request.snackPosition = SnackPosition::bottom;
    showAppSnackbar(request);
}

}  // namespace FiscalSync

std::optional<QString> FiscalController::_currentRestaurant() {
    const std::optional<qint64> id = _deps.restaurantId ? _deps.restaurantId() : std::nullopt;
    if (!id) return _service.lastRestaurant();
    const QString restaurant = QString::number(*id);
    if (_service.lastRestaurant() != restaurant) _service.setLastRestaurant(restaurant);
    return restaurant;
}

void FiscalController::onInit() {
    _loadSaved();
    runDetached(_syncFromServer(), QStringLiteral("configurações fiscais do servidor"));
}

void FiscalController::_loadSaved() {
    // At start the restaurant is the one of the last sign-in on this PC: the profile is not asked
    // for here, it comes into being at its own first lookup.
    if (!_restaurant) _restaurant = _service.lastRestaurant();
    if (!_restaurant) return;
    try {
        const std::optional<Json> stored = _service.storedSettings(*_restaurant);
        if (!stored) return;
        _settings = FiscalSettingsModel::fromJson(*stored);
        notify();
    } catch (const JsonReadError&) {
        // A damaged copy is passed over: the defaults stand until the back end's copy arrives.
    }
}

void FiscalController::onSignedOut() {
    ++_account;
    _settings = FiscalSettingsModel{};
    _isDirty = false;
    _pickedCertificateFile.reset();
    _restaurant.reset();
    _service.setLastRestaurant(std::nullopt);
    notify();
}

QCoro::Task<> FiscalController::reloadAfterSignIn() {
    const std::optional<QString> restaurant = _currentRestaurant();
    if (restaurant != _restaurant) {
        // Another restaurant's record, edits included, never stays in view of this account.
        ++_account;
        _settings = FiscalSettingsModel{};
        _isDirty = false;
        _pickedCertificateFile.reset();
        _restaurant = restaurant;
        _loadSaved();
        notify();
    }
    co_await _syncFromServer();
}

QCoro::Task<bool> FiscalController::_flushPending(QString restaurant, quint64 account) {
    if (!_service.isPending(restaurant)) co_return true;
    const std::optional<Json> stored = _service.storedSettings(restaurant);
    if (!stored || !stored->is_object()) {
        _service.setPending(restaurant, false);
        co_return true;
    }
    const quint64 saveNumber = _saveNumber;
    const FiscalSaveOutcome outcome = co_await _service.saveSettings(*stored);
    if (account != _account || outcome == FiscalSaveOutcome::unreachable) co_return false;
    if (saveNumber == _saveNumber) _service.setPending(restaurant, false);
    // A save made meanwhile is still on its way: a load now could bring back what it replaces.
    co_return !_service.isPending(restaurant);
}

QCoro::Task<> FiscalController::_syncFromServer() {
    const quint64 account = _account;
    const std::optional<QString> restaurant = _restaurant;
    try {
        if (restaurant && !co_await _flushPending(*restaurant, account)) co_return;
        const std::optional<Json> object = co_await _service.getSettings();
        if (!object || account != _account || restaurant != _restaurant) co_return;
        // Edits not saved yet stay; the next save sends them over the back end's copy.
        if (_isDirty) co_return;
        if (restaurant && _service.isPending(*restaurant)) co_return;
        _settings = FiscalSettingsModel::fromJson(*object);
        notify();
        if (restaurant) _service.storeSettings(*restaurant, *object);
    } catch (const std::exception&) {
        // An answer that cannot be read changes nothing, here nor in the local copy.
    }
}

QCoro::Task<> FiscalController::save() {
    if (_settings.enabled &&
        (FiscalSync::blank(_settings.cpfCnpj) || FiscalSync::blank(_settings.inscricaoEstadual))) {
        FiscalSync::showTitled(
            QStringLiteral("Faltam dados do emitente"),
            QStringLiteral("Com a emissão de notas habilitada, CPF/CNPJ e Inscrição Estadual são "
                           "obrigatórios."));
        co_return;
    }
    try {
        const Json object = _settings.toJson();
        const std::optional<QString> restaurant = _restaurant ? _restaurant : _currentRestaurant();
        if (restaurant) {
            if (!_service.storeSettings(*restaurant, object))
                throw std::runtime_error("local copy not written");
            // Until the back end takes it, no load may bring back an older record over it.
            _service.setPending(*restaurant, true);
            _restaurant = restaurant;
        }
        runDetached(_syncToServer(object, restaurant, _account, ++_saveNumber),
                    QStringLiteral("configurações fiscais ao servidor"));
        _isDirty = false;
        FiscalSync::showTitled(QStringLiteral("Salvo"),
                               QStringLiteral("Configurações fiscais atualizadas com sucesso."),
                               savedSnackbarMs);
    } catch (const std::exception&) {
        FiscalSync::showTitled(QStringLiteral("Erro"),
                               QStringLiteral("Não foi possível salvar as configurações fiscais."));
    }
}

QCoro::Task<> FiscalController::_syncToServer(Json settings, std::optional<QString> restaurant,
                                              quint64 account, quint64 saveNumber) {
    try {
        const FiscalSaveOutcome outcome = co_await _service.saveSettings(std::move(settings));
        if (account != _account) co_return;
        if (outcome == FiscalSaveOutcome::unreachable) {
            FiscalSync::showTitled(QStringLiteral("Salvo"), savedOfflineMessage);
            co_return;
        }
        // Taken or refused, the back end has answered: its copy decides from the next load on.
        if (restaurant && saveNumber == _saveNumber) _service.setPending(*restaurant, false);
    } catch (const std::exception&) {
        // The client has reported a failed answer already; the copy here stays pending.
    }
}
