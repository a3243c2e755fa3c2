#pragma once

#include <memory>

#include "util/messages.h"

class PreferencesStore;

namespace AppWiring {

// Registers the platform layers under their interfaces (the secret store beside the settings
// file, connectivity, code signature, process start, image picker, external browser). The window
// lends the navigator and the snackbar sink itself.
void registerPlatform(PreferencesStore& store);

// Registers the opened preferences store and every object of the program in the container, in the
// order start-up needs, and returns the translation table.
TranslationTable init(std::shared_ptr<PreferencesStore> store);

}  // namespace AppWiring
