/*
 * Forwards navigation calls to the navigator registered in the container, looked up anew at each
 * call, so a lent navigator counts as soon as its lease begins and no longer than it lasts.
 * Without one, commands do nothing, queries answer empty or false, and awaited calls complete with
 * an invalid QVariant.
 */
#include "helper/navigation.h"

#include "helper/get_di.h"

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

// The parameters are taken by value so that they live in the coroutine's frame across the
// suspension.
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

QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory) {
    auto* n = navigator();
    if (!n) co_return QVariant();
    co_return co_await n->showView(kind, std::move(factory));
}

bool isDialogOpen() {
    NavigatorInterface* n = navigator();
    return n && n->topViewKind() == ViewKind::dialog;
}

}  // namespace Navigation
