#pragma once

#include <functional>

class QWidget;

// The screens that a main-menu entry opens directly, without a route name.
enum class MenuDirectScreen { none, dadosEmpresa, configuracoes, home, produtos, paymentMethods };

// The screens that menu entries open directly, as pages without a route name. A feature that
// serves one registers its factory in its routes (the menu cannot name them: it reads those
// features' controllers); an entry whose screen nobody serves opens the navigator's empty page.
namespace MenuDirectScreens {

using Factory = std::function<QWidget*()>;

void registerScreen(MenuDirectScreen screen, Factory factory);
// Empty when nobody serves the screen.
Factory factoryOf(MenuDirectScreen screen);
// Tests only.
void clear();

}  // namespace MenuDirectScreens
