#pragma once

#include <QHash>
#include <QString>

#include "util/app_locale.h"

// A map from a locale key (language code + "_" + country code) to the texts of that language.
using TranslationTable = QHash<QString, QHash<QString, QString>>;

// The translated texts of the program. Every translated text is its key passed through
// Messages::text(); a key that no table holds is shown as the key itself.
class Messages final {
public:
    Messages() = delete;

    // The locale whose texts are used when the locale in force lacks a key.
    static AppLocale fallbackLocale();

    // The process-wide table and locale in force.
    static void install(TranslationTable table);
    static const TranslationTable& table();
    static void setLocale(const AppLocale& locale);
    static AppLocale locale();

    // The text of a key in the locale in force.
    static QString text(const QString& key);
    // The lookup itself: the locale's own table, then any table of the same language, then the
    // fallback locale's table, then a table under the fallback's bare language code, else the key.
    static QString lookup(const TranslationTable& table, const AppLocale& locale,
                          const AppLocale& fallback, const QString& key);

    // Reads "assets/language/" + language code + ".json" of every offered language under the
    // assets' base folder. Throws std::runtime_error when a file is missing or is not a JSON
    // object; values that are not text are kept as their JSON text (3 becomes "3").
    static TranslationTable loadTable();
    static TranslationTable loadTable(const QString& assetsBaseDir);
};
