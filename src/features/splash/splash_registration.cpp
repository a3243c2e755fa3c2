#include "features/splash/splash_registration.h"

#include "api/api_client.h"
#include "features/html/screens/html_viewer_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/splash/screens/splash_screen.h"
#include "features/update/controllers/auto_update_controller.h"
#include "features/update/screens/update_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/code_signature.h"
#include "platform/connectivity.h"
#include "platform/process_launcher.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace {
const QString publisherNameKey = QStringLiteral("update/publisher_name");
}

void registerSplash() {
    Get::lazyPut<SplashRepositoryInterface>([] {
        return std::make_shared<SplashRepository>(Get::find<ApiClient>(),
                                                  Get::find<PreferencesStore>());
    });
    Get::lazyPut<SplashServiceInterface>(
        [] { return std::make_shared<SplashService>(Get::find<SplashRepositoryInterface>()); });
    Get::lazyPut<SplashController>(
        [] { return std::make_shared<SplashController>(&Get::find<SplashServiceInterface>()); });
    if (!Get::isRegistered<Connectivity>()) {
        Get::lazyPut<Connectivity>(
            [] { return std::shared_ptr<Connectivity>(Connectivity::createDefault()); });
    }
}

void registerAutoUpdate() {
    Get::lazyPut<AutoUpdateController>([] {
        AutoUpdateOptions options;
        if (auto* store = Get::tryFind<PreferencesStore>()) {
            const QString publisher =
                store->getString(publisherNameKey).value_or(QString()).trimmed();
            options.publisherName = publisher.isEmpty() ? AppConstants::appName : publisher;
        }
        return std::make_shared<AutoUpdateController>(
            std::shared_ptr<CodeSignature>(CodeSignature::createDefault()),
            std::shared_ptr<ProcessLauncher>(ProcessLauncher::createDefault()), options);
    });
}

void registerSplashRoutes() {
    RouteHelper::registerRoute(RouteHelper::splash, [](const RouteParams& params, const QVariant&) {
        return new SplashScreen(
            RouteHelper::readObjectAs<NotificationBodyModel>(params, QStringLiteral("data")));
    });
    RouteHelper::registerRoute(RouteHelper::update, [](const RouteParams& params, const QVariant&) {
        return new UpdateScreen(RouteHelper::readBool(params, QStringLiteral("update")));
    });
    RouteHelper::registerRoute(RouteHelper::privacyPolicy, [](const RouteParams&, const QVariant&) {
        return new HtmlViewerScreen(true);
    });
    RouteHelper::registerRoute(RouteHelper::terms, [](const RouteParams&, const QVariant&) {
        return new HtmlViewerScreen(false);
    });
}
