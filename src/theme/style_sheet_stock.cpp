// The stock screens' colours of meaning: green for what is in stock and what came in, orange for
// a low level, red for none left and what went out, blue for a cancellation and dark orange for
// an order. The same in both modes, made legible on the card. Then the stock screens' own
// buttons and marks.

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
    // A filter field without a value shows its placeholder muted.
    rule(role("QPushButton", "fiscalField") + QStringLiteral("[placeholder=\"true\"]"),
         QStringLiteral("color: %1;").arg(css(_theme.hint)));
    // The stock counts' filled buttons in a shade of the accent, and the one that discards a
    // count in the error colour.
    const struct {
        const char* name;
        QString fill;
        QString disabled;
        QString caption;
    } buttons[] = {
        {"stockSoftButton", translucent(_theme.primary, 0.7F), css(_theme.disabled),
         css(_theme.onPrimary)},
        {"stockPaleButton", translucent(_theme.primary, 0.75F), translucent(_theme.disabled, 0.25F),
         css(_theme.onPrimary)},
        {"stockErrorButton", css(_theme.error), css(_theme.disabled), css(_theme.onError)}};
    for (const auto& b : buttons)
        rule(role("QWidget", b.name),
             QStringLiteral("qproperty-primaryColor: %1; qproperty-disabledColor: %2; "
                            "qproperty-captionColor: %3;")
                 .arg(b.fill, b.disabled, b.caption));
    // The supplier's letter on a tint of the accent.
    rule(role("QLabel", "stockAvatar"),
         QStringLiteral("background-color: %1; color: %2; border-radius: 20px;")
             .arg(translucent(_theme.primary, 0.15F), css(_theme.primary)));
}
