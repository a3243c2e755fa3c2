#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// A square icon button of the stock screens' bars: the icon font's glyph, the tip shown on hover
// and the object name the tests find it by.
QToolButton* stockIconButton(const QString& icon, const QString& tip, const char* name,
                             QWidget* parent, int side = 40);

// The round floating "+" of a stock list, which starts a new one of its kind.
QPushButton* stockAddButton(const QString& tip, const char* name, QWidget* parent);
