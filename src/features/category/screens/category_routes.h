#pragma once

// "/categories" and "/sub-categories", and the factory through which the selector and the pickers
// of the other features push the category screen.
void registerCategoryRoutes();
