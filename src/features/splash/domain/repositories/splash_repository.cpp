/*
 * Fetches the configuration through the API client and keeps start-up settings in the preferences
 * store. The request does not touch the store, and the intro flag is read and written under one
 * key.
 */
#include "features/splash/domain/repositories/splash_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

SplashRepository::SplashRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

QCoro::Task<Response> SplashRepository::getConfigData() {
    co_return co_await _apiClient.getData(AppConstants::configUri);
}

bool SplashRepository::initSharedData() {
    // One default per start, in this order: the readers of these keys apply the same defaults
    // while a key is missing, so filling them slowly changes nothing the user sees.
    const auto& firstLanguage = AppConstants::languages().front();
    // The else-if chain writes at most one key per call. On an empty store the first call writes
    // the theme and the second the country code, so six calls fill the six keys.
    if (!_store.contains(AppConstants::themeKey)) {
        _store.setBool(AppConstants::themeKey, false);
    } else if (!_store.contains(AppConstants::countryCodeKey)) {
        _store.setString(AppConstants::countryCodeKey, firstLanguage.countryCode);
    } else if (!_store.contains(AppConstants::languageCodeKey)) {
        _store.setString(AppConstants::languageCodeKey, firstLanguage.languageCode);
    } else if (!_store.contains(AppConstants::notificationKey)) {
        _store.setBool(AppConstants::notificationKey, true);
    } else if (!_store.contains(AppConstants::introKey)) {
        _store.setBool(AppConstants::introKey, true);
    } else if (!_store.contains(AppConstants::notificationCountKey)) {
        _store.setInt(AppConstants::notificationCountKey, 0);
    }
    return true;
}

bool SplashRepository::showIntro() const {
    // A missing key counts as true, the same default initSharedData writes, so the intro shows
    // until setIntro stores false.
    return _store.getBool(AppConstants::introKey).value_or(true);
}

void SplashRepository::setIntro() {
    _store.setBool(AppConstants::introKey, false);
}
