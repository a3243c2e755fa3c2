#pragma once

#include "features/category/screens/category_screen_deps.h"

// "/categories" and "/sub-categories", and the factory through which the selector and the pickers
// of the other features push the category screen.
void registerCategoryRoutes();

// What the category screens are given, as the container holds it when a screen is made.
CategoryScreenDeps categoryScreenDeps();
