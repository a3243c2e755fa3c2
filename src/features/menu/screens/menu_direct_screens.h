#pragma once

#include <functional>

#include "features/menu/domain/models/menu_model.h"

class QWidget;

// The screens that menu entries open directly, as pages without a route name. A feature that
// serves one registers its factory in its routes; an entry whose screen nobody serves opens the
// navigator's empty page.
namespace MenuDirectScreens {

using Factory = std::function<QWidget*()>;

void registerScreen(MenuDirectScreen screen, Factory factory);
// Empty when nobody serves the screen.
Factory factoryOf(MenuDirectScreen screen);
// Tests only.
void clear();

}  // namespace MenuDirectScreens
