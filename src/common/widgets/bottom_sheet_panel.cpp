/*
 * Gives a view the frame of a bottom sheet and returns the column to fill. The view must not have
 * a layout yet, as Qt does not replace an existing one.
 */
#include "common/widgets/bottom_sheet_panel.h"

#include <QFrame>
#include <QVBoxLayout>

#include "common/widgets/sheet_handle.h"

BottomSheetPanel setUpBottomSheet(QWidget* view, const QString& panelObjectName,
                                  const BottomSheetLook& look) {
    view->setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    // This stretch takes the spare height and pushes the panel down.
    if (look.atBottom) outer->addStretch(1);
    BottomSheetPanel sheet;
    sheet.panel = new QFrame(view);
    sheet.panel->setObjectName(panelObjectName);
    sheet.panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(sheet.panel);
    sheet.column = new QVBoxLayout(sheet.panel);
    sheet.column->setContentsMargins(look.margins);
    sheet.column->setSpacing(look.spacing);
    sheet.column->addWidget(sheetHandle(sheet.panel), 0, Qt::AlignHCenter);
    return sheet;
}
