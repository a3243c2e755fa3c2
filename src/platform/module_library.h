#pragma once

#include <QString>

// Code the program keeps out of its start: the modules beside it (sounds, spreadsheets) that
// bring large libraries with them and are loaded the first time they are needed.
namespace ModuleLibrary {

// The function `entryPoint` of the module `name` (its file name without "lib" and ".so", as
// QLibrary takes it) in `folder`, the program's own folder when empty. Null when the module cannot
// be loaded, with the reason in `error`. A module once loaded stays loaded: what it made lives on
// its code.
QFunctionPointer resolve(const QString& folder, const char* name, const char* entryPoint,
                         QString* error);

}  // namespace ModuleLibrary
