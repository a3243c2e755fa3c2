#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The pieces the receipt screens' cards are made of, so that the supplier, add-product and
// products cards look alike.
namespace ManualEntryCardParts {

// Makes `card` a card of the theme and answers the column its content goes into.
QVBoxLayout* card(QWidget* card);
// The card's title row: an icon of the icon font (none when empty), the title and, at the right,
// `trailing` when given.
QHBoxLayout* header(const QString& icon, const QString& title, QWidget* trailing, QWidget* parent);
// The small label over a field.
QLabel* caption(const QString& text, QWidget* parent);
// A scrolled column of a receipt screen, on a surface of the theme's role: answers the area and
// sets `column` to the layout its content goes into.
QScrollArea* scrollColumn(QWidget* parent, const char* name, const char* role,
                          QVBoxLayout*& column);
// A thin line between rows.
QWidget* divider(QWidget* parent);

}  // namespace ManualEntryCardParts
