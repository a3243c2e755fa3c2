#pragma once

#include "features/addon_group/screens/addon_group_screen_deps.h"

// "/addons": the add-ons screen in its list mode, and the factory through which the product and
// group forms push the same screen as a picker.
void registerAddonGroupRoutes();

// What the add-on screens are given, as the container holds it when a screen is made.
AddonGroupScreenDeps addonGroupScreenDeps();
