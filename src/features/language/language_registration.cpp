#include "features/language/language_registration.h"

#include "api/api_client.h"
#include "features/language/controllers/localization_controller.h"
#include "features/language/domain/repositories/language_repository.h"
#include "features/language/domain/services/language_service.h"
#include "features/language/screens/language_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/messages.h"
#include "util/preferences_store.h"

void registerLanguage() {
    auto& repository = Get::put<LanguageRepositoryInterface>(std::make_shared<LanguageRepository>(
        Get::find<ApiClient>(), Get::find<PreferencesStore>()));
    auto& service =
        Get::put<LanguageServiceInterface>(std::make_shared<LanguageService>(repository));
    Get::lazyPut<LocalizationController>(
        [&service] { return std::make_shared<LocalizationController>(service); });

    RouteHelper::registerRoute(
        RouteHelper::language, [](const RouteParams& params, const QVariant&) {
            return new LanguageScreen(params.value(QStringLiteral("page")) == QLatin1String("menu"),
                                      Get::find<LocalizationController>());
        });
}

TranslationTable loadTranslations() {
    return Messages::loadTable();
}
