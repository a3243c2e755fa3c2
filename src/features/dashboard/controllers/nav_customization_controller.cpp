/*
 * Loads the slot ids and the device name from the preferences store once, at construction, and
 * answers the getters from memory afterwards. The setters change the member first, then write the
 * store, then call notify(), so a listener that reads back gets the new value. They are coroutines
 * without a co_await, so their work is done when the call returns.
 */
#include "features/dashboard/controllers/nav_customization_controller.h"

#include <stdexcept>

#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace {

const QString walletId = QStringLiteral("wallet");

}  // namespace

NavCustomizationController::NavCustomizationController(PreferencesStore& store, QObject* parent)
    : Controller(parent), _store(store) {
    // A key that was never stored gives the default in memory; the default itself is not written
    // back here.
    _slots[0] = _store.getString(AppConstants::navSlot0Key).value_or(defaultSlot0);
    _slots[1] = _store.getString(AppConstants::navSlot1Key).value_or(defaultSlot1);
    _slots[2] = _store.getString(AppConstants::navSlot2Key).value_or(defaultSlot2);
    _deviceName = _store.getString(AppConstants::deviceNameKey).value_or(QString());

    // Slot 2 used to default to the wallet; PCs that still hold it move to the cash register once.
    // A wallet chosen for slot 2 after that stays.
    if (_store.getBool(AppConstants::navSlot2MigratedCaixaKey) != true) {
        PreferencesStore::Batch batch(_store);
        if (_slots[2] == walletId) {
            _slots[2] = defaultSlot2;
            _store.setString(AppConstants::navSlot2Key, _slots[2]);
        }
        // Stored even when slot 2 held something else, so later starts pass over this block.
        _store.setBool(AppConstants::navSlot2MigratedCaixaKey, true);
    }
}

NavCustomizationController::~NavCustomizationController() = default;

const QString& NavCustomizationController::keyOf(int index) {
    switch (index) {
        case 0:
            return AppConstants::navSlot0Key;
        case 1:
            return AppConstants::navSlot1Key;
        case 2:
            return AppConstants::navSlot2Key;
        default:
            throw std::out_of_range("bottom-bar slot index");
    }
}

const QString& NavCustomizationController::slotId(int index) const {
    if (index < 0 || index >= slotCount) throw std::out_of_range("bottom-bar slot index");
    return _slots[static_cast<std::size_t>(index)];
}

QCoro::Task<> NavCustomizationController::setSlot0(QString id) {
    return setSlot(0, std::move(id));
}

QCoro::Task<> NavCustomizationController::setSlot1(QString id) {
    return setSlot(1, std::move(id));
}

QCoro::Task<> NavCustomizationController::setSlot2(QString id) {
    return setSlot(2, std::move(id));
}

QCoro::Task<> NavCustomizationController::setSlot(int index, QString id) {
    const auto k = static_cast<std::size_t>(index);
    // Looked up before anything changes: an index outside 0 to 2 throws here, with the slots and
    // the store untouched.
    const QString& key = keyOf(index);
    // A swap: with home, tables, caixa, putting "caixa" into slot 0 moves "home" to slot 2 and
    // ends as caixa, tables, home. It must run before slot k is overwritten, because the item that
    // moves is read from there.
    for (std::size_t other = 0; other < _slots.size(); ++other) {
        if (other == k || _slots[other] != id) continue;
        _slots[other] = _slots[k];
        _store.setString(keyOf(static_cast<int>(other)), _slots[other]);
        break;
    }
    _slots[k] = id;
    _store.setString(key, id);
    notify();
    co_return;
}

QCoro::Task<> NavCustomizationController::setDeviceName(QString name) {
    _deviceName = name.trimmed();
    _store.setString(AppConstants::deviceNameKey, _deviceName);
    notify();
    co_return;
}
