/*
 * Keeps the payment methods in memory and the module switch in the preferences store. Reordering
 * and toggling a method change only the memory copy, which reaches the repository through save().
 * Loading and saving both turn an exception into a missing answer, so the loading flag is lowered
 * either way.
 */
#include "features/payment/controllers/payment_method_controller.h"

#include "features/payment/domain/repositories/payment_method_repository.h"
#include "helper/runtime/detached_task.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

PaymentMethodController::PaymentMethodController(PaymentMethodRepository& repository,
                                                 PreferencesStore& store, QObject* parent)
    : Controller(parent), _repository(repository), _store(store) {}

QList<PaymentMethodModel> PaymentMethodController::enabledMethods() const {
    QList<PaymentMethodModel> out;
    for (const PaymentMethodModel& m : _methods)
        if (m.enabled) out.append(m);
    return out;
}

void PaymentMethodController::onInit() {
    _moduleEnabled = _store.getBool(AppConstants::paymentMethodsEnabledKey).value_or(false);
    notify();
    if (_moduleEnabled) runDetached(load(), QStringLiteral("leitura das formas de pagamento"));
}

QCoro::Task<> PaymentMethodController::load() {
    _isLoading = true;
    notify();
    std::optional<QList<PaymentMethodModel>> loaded;
    try {
        loaded = co_await _repository.getMethods();
    } catch (...) {
        loaded.reset();
    }
    // A failed or empty answer keeps the current list, which starts out as the defaults.
    if (loaded && !loaded->isEmpty()) _methods = *loaded;
    _isLoading = false;
    notify();
}

QCoro::Task<bool> PaymentMethodController::save() {
    _isLoading = true;
    notify();
    std::optional<QList<PaymentMethodModel>> stored;
    try {
        stored = co_await _repository.saveMethods(_methods);
    } catch (...) {
        stored.reset();
    }
    // The repository's answer replaces the list; after a failure the unsaved edits stay.
    if (stored) _methods = *stored;
    _isLoading = false;
    notify();
    co_return stored.has_value();
}

void PaymentMethodController::reorder(int oldPosition, int newPosition) {
    if (oldPosition < 0 || oldPosition >= _methods.size()) return;
    const PaymentMethodModel moved = _methods.takeAt(oldPosition);
    // Taking the item out shifts the later ones down by one. In A B C D, moving 0 to 3 inserts at
    // 2 and gives B C A D; moving 3 to 1 needs no correction and gives A D B C.
    const int target = oldPosition < newPosition ? newPosition - 1 : newPosition;
    _methods.insert(std::clamp<int>(target, 0, int(_methods.size())), moved);
    for (int i = 0; i < _methods.size(); ++i) _methods[i].sort_order = i;
    notify();
}

void PaymentMethodController::toggleMethod(const QString& methodKey) {
    for (PaymentMethodModel& m : _methods) {
        if (m.method_key != methodKey) continue;
        // A mandatory method stays as it is and nobody is notified, as with an unknown key.
        if (m.isMandatory()) return;
        m.enabled = !m.enabled;
        notify();
        return;
    }
}

QCoro::Task<> PaymentMethodController::toggleModule() {
    _moduleEnabled = !_moduleEnabled;
    _store.setBool(AppConstants::paymentMethodsEnabledKey, _moduleEnabled);
    // Loads only while the list still equals the defaults, so switching the module back on does
    // not overwrite loaded or edited methods.
    if (_moduleEnabled && _methods == PaymentMethodModel::defaults()) co_await load();
    notify();
}
