#include "features/table/widgets/floor_sheet.h"

#include <QFrame>
#include <QWidget>

#include "common/widgets/bottom_sheet_panel.h"

QVBoxLayout* floorSheet(QWidget* view, const char* objectName) {
    view->setObjectName(QLatin1String(objectName));
    BottomSheetLook look;
    look.margins = {20, 8, 20, 20};
    look.spacing = 10;
    look.atBottom = false;
    return setUpBottomSheet(view, QLatin1String(objectName) + QStringLiteral("Panel"), look).column;
}
