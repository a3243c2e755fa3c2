/*
 * Builds the language screen for its route; the page parameter alone decides which of its two
 * forms opens.
 */
#include "features/language/screens/language_routes.h"

#include "features/language/controllers/localization_controller.h"
#include "features/language/screens/language_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerLanguageRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::language, [](const RouteParams& params, const QVariant&) {
            // A missing page or another value gives the first-start form.
            return new LanguageScreen(params.value(QStringLiteral("page")) == QLatin1String("menu"),
                                      Get::find<LocalizationController>());
        });
}
