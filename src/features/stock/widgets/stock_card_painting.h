#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class ListPictureSource;
class QPainter;
class QWidget;
class ThemeRoleColors;
struct StockLook;

// The pieces the stock lists' painted cards share: the card itself, a badge, the picture or the
// icon on a tint that stands in for it.
namespace StockCardPainting {

constexpr int radius = 12;

// A grid's columns for a width: as few as keep every card at most `maxCardWidth` wide.
int columnsFor(int width, int maxCardWidth);

// The card's face and its soft shadow, in the theme's card colour.
void card(QPainter& p, const QRect& rect, const QWidget* view, const ThemeRoleColors& colors);
// The colour of a look's role.
QColor colourOf(const ThemeRoleColors& colors, const StockLook& look);
// An icon and a text in the look's colour on a light tint of it, from `at` (its left and top);
// answers the badge's rectangle. Without an icon, the text alone.
QRect badge(QPainter& p, QPoint at, const StockLook& look, const ThemeRoleColors& colors,
            bool withIcon, int pixelSize = 11);
// The badge's size for the same arguments, to place it before painting.
QSize badgeSize(const StockLook& look, bool withIcon, int pixelSize = 11);
// The picture at `address` covering `box`, or, with none (or while it is on its way), the icon
// on a tint of `tint`.
void picture(QPainter& p, const QRect& box, const std::optional<QString>& address,
             const QString& icon, const QColor& tint, ListPictureSource& pictures,
             const QWidget* view, int cornerRadius);

}  // namespace StockCardPainting
