#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class CircularProgressWidget;
class QLabel;
class QWidget;

// The small parts the report screens are made of.
namespace ReportUi {

// A label of a theme role (none: the owner colours it); it lets taps through to what holds it.
QLabel* label(const QString& text, const char* objectName, const QFont& font, const char* role,
              QWidget* parent);
// A glyph of the icon font.
QLabel* glyph(const QString& glyph, const char* objectName, int size, const char* role,
              QWidget* parent);
// The content in the middle of a holder of its own.
QWidget* centred(QWidget* content, QWidget* parent);
// A progress ring of the report's colour, `side` pixels square.
CircularProgressWidget* spinner(const QString& objectName, int side, const QColor& colour,
                                QWidget* parent);
// A report with nothing to list: a large receipt icon, `text` and "Altere o período ou os
// filtros", centred; object names from `namePrefix` ("…EmptyIcon", "…Empty", "…EmptyHint").
QWidget* emptyState(const QString& namePrefix, const QString& text, QWidget* parent);
// A small label in `colour` on a pale fill of it, inside a faint line of it, fully rounded.
QLabel* badge(const QString& text, const QColor& colour, QWidget* parent);
// The empty state of a report: a large glyph over a title and, when given, a smaller hint, in
// the middle of its holder. Its parts are "<prefix>EmptyIcon", "<prefix>Empty" and
// "<prefix>EmptyHint".
QWidget* emptyState(const QString& glyph, const QString& title, const QString& hint,
                    const QString& prefix, QWidget* parent);
// The columns of a report's card grid: one per `cardWidth` of the view's width, at least one.
int cardColumns(const QWidget* view, int cardWidth = 420);
// A report's own colour as text on the theme's cards: its hue kept, its lightness moved as far
// as the card needs to read it.
QColor onCard(const QColor& colour, const QWidget* widget);
// "rgba(r, g, b, a)" of the colour at `opacity` of its own.
QString css(QColor colour, float opacity = 1.0F);

}  // namespace ReportUi
