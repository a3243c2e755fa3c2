/*
 * Stands between the language service and three objects it borrows: the preferences store, the
 * token store and the REST client. It holds references, so all three must outlive it.
 */
#pragma once

#include "api/auth_token_store.h"
#include "features/language/domain/repositories/language_repository_interface.h"

class ApiClient;
class PreferencesStore;

class LanguageRepository final : public LanguageRepositoryInterface {
public:
    LanguageRepository(ApiClient& apiClient, PreferencesStore& store, AuthTokenStore& tokens);

    AppLocale getLocaleFromSharedPref() const override;
    void updateHeader(const AppLocale& locale) override;
    void saveLanguage(const AppLocale& locale) override;

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
    AuthTokenStore& _tokens;
};
