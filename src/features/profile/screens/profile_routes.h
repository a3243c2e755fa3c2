#pragma once

#include "features/profile/screens/profile_screen_deps.h"

// The profile hub's and the profile editor's routes, the settings in the dashboard slot
// "configuracoes", and the main menu's two pages of the feature (the settings and the company
// data). The profile objects must be registered first.
void registerProfileRoutes();

// The container's owners of what the feature's screens show.
ProfileScreenDeps profileScreenDeps();
