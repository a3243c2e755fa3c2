#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces every sheet and dialog of the tables floor is made of: the sheet's frame with its
// grip, the floor's short notice, the coloured buttons, chips and selection tiles.
namespace FloorSheetParts {

// The columns of the sheets' grids of tables.
inline constexpr int selectionGridColumns = 5;

// Takes every item out of the layout, nested layouts included; their widgets go at the next turn
// of the event loop.
void clearDeep(QLayout* layout);
// A colour as the style sheets write it.
QString css(quint32 argb);
// `table`, a blank and the number.
QString tableTitle(qint64 number);

// Sets the view up as a bottom sheet standing at the bottom of the window and answers the
// column its content goes into, the grip already in it.
QVBoxLayout* sheet(QWidget* view, const char* objectName);
// Sets the view up as a centred dialog (the shared frame) and answers its column.
QVBoxLayout* dialog(QWidget* view, const char* objectName);
// The short grey bar at the top of a sheet.
QWidget* sheetHandle(QWidget* parent);

// The floor's notice: at the top of the window on the colour, the icon before the message,
// for 2 seconds; a notice shown before is closed first.
void showToast(const QString& message, quint32 colour, const QString& icon);

// The colour that stands for the theme's accent in colourButton and quickActionTile.
inline constexpr quint32 themePrimary = 0;

// A button of a fixed colour: filled (white text) or outlined (text and border in the colour);
// themePrimary gives the theme's own primary and outlined buttons.
QPushButton* colourButton(const QString& glyph, const QString& text, const char* name,
                          quint32 colour, bool filled, QWidget* parent);
// A small rounded label: filled with the colour and white text, or a light tint with the text in
// the colour.
QLabel* chip(const QString& text, quint32 colour, bool filled, QWidget* parent);
// A glyph of the icon font in a fixed colour.
QLabel* glyph(const QString& icon, quint32 colour, int pixelSize, QWidget* parent);
// One entry of the free table's menu: the icon in its colour, the label, a chevron at the end.
QPushButton* quickActionTile(quint32 colour, const QString& icon, const QString& label,
                             const char* name, QWidget* parent);
// A square of a selection grid: a table icon over the number in a light tint of the colour; when
// selected, filled with the colour and a white tick instead of the icon.
QPushButton* selectableTableTile(quint32 colour, qint64 number, bool selected, const char* name,
                                 QWidget* parent);
// A tinted information box holding a wrapped text.
QFrame* infoBox(const QString& text, quint32 colour, QWidget* parent);

}  // namespace FloorSheetParts
