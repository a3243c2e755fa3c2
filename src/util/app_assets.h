#pragma once

#include <QString>

class QImage;

// The files that lie beside the program ("assets/font/Roboto-Regular.ttf", the language table,
// ...).
namespace AppAssets {

// The folder that holds "assets/": the program's own folder unless a test or tool chose another.
QString baseDir();
void setBaseDir(const QString& dir);
// baseDir() + "/" + a name such as "assets/language/pt-BR.json".
QString path(const QString& relativeName);
// The picture of that name ("assets/image/logo_completa.png"), read by the format its file name
// gives. Left to guess, the reader asks every image plugin whether it knows the file, which loads
// them all (and the SVG library) for a PNG it reads itself. Null when it cannot be read.
QImage image(const QString& relativeName);

}  // namespace AppAssets
