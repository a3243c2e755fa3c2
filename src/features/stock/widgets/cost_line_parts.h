#pragma once

class QWidget;
struct ManualEntryLine;

// The unit cost of a receipt line against the one paid last time: when the line has a previous
// cost that differs, the previous one struck through and dimmed, an arrow and the new one in the
// accent colour; otherwise the unit cost alone. With the caption, it reads "P. custo: ..." and
// the arrow is " → ".
namespace CostLineParts {

QWidget* costCell(const ManualEntryLine& line, bool withCaption, QWidget* parent);
// Whether the line shows a previous cost at all.
bool showsPrevious(const ManualEntryLine& line);

}  // namespace CostLineParts
