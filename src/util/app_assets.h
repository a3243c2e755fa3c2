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
// The same picture read once and shared by every control that shows it, for as long as one of
// them holds it: when a page closes, a picture nobody holds any more is let go, and read again
// the next time one is shown. `decode` chooses how the file is read (by its name's format, or
// left to the reader to guess).
enum class Decode { byName, guessed };
QImage sharedImage(const QString& relativeName, Decode decode = Decode::byName);
// Lets go of the shared pictures nobody holds; the number let go.
int releaseUnusedImages();

}  // namespace AppAssets
