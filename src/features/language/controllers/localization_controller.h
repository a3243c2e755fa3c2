#pragma once

#include <QList>

#include "common/controller.h"
#include "features/language/domain/models/language_model.h"
#include "util/app_locale.h"

class LanguageServiceInterface;

// The language in force: the locale every translated text is looked up with, the language every
// request names in "X-localization", and the stored choice.
class LocalizationController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalizationController)

public:
    explicit LocalizationController(LanguageServiceInterface& service, QObject* parent = nullptr);
    ~LocalizationController() override;

    const AppLocale& locale() const { return _locale; }
    // False only for Arabic; screens mirror their layouts by it.
    bool isLtr() const { return _isLtr; }
    int selectedIndex() const { return _selectedIndex; }
    const QList<LanguageModel>& languages() const;

    // Takes the stored locale and selects its entry among the offered languages.
    void loadCurrentLanguage();
    // Puts the locale in force, renames the request headers' language, stores it and, for a
    // signed-in user, reloads the server texts that come in the user's language.
    void setLanguage(const AppLocale& locale);
    void setSelectIndex(int index);
    void saveLanguage(const AppLocale& locale);

private:
    void keepLocale(const AppLocale& locale);

    LanguageServiceInterface& _service;
    AppLocale _locale;
    bool _isLtr = true;
    int _selectedIndex = 0;
};
