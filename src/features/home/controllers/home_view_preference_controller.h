#pragma once

#include <QString>

#include "common/controller.h"

class PreferencesStore;

// How the order board lays out its orders.
enum class HomeViewMode { standard, kanban };

// The order board's layout choice on this PC; the settings change it, the board follows it.
class HomeViewPreferenceController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeViewPreferenceController)

public:
    explicit HomeViewPreferenceController(PreferencesStore& store, QObject* parent = nullptr);
    ~HomeViewPreferenceController() override;

    // Reads the stored choice again; anything but "kanban" is the standard board.
    void onInit();
    HomeViewMode viewMode() const { return _mode; }
    bool isKanban() const { return _mode == HomeViewMode::kanban; }

    // Keeps the mode, stores it as "kanban" or "standard" and notifies.
    void setViewMode(HomeViewMode mode);

    static QString storedText(HomeViewMode mode);

private:
    PreferencesStore& _store;
    HomeViewMode _mode = HomeViewMode::standard;
};
