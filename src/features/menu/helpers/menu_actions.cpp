/*
 * Runs a tapped menu entry after its sheet has closed and decides whether the menu comes back. The
 * origin route is stored when the sheet opens and compared with the current route once the entry's
 * screen has closed. Screens are reached through the callbacks in MenuEntryActions.
 */
#include "features/menu/helpers/menu_actions.h"

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "features/auth/controllers/auth_controller.h"
#include "features/menu/helpers/main_menu.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"

namespace {

// One value for the whole process: each opening of the menu overwrites it.
QString& rememberedMenuOrigin() {
    static QString route;
    return route;
}

// A zero wait still suspends, letting pending events run first.
QCoro::Task<> nextTurnOfTheEventLoop() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

QCoro::Task<> signOut() {
    if (auto* auth = Get::tryFind<AuthController>()) co_await auth->clearSharedData();
}

}  // namespace

namespace MenuSheetOrigin {

void remember(const QString& route) {
    rememberedMenuOrigin() = route;
}

const QString& remembered() {
    return rememberedMenuOrigin();
}

void forget() {
    rememberedMenuOrigin().clear();
}

}  // namespace MenuSheetOrigin

bool menuPodeReabrir() {
    const QString& origin = MenuSheetOrigin::remembered();
    // The empty test keeps a menu that was never opened from matching an empty current route.
    return !origin.isEmpty() && origin == Navigation::currentRoute();
}

// Arguments are taken by value because the coroutine outlives the caller's sheet.
QCoro::Task<> runMenuEntry(MenuModel entry, MenuEntryActions actions) {
    co_await nextTurnOfTheEventLoop();

    if (entry.isLogout) {
        const auto* auth = Get::tryFind<AuthController>();
        if (auth && auth->isLoggedIn()) {
            bool confirmed = false;
            if (actions.confirmLogout) confirmed = co_await actions.confirmLogout();
            // Without a confirmLogout callback this stays false and nobody is signed out.
            if (!confirmed) co_return;
            co_await signOut();
            Navigation::offAllNamed(MainMenu::signInRoute);
        } else {
            co_await signOut();
            Navigation::toNamed(MainMenu::signInRoute);
        }
        co_return;
    }

    if (entry.screen != MenuDirectScreen::none) {
        if (actions.openScreen) co_await actions.openScreen(entry.screen);
    } else {
        const QString route = entry.route;
        co_await Navigation::toNamedForResult(route);
    }
    co_await nextTurnOfTheEventLoop();
    if (menuPodeReabrir() && actions.reopenMenu) actions.reopenMenu();
}
