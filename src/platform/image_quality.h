#pragma once

#include <QString>
#include <QStringList>

// Saves each readable image of `files` again as a JPEG at `quality` (percent) into `folder`, in
// their order, and gives the new files' paths; a file that is not a readable image is left out.
// The names keep the originals' base names, numbered so that two of one name never meet.
QStringList saveImagesAtQuality(const QStringList& files, int quality, const QString& folder);
