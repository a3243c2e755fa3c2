#pragma once

class QColor;
class QFrame;
class QWidget;

// A frame of the theme's card role; with a valid border colour, its edge is a line of that colour
// at the corner radius given.
QFrame* cardFrame(QWidget* parent, const QColor& border, int radius = 10);
// The theme's own card, its edge as the style sheet draws it.
QFrame* cardFrame(QWidget* parent);
