/*
 * Passes each call straight to the repository and adds no state or rule of its own, so the
 * controller above depends on the service's interface and not on the storage.
 */
#include "features/language/domain/services/language_service.h"

#include "features/language/domain/repositories/language_repository_interface.h"

LanguageService::LanguageService(LanguageRepositoryInterface& repository)
    : _repository(repository) {}

AppLocale LanguageService::getLocaleFromSharedPref() const {
    return _repository.getLocaleFromSharedPref();
}

void LanguageService::updateHeader(const AppLocale& locale) {
    _repository.updateHeader(locale);
}

void LanguageService::saveLanguage(const AppLocale& locale) {
    _repository.saveLanguage(locale);
}
