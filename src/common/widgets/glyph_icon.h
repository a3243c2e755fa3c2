#pragma once

class QColor;
class QIcon;
class QString;

// A glyph of the icon font as an icon (of a button, a tab, the action of a line edit): drawn in
// the colour, centred on a square of 40 device pixels that the icon's user scales to its own size.
// With a device pixel ratio of 2 the square is 20 pixels across, drawn at twice the resolution.
QIcon glyphIcon(const QString& glyph, const QColor& colour, int glyphPixelSize = 36,
                int devicePixelRatio = 1);
