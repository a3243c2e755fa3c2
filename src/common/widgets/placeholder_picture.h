#pragma once

#include <QPixmap>
#include <QSize>

// The shared picture placeholder as painted cards show it while their picture loads or when it
// fails: read from disk once per program, cut to cover the card's box once per size of box.
class PlaceholderPicture final {
public:
    // box: the size in pixels of the layout; ratio: the device's pixels per layout pixel.
    const QPixmap& covering(QSize box, qreal ratio) const;

private:
    mutable QPixmap _pixmap;
    mutable QSize _pixels;
};
