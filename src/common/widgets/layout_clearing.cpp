/*
 * Takes items from the front until none is left, recursing into nested layouts.
 */
#include "common/widgets/layout_clearing.h"

#include <QLayout>
#include <QWidget>

void clearLayout(QLayout* layout, ClearedWidgets widgets) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            if (widgets == ClearedWidgets::takenOutAtOnce) {
                w->hide();
                w->setParent(nullptr);
            }
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner, widgets);
        }
        // takeAt() gives up ownership of the item, which for a nested layout is the layout object
        // itself.
        delete item;
    }
}
