#pragma once

#include <QString>

class QFrame;
class QWidget;

// A box of the floor's sheets in a light tint of the colour (ARGB): an information mark and a
// wrapped text ("infoBoxText").
QFrame* floorInfoBox(const QString& text, quint32 colour, QWidget* parent);
