#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The pieces the painted cards of the fee reports are drawn with, so every card of them looks
// alike: the card's frame, the round icon, the figure boxes and the texts cut to their room.
namespace ReportCardPainting {

// The statuses' colours (the reports' own, in both themes): pending orange, paid green.
inline constexpr QRgb pendingOrange = 0xFFEF6C00;
inline constexpr QRgb paidGreen = 0xFF43A047;

// The cards' measures: the inner margin, the room between rows, the height of the top row
// (round icon and title) and of a figure box.
inline constexpr int cardPadding = 14;
inline constexpr int cardGap = 8;
inline constexpr int cardTopHeight = 40;
inline constexpr int figureHeight = 46;

// A rounded card on `fill`, with a line of `edge` around it.
void frame(QPainter& p, const QRect& card, const QColor& fill, const QColor& edge, int radius = 12);
// A glyph of the icon font in `colour` on a disc of a pale tint of it.
void iconDisc(QPainter& p, const QRect& disc, const QString& glyph, const QColor& colour);
// Text cut with an ellipsis to the room it has.
void text(QPainter& p, const QRect& room, const QString& text, const QFont& font,
          const QColor& colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A figure box: a glyph, and a small label over the value, all in `colour`, on a pale tint of
// it. The label in `labelColour`.
void figureBox(QPainter& p, const QRect& box, const QString& glyph, const QString& label,
               const QString& value, const QColor& colour, const QColor& labelColour);
// The width a text takes in the font.
int widthOf(const QString& text, const QFont& font);

}  // namespace ReportCardPainting
