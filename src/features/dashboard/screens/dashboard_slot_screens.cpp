/*
 * Finds the widget for a dashboard slot from two sources: the factories that features register at
 * run time, then the fixed table of slots that share a route's screen. build() tries them in that
 * order and returns null when neither yields one. The restaurant panel uses the same route path
 * directly.
 */
#include "features/dashboard/screens/dashboard_slot_screens.h"

#include <QHash>

#include <exception>

#include "helper/route_helper.h"
#include "util/app_logger.h"

namespace {

QHash<QString, DashboardSlotScreens::SlotScreenFactory>& embeddedSlotScreens() {
    // A function-local static is created on first use, so a registration works however early it
    // runs.
    static QHash<QString, DashboardSlotScreens::SlotScreenFactory> factories;
    return factories;
}

QWidget* buildRouteScreen(const QString& path) {
    const PageBuilder* builder = RouteHelper::builderFor(path);
    // No builder and an empty one both count as no screen.
    if (!builder || !*builder) return nullptr;
    // A std::exception from a route's builder is logged and turned into null, so one failing
    // screen does not take the dashboard down.
    try {
        return (*builder)(RouteParams(), QVariant());
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::system, QStringLiteral("Aba sem tela: ") + path,
                                  QString::fromUtf8(e.what()), LogLevel::warning);
        return nullptr;
    }
}

}  // namespace

namespace DashboardSlotScreens {

void registerEmbedded(const QString& slotId, SlotScreenFactory factory) {
    // A second registration for the same slot replaces the first.
    embeddedSlotScreens().insert(slotId, std::move(factory));
}

QString routeOf(const QString& slotId) {
    static const QHash<QString, QString> routes{
        {QStringLiteral("wallet"), RouteHelper::wallet},
        {QStringLiteral("printer"), RouteHelper::printerManagement},
        {QStringLiteral("reports"), RouteHelper::reports},
        {QStringLiteral("reviews"), RouteHelper::customerReview},
        {QStringLiteral("campaign"), RouteHelper::campaign},
        {QStringLiteral("coupon"), RouteHelper::coupon},
        {QStringLiteral("categories"), RouteHelper::categories},
        {QStringLiteral("addons"), RouteHelper::addons},
        {QStringLiteral("conversation"), RouteHelper::chatListScreen},
    };
    // An unknown id yields an empty string, which build() reads as "no route".
    return routes.value(slotId);
}

QWidget* build(const QString& slotId) {
    const auto factory = embeddedSlotScreens().constFind(slotId);
    // An embedded factory wins over a route of the same slot. An empty function is passed over,
    // and its null result is returned without trying the route.
    if (factory != embeddedSlotScreens().constEnd() && *factory) return (*factory)();
    const QString route = routeOf(slotId);
    return route.isEmpty() ? nullptr : buildRouteScreen(route);
}

QWidget* buildRestaurantPanel() {
    return buildRouteScreen(RouteHelper::restaurant);
}

void clear() {
    embeddedSlotScreens().clear();
}

}  // namespace DashboardSlotScreens
