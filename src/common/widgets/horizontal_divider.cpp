/*
 * Builds a frame fixed at one pixel high, with a themeRole for the style sheet.
 */
#include "common/widgets/horizontal_divider.h"

#include <QFrame>

QFrame* horizontalDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}
