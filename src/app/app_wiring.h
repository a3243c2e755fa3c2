#pragma once

#include <QString>

#include <memory>

#include "util/messages.h"

class PreferencesStore;

namespace AppWiring {

// The milliseconds between two runs of the dashboard's refresh loop, in the settings file; when
// absent (as normally) the loop's own 15 s. Values outside 1 ms to one hour are ignored.
inline const QString dashboardRefreshIntervalKey = QStringLiteral("dashboard/refresh_interval_ms");
inline constexpr qint64 maxDashboardRefreshIntervalMs = 3'600'000;

// Registers the platform layers under their interfaces (the secret store beside the settings
// file with the one token store over it, connectivity, code signature, process start, image
// picker, external browser). The window lends the navigator and the snackbar sink itself.
void registerPlatform(PreferencesStore& store);

// Everything after the ApiClient: each feature's registration hook, then what the hooks marked
// for the start, stage by stage. Needs the preferences store, the platform layers and the ApiClient
// registered (a test's container holds fakes of them).
void registerObjects();

// The screens reachable by name, in the route table.
void registerRoutes();

// The whole wiring: the opened preferences store, the platform, the ApiClient, the objects and the
// routes; answers the translation table.
TranslationTable init(std::shared_ptr<PreferencesStore> store);

}  // namespace AppWiring
