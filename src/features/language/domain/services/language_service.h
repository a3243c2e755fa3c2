/*
 * Implements the language service over a repository it holds by reference, so the repository has
 * to live at least as long as the service.
 */
#pragma once

#include "features/language/domain/services/language_service_interface.h"

class LanguageRepositoryInterface;

class LanguageService final : public LanguageServiceInterface {
public:
    explicit LanguageService(LanguageRepositoryInterface& repository);

    AppLocale getLocaleFromSharedPref() const override;
    void updateHeader(const AppLocale& locale) override;
    void saveLanguage(const AppLocale& locale) override;

private:
    LanguageRepositoryInterface& _repository;
};
