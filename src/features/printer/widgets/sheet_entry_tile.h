#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The drawn part of a printing bottom sheet: the sheet itself stays transparent, its panel (the
// sheet's surface with rounded top corners) holds a grab handle and then the column answered.
struct SheetPanel {
    QFrame* panel = nullptr;
    QVBoxLayout* column = nullptr;
};
SheetPanel sheetPanel(QWidget* sheet, const char* panelObjectName);

// One answer of a printing bottom sheet: an accent-coloured icon and its label, a full-width
// entry. The label carries labelObjectName, for whoever reads the sheet's texts.
QPushButton* sheetEntryTile(const QString& glyph, const QString& text, const char* objectName,
                            const char* labelObjectName, QWidget* parent);
