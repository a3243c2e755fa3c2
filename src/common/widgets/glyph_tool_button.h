#pragma once

#include <QString>

#include <functional>

class QToolButton;
class QWidget;

// A flat tool button showing one glyph of the icon font in a colour role of the application style
// sheet. A tooltip, when given, is also the button's accessible name: the glyph says nothing to a
// screen reader.
QToolButton* glyphToolButton(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                             const QString& objectName = {}, const QString& tooltip = {});

// The compact square form, 32 across with a glyph of 20 in the role "iconButton", that runs onTap
// when clicked.
QToolButton* squareGlyphButton(const QString& glyph, const QString& objectName, QWidget* parent,
                               std::function<void()> onTap);
