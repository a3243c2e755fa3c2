#include "features/language/controllers/localization_controller.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/language/domain/services/language_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "util/app_constants.h"
#include "util/messages.h"

LocalizationController::LocalizationController(LanguageServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {
    const auto& first = AppConstants::languages().first();
    _locale = {first.languageCode, first.countryCode};
    loadCurrentLanguage();
}

LocalizationController::~LocalizationController() = default;

const QList<LanguageModel>& LocalizationController::languages() const {
    return AppConstants::languages();
}

void LocalizationController::keepLocale(const AppLocale& locale) {
    _locale = locale;
    _isLtr = locale.languageCode != QLatin1String("ar");
}

void LocalizationController::loadCurrentLanguage() {
    keepLocale(_service.getLocaleFromSharedPref());
    Messages::setLocale(_locale);
    const auto& offered = languages();
    for (qsizetype i = 0; i < offered.size(); ++i) {
        if (offered[i].languageCode == _locale.languageCode) {
            _selectedIndex = int(i);
            break;
        }
    }
    notify();
}

void LocalizationController::setLanguage(const AppLocale& locale) {
    Messages::setLocale(locale);
    keepLocale(locale);
    _service.updateHeader(locale);
    saveLanguage(locale);
    const AuthController* auth = Get::tryFind<AuthController>();
    if (auth && auth->isLoggedIn()) {
        // Server texts come back in the new language. The catalogue's product list has no
        // controller in the program yet; the profile has.
        if (auto* profile = Get::tryFind<ProfileController>())
            runDetached(profile->getProfile(), QStringLiteral("recarregar perfil"));
    }
    notify();
}

void LocalizationController::setSelectIndex(int index) {
    _selectedIndex = index;
    notify();
}

void LocalizationController::saveLanguage(const AppLocale& locale) {
    _service.saveLanguage(locale);
}
