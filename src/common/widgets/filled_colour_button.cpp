/*
 * Builds a push button whose look comes from one colour, through a style sheet of its own.
 */
#include "common/widgets/filled_colour_button.h"

#include <QColor>
#include <QPushButton>

#include "theme/app_theme.h"

QPushButton* filledColourButton(const QString& text, const QColor& colour, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(46);
    button->setFont(robotoBold(14));
    // HexArgb keeps the alpha that a plain name() drops: pure red gives #ff0000 when enabled and
    // #5aff0000 when disabled, 90 being 5a in hex.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "8px; padding: 0 16px; } QPushButton:disabled { background: %2; }")
            .arg(colour.name(),
                 QColor(colour.red(), colour.green(), colour.blue(), 90).name(QColor::HexArgb)));
    return button;
}
