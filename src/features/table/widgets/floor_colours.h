#pragma once

#include <QString>

// The floor's colours (ARGB, as TableFloorRules holds them) in the forms its style sheets write.
namespace FloorColours {

// The colour that stands for the theme's accent in floorColourButton and quickActionTile.
inline constexpr quint32 themePrimary = 0;

// A colour as the style sheets write it.
QString css(quint32 argb);
// The colour at the given opacity over nothing: the light tint of a chip or a tile.
QString tint(quint32 argb, int alpha);

}  // namespace FloorColours
