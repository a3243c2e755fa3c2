#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The filter chips of the stock screens: a tint of the accent, filled once selected.
QPushButton* stockChip(const QString& label, const QString& name, QWidget* parent);
// Marks a chip and has the style sheet read it again, only when its mark changes.
void setStockChipSelected(QPushButton* chip, bool selected);

// A chip of a filter with several values: filled and with a check mark before its label while
// its value is among them.
QPushButton* stockCheckChip(const QString& label, const QString& name, QWidget* parent);
void setStockCheckChipSelected(QPushButton* chip, bool selected);
