#pragma once

#include <QtTest>

#include <QCoreApplication>
#include <QSize>

#include <memory>

#include "common/widgets/navigator_host_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"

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

private:
    std::unique_ptr<NavigatorHostWidget> _host;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<Get::Lease> _lease;
    bool _exposed = false;
};
