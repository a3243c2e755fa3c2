/*
 * Free functions that draw the shared pieces of a card straight onto the caller's painter.
 * figureBox is put together from the others: tint for its background and text for its two lines.
 * None of them saves or restores the painter, so the pen, brush and font they set stay behind for
 * the next drawing call.
 */
#include "features/reports/widgets/report_card_painting.h"

#include <QFontMetrics>
#include <QPainter>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace ReportCardPainting {

namespace {

// Scales the colour's own alpha instead of replacing it: an opaque colour with share 0.14 ends at
// alpha 0.14, a half transparent one at 0.07.
QColor tint(QColor colour, float share) {
    colour.setAlphaF(colour.alphaF() * share);
    return colour;
}

}  // namespace

void frame(QPainter& p, const QRect& card, const QColor& fill, const QColor& edge, int radius) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void iconDisc(QPainter& p, const QRect& disc, const QString& glyph, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint(colour, 0.14F));
    p.drawEllipse(disc);
    p.setPen(colour);
    // The glyph is sized at 11/20 of the disc, so a 40 pixel disc gets 22. Multiplying first keeps
    // the integer division from giving 0.
    p.setFont(AppFonts::iconFont(disc.height() * 11 / 20));
    p.drawText(disc, Qt::AlignCenter, glyph);
}

void text(QPainter& p, const QRect& room, const QString& text, const QFont& font,
          const QColor& colour, Qt::Alignment align) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(room, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()));
}

void figureBox(QPainter& p, const QRect& box, const QString& glyph, const QString& label,
               const QString& value, const QColor& colour, const QColor& labelColour) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint(colour, 0.08F));
    p.drawRoundedRect(QRectF(box), 8, 8);
    const QRect inner = box.adjusted(10, 6, -8, -6);
    // In a box 46 high the inner height is 34, so the 18 pixel icon starts (34 - 18) / 2 = 8 below
    // the inner top.
    const QRect icon(inner.left(), inner.top() + (inner.height() - 18) / 2, 18, 18);
    p.setPen(colour);
    p.setFont(AppFonts::iconFont(18));
    p.drawText(icon, Qt::AlignCenter, glyph);
    const QRect words = inner.adjusted(icon.width() + 8, 0, 0, 0);
    const int half = words.height() / 2;
    text(p, QRect(words.left(), words.top(), words.width(), half), label, robotoRegular(11),
         labelColour);
    // The value takes the height left over by the label, so an odd pixel is not lost.
    text(p, QRect(words.left(), words.top() + half, words.width(), words.height() - half), value,
         robotoBold(13), colour);
}

int widthOf(const QString& text, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace ReportCardPainting
