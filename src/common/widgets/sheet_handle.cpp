/*
 * Builds a fixed-size frame owned by its parent; its look comes through the themeRole property.
 */
#include "common/widgets/sheet_handle.h"

#include <QFrame>

QFrame* sheetHandle(QWidget* parent) {
    auto* handle = new QFrame(parent);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    return handle;
}
