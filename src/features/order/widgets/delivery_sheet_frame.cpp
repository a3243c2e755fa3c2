/*
 * Prepares a bare frame as a sheet: its name, its theme role and a column whose first item is the
 * handle, so what the caller adds lands below it.
 */
#include "features/order/widgets/delivery_sheet_frame.h"

#include <QFrame>
#include <QVBoxLayout>

namespace DeliverySheetFrame {

// `sheet` must not have a layout yet, since a widget takes just one.
QVBoxLayout* setUp(QFrame* sheet, const char* objectName) {
    sheet->setObjectName(QLatin1String(objectName));
    sheet->setProperty("themeRole", QStringLiteral("bottomSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(10);
    auto* handle = new QFrame(sheet);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return column;
}

}  // namespace DeliverySheetFrame
