#pragma once

#include <QtTest>

#include <QCoreApplication>
#include <QSize>

#include <memory>

#include "common/widgets/navigator_host_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/task_runner.h"

// A real navigator over a shown host window, lent to the container, on a plain first page: the
// views a test opens are built and can be pressed. Going, it gives the navigator back, closes the
// window, deletes what waited for deletion and clears the registered routes. Header-only, so the
// test support library itself stays free of widgets; only GUI tests include it.
class HostedNavigator final {
public:
    explicit HostedNavigator(QSize size, const QString& firstPageName = QString())
        : _host(std::make_unique<NavigatorHostWidget>(NavigatorHostOptions{0})) {
        _host->resize(size);
        _host->show();
        _exposed = QTest::qWaitForWindowExposed(_host.get());
        _navigator = std::make_unique<Navigator>(_host.get());
        _host->setNavigator(_navigator.get());
        _lease = std::make_unique<Get::Lease>(Get::lend<NavigatorInterface>(*_navigator));
        RouteHelper::registerRoute(RouteHelper::initial,
                                   [firstPageName](const RouteParams&, const QVariant&) {
                                       auto* page = new QWidget;
                                       page->setObjectName(firstPageName);
                                       page->setProperty("themeRole", QStringLiteral("scaffold"));
                                       page->setAttribute(Qt::WA_StyledBackground);
                                       return page;
                                   });
        _navigator->offAllNamed(RouteHelper::initial);
    }
    ~HostedNavigator() {
        _lease.reset();
        _navigator.reset();
        _host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RouteHelper::clearRoutes();
    }
    HostedNavigator(const HostedNavigator&) = delete;
    HostedNavigator& operator=(const HostedNavigator&) = delete;

    bool exposed() const { return _exposed; }
    NavigatorHostWidget& host() const { return *_host; }
    Navigator& navigator() const { return *_navigator; }
    QWidget* topView() const { return _host->topView(); }
    template <class T>
    T* top() const {
        return qobject_cast<T*>(_host->topView());
    }
    // The view of type T once it is on top (a page the flow opens after an answer, a sheet after
    // its opening step), or null when none came within the tests' wait.
    template <class T>
    T* waitForTop() const {
        T* view = nullptr;
        if (!EventLoop::waitUntil([&] { return (view = top<T>()) != nullptr; })) return nullptr;
        return view;
    }
    // Opens a view the way the program's screens do, through the navigation the navigator is
    // lent to, without awaiting its answer, and hands it over once it is on top.
    template <class T>
    T* open(ViewKind kind, ViewFactory factory) const {
        startTask(Navigation::showView(kind, std::move(factory)));
        return waitForTop<T>();
    }

private:
    std::unique_ptr<NavigatorHostWidget> _host;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<Get::Lease> _lease;
    bool _exposed = false;
};
