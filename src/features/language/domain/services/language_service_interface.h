/*
 * What LocalizationController needs from below: the stored locale, a way to replace it, and the
 * headers' language.
 */
#pragma once

#include "util/app_locale.h"

class LanguageServiceInterface {
public:
    virtual ~LanguageServiceInterface() = default;

    virtual AppLocale getLocaleFromSharedPref() const = 0;
    virtual void updateHeader(const AppLocale& locale) = 0;
    virtual void saveLanguage(const AppLocale& locale) = 0;
};
