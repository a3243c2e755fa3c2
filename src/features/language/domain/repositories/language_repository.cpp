/*
 * Keeps the locale as two strings in the preferences store and rebuilds the REST client's headers
 * from the stored token and the language code.
 */
#include "features/language/domain/repositories/language_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

LanguageRepository::LanguageRepository(ApiClient& apiClient, PreferencesStore& store,
                                       AuthTokenStore& tokens)
    : _apiClient(apiClient), _store(store), _tokens(tokens) {}

AppLocale LanguageRepository::getLocaleFromSharedPref() const {
    const auto& first = AppConstants::languages().first();
    // Each key falls back by itself: a stored language with no stored country gets the first
    // offered entry's country.
    return {_store.getString(AppConstants::languageCodeKey).value_or(first.languageCode),
            _store.getString(AppConstants::countryCodeKey).value_or(first.countryCode)};
}

void LanguageRepository::updateHeader(const AppLocale& locale) {
    _apiClient.updateHeader(_tokens.token(), locale.languageCode);
}

void LanguageRepository::saveLanguage(const AppLocale& locale) {
    // Lives until the method returns, so both writes happen while it exists.
    PreferencesStore::Batch batch(_store);
    _store.setString(AppConstants::languageCodeKey, locale.languageCode);
    _store.setString(AppConstants::countryCodeKey, locale.countryCode);
}
