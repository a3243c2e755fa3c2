#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/chat/domain/models/notification_body_model.h"

class Connectivity;
class SplashController;

struct SplashRouterOptions final {
    // After a successful fetch, before moving on.
    int routeDelayMs = 1'000;
    // How long the offline and connected messages stay.
    int offlineSnackbarMs = 6'000'000;
    int connectedSnackbarMs = 3'000;
};

// What the splash screen does while it is open: fills a missing default setting, fetches the
// configuration and moves on to the screen the start calls for, and runs that again whenever the
// network comes back. Owned by the screen, so that nothing is watched once the screen is gone.
class SplashRouter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashRouter)

public:
    // connectivity may be null (nothing is watched).
    SplashRouter(SplashController& controller, std::optional<NotificationBodyModel> body,
                 Connectivity* connectivity, SplashRouterOptions options = {},
                 QObject* parent = nullptr);
    ~SplashRouter() override;

    // Subscribes to connectivity changes, starts filling the defaults, and runs the routing.
    void start();

    // Fetches the configuration and, one delay after a successful fetch, replaces the splash with
    // the screen the start calls for. A failed fetch leaves everything as it is.
    QCoro::Task<> route();

private:
    QCoro::Task<> moveOn();
    void onConnectivityChanged(bool connected);

    SplashController& _controller;
    std::optional<NotificationBodyModel> _body;
    QPointer<Connectivity> _connectivity;
    SplashRouterOptions _options;
    bool _firstConnectivityEventSeen = false;
};
