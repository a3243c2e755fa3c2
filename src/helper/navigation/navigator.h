#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"

class QWidget;

// One view on the navigator's stack.
struct NavEntry final {
    quint64 id = 0;
    ViewKind kind = ViewKind::page;
    // The route string it was opened with; empty for a view opened without a name.
    QString route;
    RouteMatch match;
    QVariant argument;
    // The route's path is in the table. An unknown path, or a screen that could not be built from
    // its parameters, leaves `view` null and the host shows its empty page.
    bool known = false;
    QWidget* view = nullptr;
};

// Where the navigator's views are shown: the window's stacked container, or a recording fake in
// tests. The host owns every view it was given from attach() until detach().
class NavigatorHost {
public:
    virtual ~NavigatorHost() = default;
    // Puts the entry's view on top of the others.
    virtual void attach(const NavEntry& entry) = 0;
    // Takes the entry's view away and disposes of it.
    virtual void detach(const NavEntry& entry) = 0;
};

// Completes once with the result of one view; kept alive by whoever awaits it.
class NavResult final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavResult)

public:
    NavResult() = default;
    ~NavResult() override = default;

    bool isDone() const { return _done; }
    const QVariant& value() const { return _value; }
    void complete(const QVariant& value);

Q_SIGNALS:
    void completed(const QVariant& value);

private:
    bool _done = false;
    QVariant _value;
};

// The program's navigator: a stack of views (pages, dialogs, bottom sheets, overlays) with named
// routes from RouteHelper. The stack rules live here, without widgets; the host shows the views.
class Navigator final : public QObject, public NavigatorInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Navigator)

public:
    explicit Navigator(NavigatorHost* host = nullptr, QObject* parent = nullptr);
    ~Navigator() override;

    void setHost(NavigatorHost* host) { _host = host; }

    QString currentRoute() const override;
    void toNamed(const QString& route, const QVariant& argument = {}) override;
    QCoro::Task<QVariant> toNamedForResult(QString route,
                                           QVariant argument = {}) override;
    void offNamed(const QString& route, const QVariant& argument = {}) override;
    void offAllNamed(const QString& route, const QVariant& argument = {}) override;
    void back(const QVariant& result = {}) override;
    // All at once: the awaiting callers get their results once the stack is settled.
    void backUntil(const QString& path) override;
    QCoro::Task<QVariant> showView(ViewKind kind, ViewFactory factory) override;
    bool closeView(const QWidget* view, const QVariant& result = {}) override;
    int depth() const override { return static_cast<int>(_stack.size()); }
    std::optional<ViewKind> topViewKind() const override;

    // The stack, bottom first.
    QList<NavEntry> entries() const;

Q_SIGNALS:
    // After every change of the stack, with the route string of the new top.
    void stackChanged(const QString& currentRoute);

private:
    struct Slot {
        NavEntry entry;
        std::shared_ptr<NavResult> result;
    };

    // The topmost view that is not an overlay; -1 when there is none.
    qsizetype topIndex() const;
    qsizetype nonOverlayCount() const;
    std::shared_ptr<NavResult> pushRoute(const QString& route, const QVariant& argument);
    std::shared_ptr<NavResult> pushSlot(Slot slot);
    std::shared_ptr<NavResult> popAt(qsizetype index);
    void finish(const QList<std::shared_ptr<NavResult>>& closed, const QVariant& result);
    Slot makeRouteSlot(const QString& route, const QVariant& argument);

    NavigatorHost* _host;
    QList<Slot> _stack;
    quint64 _nextId = 1;
};
