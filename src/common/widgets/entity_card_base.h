#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The rounded card of the record lists with its soft shadow a few pixels under it, as the tiles'
// drop shadow gives. Every card of a size looks the same, and its large antialiased fills are
// the dearest part of painting it: it is drawn once per size, radius and colours, kept in the
// application's pixmap cache, and copied under each card.
// `shadowOffset`: how far down the shadow sits.
void paintEntityCardBase(QPainter& painter, const QRect& card, int radius, const QColor& shadow,
                         const QColor& fill, qreal ratio, int shadowOffset = 3);
