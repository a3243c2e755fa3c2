/*
 * Leads the program from the splash to its first real screen. start() hooks up the network reports
 * and begins route(), which fetches the configuration, waits a moment and calls moveOn() to choose
 * the screen. The choice goes by priority: forced update, maintenance, then the notification the
 * program was opened with, or else the login state. A reconnection runs route() again, so a start
 * that failed offline can still complete.
 */
#include "features/splash/controllers/splash_router.h"

#include <QColor>

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/version_helper.h"
#include "interface/table_floor.h"
#include "platform/connectivity.h"
#include "util/app_constants.h"
#include "util/messages.h"

namespace {

const QColor offlineColor(0xF4, 0x43, 0x36);    // red
const QColor connectedColor(0x4C, 0xAF, 0x50);  // green

void replaceSplashWith(const QString& route) {
    Navigation::offNamed(route);
}

// Does nothing when no ProfileController is registered.
QCoro::Task<> loadProfile() {
    if (auto* profile = Get::tryFind<ProfileController>()) co_await profile->getProfile();
}

}  // namespace

SplashRouter::SplashRouter(SplashController& controller, std::optional<NotificationBodyModel> body,
                           Connectivity* connectivity, SplashRouterOptions options, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _body(std::move(body)),
      _connectivity(connectivity),
      _options(options) {}

SplashRouter::~SplashRouter() = default;

// Call it once: a second call would connect the slot again and start another routing.
void SplashRouter::start() {
    if (_connectivity) {
        // Connected before watch(), so that a report made while watch() runs is not lost. If it
        // were, the next real change would be taken for the state at subscription and ignored.
        connect(_connectivity, &Connectivity::changed, this, &SplashRouter::onConnectivityChanged);
        _connectivity->watch();
    }
    _controller.initSharedData();
    runDetached(route(), QStringLiteral("splash routing"));
}

QCoro::Task<> SplashRouter::route() {
    // The screen may close and destroy the router while the coroutine is suspended. The guard is
    // therefore checked after each wait, before a member is touched.
    QPointer<SplashRouter> self(this);
    const bool received = co_await _controller.getConfigData();
    // A failed fetch leaves the splash where it is; its error, if any, was shown already.
    if (!self || !received) co_return;
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.routeDelayMs));
    if (!self) co_return;
    co_await moveOn();
}

// Each path that finds a configuration replaces the splash exactly once. `config` refers to the
// controller's own copy and is not used after the first wait below.
QCoro::Task<> SplashRouter::moveOn() {
    const auto& config = _controller.configModel();
    // The configuration can also be replaced through setConfigModel() during the delay, so its
    // presence is tested again.
    if (!config) co_return;

    // A program too old for the server must update before anything else, maintenance included.
    if (VersionHelper::isOlderThan(_controller.appVersion(),
                                   config->appMinimumVersionWindowsRestaurant)) {
        // Both cases open the update route; true stands for the required update, false for
        // maintenance.
        replaceSplashWith(RouteHelper::getUpdateRoute(true));
        co_return;
    }
    if (config->isMaintenance()) {
        replaceSplashWith(RouteHelper::getUpdateRoute(false));
        co_return;
    }

    if (!_body) {
        auto* auth = Get::tryFind<AuthController>();
        if (auth && auth->isLoggedIn()) {
            // An employee's theme colour loads in the background and does not hold up the
            // dashboard. For other accounts the profile is awaited first, and only the table load
            // is left running.
            if (auth->isEmployee()) {
                if (auto* profile = Get::tryFind<ProfileController>()) {
                    runDetached(profile->loadMyThemeColor(),
                                QStringLiteral("employee theme colour"));
                }
            } else {
                co_await loadProfile();
                if (auto* floor = Get::tryFind<TableFloor>())
                    runDetached(floor->loadTablesForCurrentRestaurant(),
                                QStringLiteral("table floor load"));
            }
            replaceSplashWith(RouteHelper::initial);
            co_return;
        }
        // The language screen needs both a real choice, at least two languages, and an intro still
        // to be shown. Otherwise the user goes straight to sign-in.
        if (AppConstants::languages().size() > 1 && _controller.showIntro()) {
            replaceSplashWith(RouteHelper::language + QStringLiteral("?page=splash"));
        } else {
            replaceSplashWith(RouteHelper::signIn);
        }
        co_return;
    }

    // A copy held by the coroutine: orderId is read after loadProfile() has suspended, when the
    // router's own member may be gone.
    const NotificationBodyModel body = *_body;
    // A notification without a type is handled as a general one.
    switch (body.notificationType.value_or(NotificationType::general)) {
        case NotificationType::order:
            co_await loadProfile();
            // An order notification without its order has nothing to open but the dashboard.
            replaceSplashWith(body.orderId ? RouteHelper::getOrderDetailsRoute(*body.orderId)
                                           : RouteHelper::initial);
            break;
        case NotificationType::general:
            replaceSplashWith(RouteHelper::getNotificationRoute(true));
            break;
        case NotificationType::message:
            replaceSplashWith(RouteHelper::getChatRoute(body, std::nullopt, body.conversationId));
            break;
    }
}

// If the reports are false, true, the first is swallowed without a message and the second shows
// "connected" and routes again.
void SplashRouter::onConnectivityChanged(bool connected) {
    // The first report is the state at subscription, not a change.
    if (!_firstConnectivityEventSeen) {
        _firstConnectivityEventSeen = true;
        return;
    }
    AppSnackbarRequest request;
    if (!connected) {
        request.message = Messages::text(QStringLiteral("no_connection"));
        request.backgroundColor = offlineColor;
        // The default of 6,000,000 ms is 100 minutes, against 3 seconds for the connected message.
        request.durationMs = _options.offlineSnackbarMs;
        showAppSnackbar(request);
        return;
    }
    request.message = Messages::text(QStringLiteral("connected"));
    request.backgroundColor = connectedColor;
    request.durationMs = _options.connectedSnackbarMs;
    showAppSnackbar(request);
    runDetached(route(), QStringLiteral("splash routing"));
}
