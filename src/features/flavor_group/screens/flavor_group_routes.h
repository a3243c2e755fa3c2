#pragma once

#include "features/flavor_group/screens/flavor_group_screen_deps.h"

// "/flavor-groups": the "Multi Sabor" screen, with the group form and the multi-flavour product
// editor it opens.
void registerFlavorGroupRoutes();

// What the "Multi Sabor" screens are given, as the container holds it when a screen is made.
FlavorGroupScreenDeps flavorGroupScreenDeps();
