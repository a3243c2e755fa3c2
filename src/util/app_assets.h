#pragma once

#include <QString>

// The files that lie beside the program ("assets/font/Roboto-Regular.ttf", the language table,
// ...).
namespace AppAssets {

// The folder that holds "assets/": the program's own folder unless a test or tool chose another.
QString baseDir();
void setBaseDir(const QString& dir);
// baseDir() + "/" + a name such as "assets/language/pt-BR.json".
QString path(const QString& relativeName);

}  // namespace AppAssets
