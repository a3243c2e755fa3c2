/*
 * Keeps a process-wide table from screen to widget factory, filled by registration and read when a
 * screen is to be opened.
 */
#include "helper/navigation/menu_direct_screens.h"

#include <QHash>

namespace {

QHash<int, MenuDirectScreens::Factory>& menuDirectScreenFactories() {
    static QHash<int, MenuDirectScreens::Factory> factories;
    return factories;
}

}  // namespace

namespace MenuDirectScreens {

// Registering a screen again replaces its earlier factory.
void registerScreen(MenuDirectScreen screen, Factory factory) {
    menuDirectScreenFactories().insert(static_cast<int>(screen), std::move(factory));
}

Factory factoryOf(MenuDirectScreen screen) {
    // A missing key yields a default-constructed, empty function; test it before calling.
    return menuDirectScreenFactories().value(static_cast<int>(screen));
}

void clear() {
    menuDirectScreenFactories().clear();
}

}  // namespace MenuDirectScreens
