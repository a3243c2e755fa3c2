#pragma once

#include <QString>

// A language code and a country code. The program's own locale is "pt-BR" with "BR": the region
// stands inside the language code as well.
struct AppLocale final {
    QString languageCode;
    QString countryCode;

    // The key of its texts in the translation table: language code, "_", country code.
    QString key() const { return languageCode + QLatin1Char('_') + countryCode; }
    bool operator==(const AppLocale&) const = default;
};
