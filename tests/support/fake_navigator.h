#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"

// Records every navigation call instead of showing screens, and keeps a stack of route strings so
// currentRoute() answers as the real navigator would. The container's navigator for its lifetime.
class FakeNavigator final : public NavigatorInterface {
public:
    struct Call {
        QString method;     // "toNamed", "toNamedForResult", "offNamed", "offAllNamed", "back",
                            // "backUntil", "showView", "closeView"
        QString route;      // empty for back, showView and closeView; backUntil's path
        QVariant argument;  // the navigation argument, or back's result
    };

    explicit FakeNavigator(QString initialRoute = {})
        : _lease(Get::lend<NavigatorInterface>(*this)) {
        if (!initialRoute.isEmpty()) stack.append(initialRoute);
    }
    FakeNavigator(const FakeNavigator&) = delete;
    FakeNavigator& operator=(const FakeNavigator&) = delete;

    QString currentRoute() const override { return stack.isEmpty() ? QString() : stack.last(); }

    void toNamed(const QString& route, const QVariant& argument = {}) override {
        calls.append({QStringLiteral("toNamed"), route, argument});
        if (route != currentRoute()) stack.append(route);
    }
    QCoro::Task<QVariant> toNamedForResult(QString route,
                                           QVariant argument = {}) override {
        calls.append({QStringLiteral("toNamedForResult"), route, argument});
        if (route == currentRoute()) co_return QVariant();
        stack.append(route);
        // A copy: GCC 12 moves a member named in co_return, which would empty nextResult.
        QVariant answer = nextResult;
        co_return answer;
    }
    void offNamed(const QString& route, const QVariant& argument = {}) override {
        calls.append({QStringLiteral("offNamed"), route, argument});
        if (route == currentRoute()) return;
        if (!stack.isEmpty()) stack.removeLast();
        stack.append(route);
    }
    void offAllNamed(const QString& route, const QVariant& argument = {}) override {
        calls.append({QStringLiteral("offAllNamed"), route, argument});
        stack = {route};
    }
    void back(const QVariant& result = {}) override {
        calls.append({QStringLiteral("back"), QString(), result});
        if (!stack.isEmpty()) stack.removeLast();
    }
    // Pops the route strings above the topmost one of that path (the first one stays).
    void backUntil(const QString& path) override {
        calls.append({QStringLiteral("backUntil"), path, QVariant()});
        while (stack.size() > 1 && RouteHelper::parse(stack.last()).path != path)
            stack.removeLast();
    }
    QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory /*factory*/) override {
        calls.append({QStringLiteral("showView"), QString(), QVariant::fromValue(int(kind))});
        QVariant answer = nextResult;
        co_return answer;
    }
    bool closeView(const QWidget* /*view*/, const QVariant& result = {}) override {
        calls.append({QStringLiteral("closeView"), QString(), result});
        return false;
    }
    int depth() const override { return static_cast<int>(stack.size()); }

    // The routes of every call of one method, in order.
    QStringList routesOf(const QString& method) const {
        QStringList out;
        for (const auto& c : calls)
            if (c.method == method) out.append(c.route);
        return out;
    }
    void clear() { calls.clear(); }

    QList<Call> calls;
    QStringList stack;
    // What toNamedForResult and showView complete with.
    QVariant nextResult;

private:
    Get::Lease _lease;
};
