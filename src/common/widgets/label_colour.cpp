/*
 * Sets a label's own style sheet to one colour, alpha included.
 */
#include "common/widgets/label_colour.h"

#include <QColor>
#include <QLabel>

void setLabelColour(QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
}
