/*
 * Builds the parts of a bottom sheet from plain Qt widgets. sheetPanel() comes first and returns
 * the column into which a caller can put the buttons of sheetEntryTile(). Qt parents own all the
 * widgets, so the returned pointers live as long as the sheet or the given parent.
 */
#include "features/printer/widgets/sheet_entry_tile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_fonts.h"

QPushButton* sheetEntryTile(const QString& glyph, const QString& text, const char* objectName,
                            const char* labelObjectName, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QString::fromLatin1(objectName));
    tile->setProperty("themeRole", QStringLiteral("sheetEntry"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(56);
    // The button has no text of its own, only child labels, so a screen reader needs the name set
    // here.
    tile->setAccessibleName(text);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(24);
    auto* icon = new QLabel(glyph, tile);
    icon->setFont(AppFonts::iconFont(24));
    icon->setProperty("themeRole", QStringLiteral("accentIcon"));
    // Lets presses and hovering reach the button under the icon; the label below needs the same.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(text, tile);
    label->setObjectName(QString::fromLatin1(labelObjectName));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(15);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addWidget(label, 1);
    return tile;
}

// The sheet must not have a layout yet, since a widget takes only one.
SheetPanel sheetPanel(QWidget* sheet, const char* panelObjectName) {
    sheet->setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(sheet);
    panel->setObjectName(QString::fromLatin1(panelObjectName));
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    // No side margins, so entries reach both edges; each tile brings its own 20 pixels.
    column->setContentsMargins(0, 10, 0, 16);
    column->setSpacing(4);
    auto* handle = new QFrame(panel);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return {panel, column};
}
