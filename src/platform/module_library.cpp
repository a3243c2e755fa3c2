/*
 * Finds an exported function in a module beside the program through a local QLibrary, whose
 * destruction does not unload the module, so the returned pointer stays usable.
 */
#include "platform/module_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace ModuleLibrary {

QFunctionPointer resolve(const QString& folder, const char* name, const char* entryPoint,
                         QString* error) {
    const QString where = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    QLibrary module(QDir(where).filePath(QString::fromLatin1(name)));
    const QFunctionPointer function = module.resolve(entryPoint);
    if (!function && error) *error = module.errorString();
    return function;
}

}  // namespace ModuleLibrary
