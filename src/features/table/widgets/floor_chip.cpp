/*
 * Builds a bold, rounded label that carries its whole look in its own style sheet, so one ARGB
 * value settles both background and text.
 */
#include "features/table/widgets/floor_chip.h"

#include <QLabel>

#include "features/table/widgets/floor_colours.h"
#include "theme/app_theme.h"

QLabel* floorChip(const QString& text, quint32 colour, bool filled, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text makes a caption that contains markup show as written instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setFont(robotoBold(12));
    label->setStyleSheet(
        filled ? QStringLiteral("QLabel { background: %1; color: white; border-radius: 10px; "
                                "padding: 3px 10px; }")
                     .arg(FloorColours::css(colour))
               : QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; "
                                "padding: 3px 10px; }")
                     .arg(FloorColours::tint(colour, 36), FloorColours::css(colour)));
    return label;
}
