/*
 * Holds the board's layout in memory and mirrors it in the preferences store. Construction reads
 * the stored text, and a change updates the mode and the store before notifying, so listeners
 * already find the new choice in both.
 */
#include "features/home/controllers/home_view_preference_controller.h"

#include "util/app_constants.h"
#include "util/preferences_store.h"

HomeViewPreferenceController::HomeViewPreferenceController(PreferencesStore& store, QObject* parent)
    : Controller(parent), _store(store) {
    onInit();
}

void HomeViewPreferenceController::onInit() {
    // Anything but "kanban" (nothing stored, an unknown text) is the standard board.
    _mode = _store.getString(AppConstants::homeViewModeKey) == storedText(HomeViewMode::kanban)
                ? HomeViewMode::kanban
                : HomeViewMode::standard;
}

HomeViewPreferenceController::~HomeViewPreferenceController() = default;

void HomeViewPreferenceController::setViewMode(HomeViewMode mode) {
    _mode = mode;
    _store.setString(AppConstants::homeViewModeKey, storedText(mode));
    notify();
}

// Used for writing and for the comparison in onInit, so both agree on the text.
QString HomeViewPreferenceController::storedText(HomeViewMode mode) {
    return mode == HomeViewMode::kanban ? QStringLiteral("kanban") : QStringLiteral("standard");
}
