#pragma once

#include "helper/app_wiring.h"

// The language feature: its repository and service under their interfaces, the
// LocalizationController for creation on first lookup, and the "/language" route. Needs the
// preferences store and the ApiClient registered before it.
void registerLanguage();

// Reads the translation table from the language assets beside the program (the wiring's last
// step). Throws when an asset is missing or is not a JSON object.
TranslationTable loadTranslations();
