#pragma once

class QColor;
class QPainter;
class QPointF;
class QRect;

// The soft shadow under a rounded card, as the toolkit's drop-shadow effect blurs it, painted
// behind the card by its parent. The effect renders the whole card offscreen on every repaint,
// which costs as much as the card is tall (a card holding a long list took seconds); this draws a
// small blurred tile once per radius, blur, offset and colour and stretches its straight edges,
// so a shadow costs the same at any size.
void paintCardShadow(QPainter& painter, const QRect& card, int radius, int blur,
                     const QPointF& offset, const QColor& color, qreal ratio);
