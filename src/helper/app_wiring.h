#pragma once

#include <QHash>
#include <QString>

// A map from a locale key (language code + "_" + country code) to the texts of that language.
using TranslationTable = QHash<QString, QHash<QString, QString>>;

namespace AppWiring {

// Opens the preferences store, registers every object of the program in the container in the
// order start-up needs, and returns the translation table.
TranslationTable init();

}  // namespace AppWiring
