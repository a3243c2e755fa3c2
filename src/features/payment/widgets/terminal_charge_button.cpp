/*
 * Builds an outlined push button from a glyph and a caption and hands it back unconnected, so the
 * caller adds the click handler.
 */
#include "features/payment/widgets/terminal_charge_button.h"

#include <QPushButton>

#include "features/payment/widgets/payment_colours.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

QPushButton* terminalChargeButton(const QString& glyph, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(glyph + QLatin1Char(' ') + caption, parent);
    // Glyph and caption are one string, so a single font has to serve both.
    button->setFont(AppFonts::withIconMarks(robotoMedium(12)));
    button->setCursor(Qt::PointingHandCursor);
    // The one argument fills both uses of %1, text and border alike.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; "
                                         "border-radius: 6px; padding: 3px 8px; "
                                         "background: transparent; } QPushButton:disabled "
                                         "{ color: #9E9E9E; border-color: #BDBDBD; }")
                              .arg(PaymentColours::teal.name(QColor::HexArgb)));
    return button;
}
