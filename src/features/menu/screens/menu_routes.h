#pragma once

#include "features/menu/helpers/main_menu.h"

// The main menu has no route of its own: it is a sheet over the page on top. These build it from
// the container's controllers.

// The owners of what the menu shows.
MainMenuOwners mainMenuOwners();

// Remembers the route on top of the navigator and opens the menu sheet over it.
void abrirMenuSheet();
