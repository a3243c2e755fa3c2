/*
 * Keeps a widget's finished drawing as an entry of QPixmapCache and holds just its key: paint
 * copies the entry while it still fits, or else renders, stores and copies a new one.
 */
#include "features/order/widgets/board_picture_cache.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

BoardPictureCache::~BoardPictureCache() {
    invalidate();
}

void BoardPictureCache::invalidate() {
    if (_key.isValid()) QPixmapCache::remove(_key);
    _key = QPixmapCache::Key();
}

void BoardPictureCache::invalidateOn(const QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
        case QEvent::StyleChange:
            invalidate();
            break;
        default:
            break;
    }
}

void BoardPictureCache::paint(QPainter& painter, QSize size, qreal ratio,
                              const std::function<void(QPainter&)>& draw) {
    // The picture is sized in device pixels: a widget of 100 x 40 at a ratio of 1.5 needs 150 x
    // 60.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QPixmap picture;
    const bool kept = _key.isValid() && QPixmapCache::find(_key, &picture) &&
                      picture.size() == pixels && picture.devicePixelRatio() == ratio;
    if (!kept) {
        invalidate();
        picture = QPixmap(pixels);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The scope ends this painter before the pixmap is shared with the cache and drawn
            // below.
            QPainter onPicture(&picture);
            draw(onPicture);
        }
        _key = QPixmapCache::insert(picture);
    }
    painter.drawPixmap(0, 0, picture);
}
