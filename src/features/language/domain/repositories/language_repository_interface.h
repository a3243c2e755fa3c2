#pragma once

#include "interface/repository_interface.h"
#include "util/app_locale.h"

class LanguageRepositoryInterface : public RepositoryInterface {
public:
    ~LanguageRepositoryInterface() override = default;

    // The stored locale; "pt-BR" and "BR" where nothing is stored.
    virtual AppLocale getLocaleFromSharedPref() const = 0;
    // Rebuilds the REST client's headers with the stored token and the locale's language.
    virtual void updateHeader(const AppLocale& locale) = 0;
    virtual void saveLanguage(const AppLocale& locale) = 0;
};
