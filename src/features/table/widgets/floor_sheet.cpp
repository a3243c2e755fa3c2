/*
 * Names the view and its panel from one Latin-1 name and leaves building the sheet to
 * setUpBottomSheet, returning just its column.
 */
#include "features/table/widgets/floor_sheet.h"

#include <QFrame>
#include <QWidget>

#include "common/widgets/bottom_sheet_panel.h"

QVBoxLayout* floorSheet(QWidget* view, const char* objectName) {
    view->setObjectName(QLatin1String(objectName));
    return setUpBottomSheet(view, QLatin1String(objectName) + QStringLiteral("Panel"),
                            {.margins = {20, 8, 20, 20}, .spacing = 10, .atBottom = false})
        .column;
}
