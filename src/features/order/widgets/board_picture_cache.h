#pragma once

#include <QPixmapCache>
#include <QSize>

#include <functional>

class QEvent;
class QPainter;

// A widget's picture at rest, kept in the application's pixmap cache: a board of hundreds of cards
// repaints from copies without holding a copy of every card; a picture the cache let go is drawn
// again.
class BoardPictureCache final {
public:
    BoardPictureCache() = default;
    ~BoardPictureCache();
    BoardPictureCache(const BoardPictureCache&) = delete;
    BoardPictureCache& operator=(const BoardPictureCache&) = delete;

    // What the widget shows has changed: the next paint draws it again.
    void invalidate();
    // Called from the widget's changeEvent: a new palette, font or style outdates the picture.
    void invalidateOn(const QEvent* event);
    // Draws the picture at the painter's origin; draws it first with `draw`, on a cleared picture
    // of the widget's size, when there is none of that size.
    void paint(QPainter& painter, QSize size, qreal ratio,
               const std::function<void(QPainter&)>& draw);

private:
    QPixmapCache::Key _key;
};
