#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/menu/domain/models/menu_model.h"

// The route that was on top of the navigator when the menu sheet was last opened; empty until it
// first opens. abrirMenuSheet keeps it, menuPodeReabrir reads it.
namespace MenuSheetOrigin {
void remember(const QString& route);
const QString& remembered();
// Tests only.
void forget();
}  // namespace MenuSheetOrigin

// True when a route was remembered and that route is again the current one: the user came back
// from what an entry opened to the screen that opened the menu.
bool menuPodeReabrir();

// What running an entry needs of the screens, so the rules stay free of widgets.
struct MenuEntryActions final {
    // Opens a screen directly; completes when it is closed again.
    std::function<QCoro::Task<>(MenuDirectScreen screen)> openScreen;
    // Asks whether to sign out; true to go on.
    std::function<QCoro::Task<bool>()> confirmLogout;
    // Opens the menu sheet again.
    std::function<void()> reopenMenu;
};

// What an entry that opens does once the sheet has closed, after the next frame: the log-out asks
// (while a user is signed in), signs out and leaves every screen for "/sign-in"; any other entry
// opens its screen or its route and waits until that is closed, then, one turn of the event loop
// later, opens the menu again when menuPodeReabrir() says so.
QCoro::Task<> runMenuEntry(MenuModel entry, MenuEntryActions actions);
