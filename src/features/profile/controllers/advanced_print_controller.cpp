/*
 * Keeps one on/off setting in memory and in the preferences store, reading it once at construction
 * and writing it through on each change.
 */
#include "features/profile/controllers/advanced_print_controller.h"

#include "util/app_constants.h"
#include "util/preferences_store.h"

AdvancedPrintController::AdvancedPrintController(PreferencesStore& store, QObject* parent)
    : Controller(parent), _store(store) {
    // A key that was never stored reads as off.
    _enabled = _store.getBool(AppConstants::advancedPrintSettingsKey).value_or(false);
}

AdvancedPrintController::~AdvancedPrintController() = default;

QCoro::Task<> AdvancedPrintController::toggle() {
    // The new value is worked out before setEnabled changes the field.
    return setEnabled(!_enabled);
}

QCoro::Task<> AdvancedPrintController::setEnabled(bool value) {
    _enabled = value;
    _store.setBool(AppConstants::advancedPrintSettingsKey, value);
    notify();
    co_return;
}
