/*
 * Builders for the labels, buttons and cards of the payment screens. Looks come from two places: a
 * `themeRole` property that leaves the styling to the theme, or a style sheet on the widget itself
 * where the caller fixes the colour. The widgets belong to the parent they are given.
 */
#include "features/payment/widgets/payment_widget_kit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace PaymentKit {

QLabel* text(const QString& value, int pixelSize, QWidget* parent, const char* role, bool bold) {
    auto* label = new QLabel(value, parent);
    // Plain text keeps a value holding something like `<b>` from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("themeRole", QString::fromLatin1(role));
    label->setFont(bold ? robotoBold(pixelSize) : robotoRegular(pixelSize));
    return label;
}

QLabel* icon(const QString& glyph, int pixelSize, QWidget* parent, const char* role) {
    auto* label = new QLabel(glyph, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setProperty("themeRole", QString::fromLatin1(role));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void paint(QLabel* label, const QColor& color) {
    // Alpha is kept, so `teal` gives `color: #ff00897b;`. This replaces a style sheet set earlier
    // on the label.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}

QPushButton* filledButton(const QString& label, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(46);
    button->setFont(robotoBold(14));
    // Disabled, the same colour drops to alpha 90 of 255: teal goes from #00897b to #5a00897b.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "8px; padding: 0 16px; } QPushButton:disabled { background: %2; }")
            .arg(color.name(),
                 QColor(color.red(), color.green(), color.blue(), 90).name(QColor::HexArgb)));
    return button;
}

QPushButton* outlinedButton(const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(46);
    button->setProperty("themeRole", QStringLiteral("outlinedButton"));
    return button;
}

QWidget* card(QWidget* parent, const QColor& border, int radius) {
    auto* frame = new QFrame(parent);
    frame->setProperty("themeRole", QStringLiteral("card"));
    // `radius` counts only along with a valid border. The selector names the role because QLabel
    // is a QFrame too, and a bare `QFrame` rule would also frame the labels inside the card.
    if (border.isValid())
        frame->setStyleSheet(QStringLiteral("QFrame[themeRole=\"card\"] { border: 1px solid %1; "
                                            "border-radius: %2px; }")
                                 .arg(border.name(QColor::HexArgb))
                                 .arg(radius));
    return frame;
}

}  // namespace PaymentKit
