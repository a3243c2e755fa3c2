/*
 * Gives logic code free functions over the container's navigator, looked up at each call, with a
 * neutral answer when there is none: no action, an empty route, depth 0, or an invalid QVariant
 * from an awaited call. It also holds the default backUntil(), built on the navigator's own
 * depth(), currentRoute() and back().
 */
#include "helper/navigation/navigation.h"

#include "helper/get_di.h"
#include "helper/route_helper.h"

void NavigatorInterface::backUntil(const QString& path) {
    // A back() that closes nothing (the last page) ends the loop.
    for (int held = depth(); held > 1; held = depth()) {
        // Tested before closing, so a matching top view stays. With four views and the match
        // second from the bottom, two are closed; without a match the loop stops at depth 1.
        if (RouteHelper::parse(currentRoute()).path == path) return;
        back();
        // The depth must shrink at each turn, or the loop would never end.
        if (depth() >= held) return;
    }
}

namespace Navigation {

NavigatorInterface* navigator() {
    return Get::tryFind<NavigatorInterface>();
}

QString currentRoute() {
    auto* n = navigator();
    return n ? n->currentRoute() : QString();
}

void toNamed(const QString& route, const QVariant& argument) {
    if (auto* n = navigator()) n->toNamed(route, argument);
}

QCoro::Task<QVariant> toNamedForResult(QString route, QVariant argument) {
    auto* n = navigator();
    if (!n) co_return QVariant();
    co_return co_await n->toNamedForResult(route, argument);
}

void offNamed(const QString& route, const QVariant& argument) {
    if (auto* n = navigator()) n->offNamed(route, argument);
}

void offAllNamed(const QString& route, const QVariant& argument) {
    if (auto* n = navigator()) n->offAllNamed(route, argument);
}

void back(const QVariant& result) {
    if (auto* n = navigator()) n->back(result);
}

void backUntil(const QString& path) {
    if (auto* n = navigator()) n->backUntil(path);
}

QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory) {
    auto* n = navigator();
    if (!n) co_return QVariant();
    co_return co_await n->showView(kind, std::move(factory));
}

bool closeView(const QWidget* view, const QVariant& result) {
    NavigatorInterface* n = navigator();
    return n && n->closeView(view, result);
}

int depth() {
    const NavigatorInterface* n = navigator();
    return n ? n->depth() : 0;
}

std::optional<ViewKind> topViewKind() {
    const NavigatorInterface* n = navigator();
    return n ? n->topViewKind() : std::nullopt;
}

bool isDialogOpen() {
    // An empty optional compares unequal to a kind, so an unknown top view counts as no dialog.
    return topViewKind() == ViewKind::dialog;
}

}  // namespace Navigation
