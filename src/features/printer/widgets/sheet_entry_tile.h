#pragma once

#include <QString>

class QPushButton;
class QWidget;

// One answer of a printing bottom sheet: an accent-coloured icon and its label, a full-width
// entry. The label carries labelObjectName, for whoever reads the sheet's texts.
QPushButton* sheetEntryTile(const QString& glyph, const QString& text, const char* objectName,
                            const char* labelObjectName, QWidget* parent);
