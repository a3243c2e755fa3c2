#pragma once

#include <QString>

#include "common/controller.h"

class PreferencesStore;

enum class HomeViewMode { standard, kanban };

// The home board's layout, remembered on this PC so it survives a restart.
class HomeViewPreferenceController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeViewPreferenceController)

public:
    static inline const QString preferenceKey = QStringLiteral("home_view_mode");

    explicit HomeViewPreferenceController(PreferencesStore& store, QObject* parent = nullptr);
    ~HomeViewPreferenceController() override = default;

    // Reads the stored mode; anything but "kanban" is the standard layout.
    void onInit();
    HomeViewMode viewMode() const { return _viewMode; }
    void setViewMode(HomeViewMode mode);

private:
    PreferencesStore& _store;
    HomeViewMode _viewMode = HomeViewMode::standard;
};
