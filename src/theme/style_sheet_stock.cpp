// The stock screens' colours of meaning: green for what is in stock and what came in, orange for
// a low level, red for none left and what went out, blue for a cancellation and dark orange for
// an order. The same in both modes, made legible on the card.

#include "theme/app_style_sheet.h"

void AppStyleSheet::stockScreens() {
    const struct {
        const char* name;
        QColor colour;
    } texts[] = {{"stockGreenText", QColor(0x43, 0xA0, 0x47)},
                 {"stockOrangeText", QColor(0xFF, 0x98, 0x00)},
                 {"stockRedText", QColor(0xE5, 0x39, 0x35)},
                 {"stockBlueText", QColor(0x1E, 0x88, 0xE5)},
                 {"stockDarkOrangeText", QColor(0xE6, 0x51, 0x00)}};
    for (const auto& t : texts)
        rule(role("QLabel", t.name), QStringLiteral("color: %1; background: transparent;")
                                         .arg(css(AppTheme::legibleOn(t.colour, _theme.card))));
    // The supplier's letter on a tint of the accent.
    rule(role("QLabel", "stockAvatar"),
         QStringLiteral("background-color: %1; color: %2; border-radius: 20px;")
             .arg(translucent(_theme.primary, 0.15F), css(_theme.primary)));
}
