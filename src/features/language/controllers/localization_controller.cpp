/*
 * Holds the language in force and passes a change on to the translated texts, the request headers
 * and the store. Construction runs loadCurrentLanguage, which applies the stored choice and
 * neither rebuilds the headers nor stores anything; setLanguage is the path that does both. The
 * selected index is separate state that setLanguage leaves alone, so a caller that changes the
 * language sets the index as well.
 */
#include "features/language/controllers/localization_controller.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/language/domain/services/language_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "util/app_constants.h"
#include "util/messages.h"

namespace {

// The catalogue lives for the process, so the pointer outlasts the load.
QCoro::Task<> reloadProducts(RestaurantController* catalogue) {
    co_await catalogue->getProductList(QStringLiteral("1"), QStringLiteral("all"));
}

}  // namespace

LocalizationController::LocalizationController(LanguageServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {
    // A starting value only; loadCurrentLanguage replaces it before the constructor ends.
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
    // Matches by language code alone and stops at the first hit. Without a match the index keeps
    // its former value, which is 0 after construction.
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
    // Comes before the reloads below, whose requests could otherwise still name the former
    // language.
    _service.updateHeader(locale);
    saveLanguage(locale);
    const AuthController* auth = Get::tryFind<AuthController>();
    if (auth && auth->isLoggedIn()) {
        // Server texts come back in the new language: the products from their first page, then
        // the profile. Neither is awaited.
        if (auto* catalogue = Get::tryFind<RestaurantController>())
            runDetached(reloadProducts(catalogue), QStringLiteral("recarregar produtos"));
        if (auto* profile = Get::tryFind<ProfileController>())
            runDetached(profile->getProfile(), QStringLiteral("recarregar perfil"));
    }
    notify();
}

// Takes the index unchecked; saveSelectedLanguage tests its range before using it.
void LocalizationController::setSelectIndex(int index) {
    _selectedIndex = index;
    notify();
}

void LocalizationController::saveLanguage(const AppLocale& locale) {
    _service.saveLanguage(locale);
}
