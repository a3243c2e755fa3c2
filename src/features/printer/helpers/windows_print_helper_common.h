#pragma once

#include <QByteArray>

class QImage;

// The raster block of a picture: initialise, centre, GS v 0 with bytes per row and rows, then the
// rows from the top, most significant bit leftmost, 1 black. A dot is black when the picture's
// grey value round(0.299 R + 0.587 G + 0.114 B) is below 128; alpha does not count.
QByteArray rasterBlockFromImage(const QImage& image);
// The built-in store icon (160 x 113 dots) as a complete block, left alignment restored after it.
QByteArray getStoreIconBytes();
