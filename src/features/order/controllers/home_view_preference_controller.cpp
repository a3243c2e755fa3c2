/*
 * Keeps the home board's layout in memory, loads it from the preferences store and writes each
 * change straight back.
 */
#include "features/order/controllers/home_view_preference_controller.h"

#include "util/preferences_store.h"

HomeViewPreferenceController::HomeViewPreferenceController(PreferencesStore& store, QObject* parent)
    : Controller(parent), _store(store) {}

void HomeViewPreferenceController::onInit() {
    const std::optional<QString> stored = _store.getString(preferenceKey);
    _viewMode = stored && *stored == QLatin1String("kanban") ? HomeViewMode::kanban
                                                             : HomeViewMode::standard;
}

// The texts written here must match the one onInit() compares with, or the choice is lost at the
// next start.
void HomeViewPreferenceController::setViewMode(HomeViewMode mode) {
    _viewMode = mode;
    _store.setString(preferenceKey, mode == HomeViewMode::kanban ? QStringLiteral("kanban")
                                                                 : QStringLiteral("standard"));
    notify();
}
