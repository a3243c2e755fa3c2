#pragma once

#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

// What the online catalogue's screens are given, from the container and the settings.
CatalogoOnlineScreenDeps catalogoOnlineScreenDeps();

// The hub "/catalogo-online" and its four settings screens.
void registerCatalogoOnlineRoutes();
