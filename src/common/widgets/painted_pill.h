#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// A status badge of a painted card: its text in `colour` on a pale fill of that colour, inside a
// faint line of it, fully rounded.
void paintTintedPill(QPainter& painter, const QRect& where, const QString& text,
                     const QColor& colour, const QFont& font);
