/*
 * Sets the role and enables style sheet backgrounds; `page` must not be null.
 */
#include "common/widgets/scaffold_background.h"

#include <QWidget>

void setScaffoldBackground(QWidget* page) {
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
}
