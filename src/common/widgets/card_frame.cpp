/*
 * Creates frames with the card role, optionally overriding the edge with a style sheet of their
 * own.
 */
#include "common/widgets/card_frame.h"

#include <QColor>
#include <QFrame>

QFrame* cardFrame(QWidget* parent, const QColor& border, int radius) {
    QFrame* frame = cardFrame(parent);
    // An invalid colour leaves the theme's edge, and the radius is then ignored. HexArgb keeps
    // transparency: half-transparent red becomes #80ff0000.
    if (border.isValid())
        frame->setStyleSheet(QStringLiteral("QFrame[themeRole=\"card\"] { border: 1px solid %1; "
                                            "border-radius: %2px; }")
                                 .arg(border.name(QColor::HexArgb))
                                 .arg(radius));
    return frame;
}

QFrame* cardFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setProperty("themeRole", QStringLiteral("card"));
    return frame;
}
